#include "game/hud/loading_screen_view.h"

#include <algorithm>

#include "game/flow/game_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace kh {

void LoadingScreenView::SetCoverAlpha(float alpha) {
  if (canvasGroup) canvasGroup->alpha = alpha;
}

void LoadingScreenView::LoadScreen() {
  if (!bg) return;
  bg->gameObject()->SetActive(true);
  StartCoroutine(Open());
}

Routine LoadingScreenView::Open() {
  SetCoverAlpha(1.0f);
  float elapsed = 0.0f;
  while (elapsed < kOpenSeconds) {
    co_await NextFrame{};
    elapsed += Time::deltaTime;
    SetCoverAlpha(1.0f - std::clamp(elapsed / kOpenSeconds, 0.0f, 1.0f));
  }
  if (bg) bg->gameObject()->SetActive(false);
  SetCoverAlpha(1.0f);
}

Routine LoadingScreenView::EffectOnNextLevelLoad() {
  // Handles, not this view: the routine runs on the game controller's object.
  Handle<Image> cover = bg;
  Handle<CanvasGroup> group = canvasGroup;
  if (cover) cover->gameObject()->SetActive(true);
  float elapsed = 0.0f;
  while (elapsed < kCloseSeconds) {
    if (group) group->alpha = std::clamp(elapsed / 0.25f, 0.0f, 1.0f);
    co_await NextFrame{};
    elapsed += Time::deltaTime;
  }
  if (group) group->alpha = 1.0f;
  if (GameController::instance) GameController::instance->LoadNextLevel();
}

}  // namespace kh
