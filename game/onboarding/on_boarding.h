// The first level's tutorial. It starts disabled; the game controller enables it when level 1 is
// played fresh, and on that level the tutorial hands the camera controls to the player. Until the
// tutorial's screens exist, enabling it hands them over at once, so play is never stuck.
#pragma once

#include "platform/core/component.h"

namespace kh {

class OnBoarding : public Component {
 protected:
  void OnEnable() override;
};

}  // namespace kh
