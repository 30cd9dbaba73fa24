// Shows and hides the frame-rate readout: on from the start when the game was started with it,
// and flipped by the developer key F3 where developer keys are on. The choice outlives the
// scene, so a retry or the next level keeps it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace kh {

class HUDFPS;

class FpsOverlaySwitch : public Component {
 public:
  static inline bool shown = false;               // the readout is showing
  static inline bool developerKeyEnabled = false;  // F3 flips it
  Handle<HUDFPS> overlay;

  void SetShown(bool on);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace kh
