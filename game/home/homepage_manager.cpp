#include "game/home/homepage_manager.h"

#include "game/feedback/sounds_controller.h"
#include "game/core/main_controller.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"

namespace kh {

void HomepageManager::InitializeHomePage(int l) {
  _currLevel = l - 1;
  if (!HOMEObject) {
    if (MainController::instance) MainController::instance->SetActionType(GameState::Loaded);
    return;
  }
  if (levelText) levelText->text = "LEVEL " + std::to_string(l);
  HOMEObject->SetActive(true);
}

void HomepageManager::On_PlayButtonPress() {
  if (!played) {
    played = true;
    StartCoroutine(play());
  }
  // Play starts a level not yet under way; one a developer key already ended stays ended.
  if (MainController::instance && MainController::CurrentState() == GameState::None)
    MainController::instance->SetActionType(GameState::Loaded);
  if (SoundsController::instance)
    SoundsController::instance->PlaySound(SoundsController::instance->button);
}

Routine HomepageManager::play() {
  co_await WaitForSeconds{0.25f};
  if (HOMEObject) HOMEObject->SetActive(false);
}

}  // namespace kh
