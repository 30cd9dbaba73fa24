/*
 * Waits for the win state, then after a delay fills in the card, pays the reward into the save and
 * reveals the body. The subscription lasts from OnEnable to OnDisable, so the component must be
 * enabled before the win is announced.
 */
#include "game/hud/basic_win_panel.h"

#include <string>

#include "game/flow/game_controller.h"
#include "game/core/main_controller.h"
#include "game/core/save_system.h"
#include "game/hud/ui_controller.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"

namespace kh {

void BasicWinPanel::OnEnable() {
  stateListener_ = MainController::Subscribe(*this, [this](GameState n, GameState) {
    if (n == GameState::Levelwin) StartCoroutine(Show());
  });
}

void BasicWinPanel::OnDisable() { MainController::Unsubscribe(stateListener_); }

Routine BasicWinPanel::Show() {
  co_await WaitForSeconds{kShowDelay};
  if (GameController* game = GameController::instance) {
    if (levelText) levelText->text = "LVL  " + std::to_string(game->CurrentLevelNumber());
    if (rewardText) rewardText->text = "+" + std::to_string(game->coinReward);
    // The reward is paid as the card shows, after the level was reported with the old balance.
    if (SaveSystem* save = SaveSystem::instance) {
      // With 120 coins saved and a reward of 30, 150 is stored and the same 150 goes to the coin
      // display.
      int balance = save->GetSavedCoins() + game->coinReward;
      save->SaveCoins(balance);
      if (UIController::instance) UIController::instance->UpdateCoinUi(balance);
    }
  }
  // Outside the controller check, so the card still appears when there is nothing to fill in.
  if (body) body->SetActive(true);
}

void BasicWinPanel::On_NextPressed() {
  if (GameController::instance) GameController::instance->On_NextButtonClicked();
}

}  // namespace kh
