// A plain level-complete panel: title, the level just won, the coin reward and a Next button
// bound to the game controller. The HUD controller shows it; the full win sequence replaces it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace kh {

class Label;

class BasicWinPanel : public Component {
 public:
  Handle<Label> levelText;
  Handle<Label> rewardText;

  void On_NextPressed();

 protected:
  void OnEnable() override;
};

}  // namespace kh
