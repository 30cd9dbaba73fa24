// The third level's tutorial on opening drawers, doors and containers. The game controller
// enables it when level 3 is played fresh. Until the tutorial's screens exist, enabling it hands
// the camera controls to the player at once, so play is never stuck.
#pragma once

#include "platform/core/component.h"

namespace kh {

class InteractableObjectOnboarding : public Component {
 protected:
  void OnEnable() override;
};

}  // namespace kh
