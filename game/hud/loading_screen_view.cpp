/*
 * Runs the loading doors as coroutines that fire animator triggers and then wait fixed times meant
 * to match the clips. The closing fades the goals view out along with the win panel, loads the
 * next level and leaves the transition at "closing"; the opening hides the goals view at once,
 * restores it at its end and sets the transition back to "none". Enabling the view separately
 * blinks the UI camera and the level.
 */
#include "game/hud/loading_screen_view.h"

#include <algorithm>

#include "game/clues/level.h"
#include "game/core/game_flow.h"
#include "game/interaction/camera_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"

namespace kh {

void LoadingScreenView::OnEnable() { StartCoroutine(ToggleUiCamera()); }

void LoadingScreenView::SetGoalsView(float alpha, bool masked) {
  if (!goalsViewGroup) return;
  goalsViewGroup->alpha = alpha;
  if (auto* mask = goalsViewGroup->gameObject()->GetComponent<Mask>()) mask->SetEnabled(masked);
}

void LoadingScreenView::LoadScreen() {
  if (!bg) return;
  bg->gameObject()->SetActive(true);
  // A duration of 0 adds no wait, so this opening takes 0.45 + 0.823 + 0.15 = 1.423 s.
  StartCoroutine(SmoothScaleImage(&bg->gameObject()->transform(), 0.0f, 1.0f, 0.0f));
}

// The scale jumps straight to `to`; `duration` only lengthens the wait before the goals view
// returns.
Routine LoadingScreenView::SmoothScaleImage(Handle<Transform> rect, float /*from*/, float to,
                                            float duration) {
  transition_ = "opening";
  if (canvasGroup) canvasGroup->alpha = 1.0f;
  if (featureUnlockCanvas) featureUnlockCanvas->sortingOrder = 1;
  // The goals view would show through the parting doors before its slots are laid out.
  SetGoalsView(0.0f, false);
  if (loadingEffectAnim) loadingEffectAnim->SetTrigger("Open");
  Log::Info("ANIMATION OPEN");
  if (rect) rect->localScale = {to, to, 1.0f};
  co_await WaitForSeconds{kCoverSeconds};
  if (bg) bg->gameObject()->SetActive(false);
  co_await WaitForSeconds{kOpenSettle};
  if (loadingEffectAnim) loadingEffectAnim->SetTrigger("Default");
  for (float elapsed = 0.0f; elapsed < duration; elapsed += Time::deltaTime) co_await NextFrame{};
  co_await WaitForSeconds{kGoalsReturn};
  SetGoalsView(1.0f, true);
  transition_ = "none";
}

Routine LoadingScreenView::EffectOnNextLevelLoad() {
  // This runs on the game controller's object: everything of the view is reached through a handle.
  Handle<LoadingScreenView> self(this);
  transition_ = "closing";
  if (loadingScreenHole) loadingScreenHole->localScale = {0.0f, 0.0f, 0.0f};
  if (bg) bg->gameObject()->SetActive(true);
  if (loadingEffectAnim) loadingEffectAnim->SetTrigger("Close");
  if (auto* cameraController = scene().FindObjectOfType<CameraController>())
    cameraController->SetTargetOrthoSize(kClosingZoom);

  if (levelWinGroup) {
    // Local handles let the loop go on without touching the view after a suspension, and each is
    // tested again every frame because its group may go meanwhile.
    Handle<CanvasGroup> win = levelWinGroup;
    Handle<CanvasGroup> goals = goalsViewGroup;
    const float start = win->alpha;
    for (float t = 0.0f; t < kFadeOutSeconds;) {
      t += Time::deltaTime;
      // The clamp makes the last step land on exactly 0 alpha: frames of 0.1 s give 0.4, 0.8 and
      // then 1. The win panel fades from its current alpha, so it doesn't jump.
      const float v = std::clamp(t / kFadeOutSeconds, 0.0f, 1.0f);
      if (win) win->alpha = start * (1.0f - v);
      if (goals) goals->alpha = 1.0f - v;
      co_await NextFrame{};
    }
    if (win) win->alpha = 0.0f;
  }
  co_await WaitForSeconds{kBeforeLoad};
  if (GameFlow::instance) GameFlow::instance->LoadNextLevel();
  // Loading may have destroyed the view, so the handle is tested before any member is read.
  if (self && self->loadingEffectAnim) self->loadingEffectAnim->SetTrigger("Default");
}

Routine LoadingScreenView::ToggleUiCamera() {
  if (uiCamera) uiCamera->SetEnabled(false);
  Level* level = scene().FindObjectOfType<Level>();
  // The level is held by handle across the waits, and the same object is switched back on 0.12 s
  // later, 0.1 s after the camera.
  Handle<GameObject> levelObj = level ? level->gameObject() : nullptr;
  if (levelObj) levelObj->SetActive(false);
  co_await WaitForSeconds{0.02f};
  if (uiCamera) uiCamera->SetEnabled(true);
  co_await WaitForSeconds{0.1f};
  if (levelObj) levelObj->SetActive(true);
}

}  // namespace kh
