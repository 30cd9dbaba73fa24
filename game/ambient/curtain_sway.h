// A curtain stirring in a draught: it turns a few degrees about its hinge (its local vertical
// axis) and back, on a slow sine, never further than swayAngle from where it hangs.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"

namespace kh {

class CurtainSway : public Component {
 public:
  float swayAngle = 8.0f;   // degrees, the largest turn either way
  float swayPeriod = 4.0f;  // seconds of one sway there and back
  float phase = 0.0f;       // seconds into the sway
  // The curtain is turned to its new angle once that is this far (degrees) from the angle it
  // shows: a slow sway then moves it by about a pixel at a time, not a fraction of one every
  // frame, and the room is drawn again around it only when it visibly moved.
  float angleStep = 0.75f;
  float shownAngle = 0.0f;
  // How far it is turned now, in degrees.
  float CurrentAngle() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace kh
