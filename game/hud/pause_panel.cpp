#include "game/hud/pause_panel.h"

#include "game/core/main_controller.h"
#include "game/feedback/sounds_controller.h"
#include "game/hint/hint_booster.h"
#include "game/home/homepage_manager.h"
#include "game/hud/ui_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/time.h"

namespace kh {
namespace {

void ButtonSound() {
  if (SoundsController::instance)
    SoundsController::instance->PlaySound(SoundsController::instance->button);
}

}  // namespace

void PausePanel::Awake() {
  instance = this;
  if (body) body->SetActive(false);
}

void PausePanel::OnDestroy() {
  if (open_) Time::timeScale = savedTimeScale_;
  if (instance == this) instance = nullptr;
}

bool PausePanel::Open() {
  if (open_) return true;
  // Only play can be paused: the win and fail panels, the home page and the loading screen
  // have their own buttons, and nothing of theirs runs against the clock.
  if (MainController::CurrentState() != GameState::Gameplay) return false;
  // Nor while the home page is still on the screen, leaving after Play: held there by the
  // stopped time, it would stand under the pause panel.
  if (HomepageManager* home = HomepageManager::instance;
      home && home->HOMEObject && home->HOMEObject->activeInHierarchy())
    return false;
  open_ = true;
  savedTimeScale_ = Time::timeScale;
  Time::timeScale = 0.0f;
  if (body) {
    body->SetActive(true);
    body->transform().SetAsLastSibling();
  }
  return true;
}

void PausePanel::Close() {
  if (!open_) return;
  open_ = false;
  openedByFocusLoss_ = false;
  Time::timeScale = savedTimeScale_;
  if (body) body->SetActive(false);
  // The settings panel may have been left open over the pause panel.
  if (UIController::instance && UIController::instance->settingsToggle)
    UIController::instance->OnClickSettingsOpen();
}

void PausePanel::Toggle() {
  if (open_) {
    ButtonSound();
    Close();
  } else if (Open()) {
    ButtonSound();
  }
}

void PausePanel::On_RetryClicked() {
  Close();
  if (onRetry) onRetry();
}

void PausePanel::On_HomeClicked() {
  ButtonSound();
  Close();
  if (onHome) onHome();
}

void PausePanel::On_SettingsClicked() {
  if (onSettings) onSettings();
}

void PausePanel::Update() {
  if (!Input::GetKeyDown(Keys::Escape)) return;
  // Escape closes the settings panel first when it is open over the pause panel.
  if (open_ && UIController::instance && UIController::instance->settingsToggle) {
    UIController::instance->OnClickSettingsOpen();
    return;
  }
  // And the hint mode before anything pauses, as its close button does (not while the camera
  // flies to a picked clue: then it pauses).
  if (HintBooster* hint = HintBooster::Instance; !open_ && hint && hint->IsHintActive() && !hint->IsFocusing()) {
    hint->On_ClickHintCloseButton();
    return;
  }
  Toggle();
}

void PausePanel::OnApplicationPause(bool paused) {
  // Out of focus the window shows that the game waits; coming back resumes it, unless the
  // player had paused it before leaving.
  if (paused) {
    if (!open_ && Open()) openedByFocusLoss_ = true;
  } else if (openedByFocusLoss_) {
    openedByFocusLoss_ = false;
    Close();
  }
}

}  // namespace kh
