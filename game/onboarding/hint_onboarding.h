// The second level's hint tutorial. The game controller disables it when level 2 starts fresh;
// the level's unlock sequence enables it later. Until the tutorial's screens exist, enabling it
// only makes sure the camera controls are on, so play is never stuck.
#pragma once

#include "platform/core/component.h"

namespace kh {

class HintOnboarding : public Component {
 protected:
  void OnEnable() override;
};

}  // namespace kh
