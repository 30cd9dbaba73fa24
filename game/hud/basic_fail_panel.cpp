/*
 * Fills in the balance and the price each time the panel is enabled, and turns its two buttons
 * into calls on the game controller. The balance is only read here; the purchase itself is left to
 * TimeAdded.
 */
#include "game/hud/basic_fail_panel.h"

#include <string>

#include "game/feedback/sounds_controller.h"
#include "game/flow/game_controller.h"
#include "game/core/save_system.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"

namespace kh {

void BasicFailPanel::OnEnable() {
  if (coinText && SaveSystem::instance)
    coinText->text = std::to_string(SaveSystem::instance->GetSavedCoins());
  if (priceText && GameController::instance)
    priceText->text = std::to_string(GameController::instance->timeAdditionCost);
  // Clears a note left over from an earlier failure.
  if (noCoinNote) noCoinNote->SetActive(false);
}

void BasicFailPanel::On_PlayOnCoinPressed() {
  GameController* game = GameController::instance;
  if (!game || !SaveSystem::instance) return;
  // A balance equal to the price is enough: 100 coins pay a cost of 100.
  if (SaveSystem::instance->GetSavedCoins() < game->timeAdditionCost) {
    if (noCoinNote) noCoinNote->SetActive(true);
    return;
  }
  if (SoundsController::instance)
    SoundsController::instance->PlaySound(SoundsController::instance->button);
  game->TimeAdded();
}

void BasicFailPanel::On_RetryPressed() {
  if (GameController::instance) GameController::instance->On_RetryButtonClicked();
}

}  // namespace kh
