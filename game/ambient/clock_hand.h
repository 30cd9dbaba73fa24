// A clock's hand stepping round its face: one jump every tickInterval seconds of play, about
// the hand's local vertical axis (the clocks lie face up, seen from above).
#pragma once

#include "platform/core/component.h"

namespace kh {

class ClockHand : public Component {
 public:
  float tickInterval = 1.0f;    // seconds
  float degreesPerTick = 6.0f;  // a second hand: a turn a minute
  float angle = 0.0f;           // degrees turned so far, in [0, 360)
  float sinceTick = 0.0f;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace kh
