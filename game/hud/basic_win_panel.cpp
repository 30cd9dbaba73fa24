#include "game/hud/basic_win_panel.h"

#include <string>

#include "game/flow/game_controller.h"
#include "platform/ui/graphic.h"

namespace kh {

void BasicWinPanel::OnEnable() {
  GameController* game = GameController::instance;
  if (!game) return;
  if (levelText) levelText->text = "LVL  " + std::to_string(game->CurrentLevelNumber());
  if (rewardText) rewardText->text = "+" + std::to_string(game->coinReward);
}

void BasicWinPanel::On_NextPressed() {
  if (GameController::instance) GameController::instance->On_NextButtonClicked();
}

}  // namespace kh
