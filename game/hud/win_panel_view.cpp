/*
 * Turns the first Levelwin state into one coroutine whose stages wait on the clock, on single
 * frames and finally on the coin animator. The saved map index and share, with the flow's level
 * number, go through ComputeProgress, and the result is saved before the bar moves. Helper
 * coroutines are either awaited, like the clue panel's slide, or left running alongside, like the
 * HUD's slide and the bar's fill, so their durations have to fit the waits around them. A missing
 * handle skips its visual step while the fixed pauses still run.
 */
#include "game/hud/win_panel_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/effects/motion_preference.h"
#include "game/core/game_flow.h"
#include "game/core/main_controller.h"
#include "game/core/save_system.h"
#include "game/effects/scale_pulse.h"
#include "game/feedback/sounds_controller.h"
#include "game/hud/coin_animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/fx/particle_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kh {

// Takes the levels of all earlier maps off the level number to get k, the place within the current
// map. With maps of 5 and 10 levels, index 0 and level 6, k is 6 and exceeds 5, so the index
// becomes 1, k becomes 1, the bar runs from 0 to 0.1 and saveIndex is true.
WinPanelView::Progress WinPanelView::ComputeProgress(const std::vector<int>& newMapLevels,
                                                     int index, float progress, int levelNumber) {
  Progress p;
  p.from = std::clamp(progress, 0.0f, 1.0f);
  if (newMapLevels.empty()) {
    // With no maps there is nothing to measure against, so the bar rests at its saved share and
    // saveIndex stays false.
    p.index = std::max(0, index);
    p.to = p.from;
    return p;
  }
  const int maps = int(newMapLevels.size());
  // Keeps the lookups below in range: a saved index of 7 with three maps reads as 2, and saveIndex
  // then reports the change.
  int i = std::clamp(index, 0, maps - 1);
  long sum = 0;
  for (int m = 0; m < i; ++m) {
    Log::Info("inside l");
    sum += newMapLevels[size_t(m)];
  }
  long k = long(levelNumber) - sum;
  // Normally a win is at most one past the map's end; a level chosen on the command line can
  // jump further, and each map it passes counts as done.
  while (k > newMapLevels[size_t(i)] && i + 1 < maps) {
    k -= newMapLevels[size_t(i)];
    i += 1;
    p.from = 0.0f;
  }
  p.index = i;
  p.saveIndex = i != index;
  // At least 1, so a map listed with no levels cannot cause a division by zero.
  const int levels = std::max(1, newMapLevels[size_t(i)]);
  // Past the last map the levels repeat from the loop list: the bar stays full on the last map.
  p.to = k > levels ? 1.0f : std::clamp(float(k) / float(levels), 0.0f, 1.0f);
  if (k > levels) p.from = 1.0f;
  return p;
}

std::string WinPanelView::Percentage(float value) {
  // nearbyint rounds in the current mode, which is to nearest with ties to even.
  return std::to_string(long(std::nearbyint(double(value) * 100.0))) + "%";
}

void WinPanelView::OnEnable() {
  stateListener_ = MainController::Subscribe(
      *this, [this](GameState n, GameState o) { GameManager_GameStateChanged(n, o); });
}

void WinPanelView::OnDisable() { MainController::Unsubscribe(stateListener_); }

void WinPanelView::Start() {
  if (!mainBgPanel) return;
  if (auto* audio = mainBgPanel->gameObject()->GetComponent<AudioSource>())
    audio->SetEnabled(SaveSystem::GetEffectsState());
}

void WinPanelView::GameManager_GameStateChanged(GameState newState, GameState) {
  if (newState != GameState::Levelwin) return;
  // Once per level: a second win announcement must not replay the bar or the coins.
  if (shown_) return;
  // Nothing in the class clears this flag, so disabling and enabling the component does not bring
  // the sequence back.
  shown_ = true;
  StartCoroutine(ShowLevelCompleteView());
}

Routine WinPanelView::ShowLevelCompleteView() {
  stage_ = "pause";
  co_await WaitForSeconds{kStartPause};
  stage_ = "slide";
  co_await PlayPanelsSliding();

  stage_ = "confetti";
  if (winConfetti) {
    MotionPreference::ShowConfetti(winConfetti->gameObject());
    winConfetti->Play();
  }
  if (SoundsController::instance)
    SoundsController::instance->PlaySound(SoundsController::instance->winConfetti);
  co_await WaitForSeconds{kConfettiPause};

  stage_ = "fade";
  GameFlow* flow = GameFlow::instance;
  const int reward = flow ? std::max(0, flow->CoinReward()) : 0;
  const int level = flow ? flow->CurrentLevelNumber() : 1;
  SaveSystem* save = SaveSystem::instance;
  // With 120 coins saved and a reward of 20 already credited for this level, the text starts at
  // 100; without that credit it starts at 120.
  int balance = save ? save->GetSavedCoins() : 0;
  // The reward was paid at the win; the panel shows the balance before it, and the coins add it.
  if (save && save->IsWinRewardCredited(level)) balance = std::max(0, balance - reward);
  if (coinText) coinText->text = std::to_string(balance);
  if (levelText) levelText->text = "LEVEL " + std::to_string(level);
  if (mainBgPanel) {
    // Made transparent before it is activated, so the panel cannot flash at full opacity ahead of
    // the fade.
    mainBgPanel->alpha = 0.0f;
    if (auto* audio = mainBgPanel->gameObject()->GetComponent<AudioSource>())
      audio->SetEnabled(SaveSystem::GetEffectsState());
    mainBgPanel->gameObject()->SetActive(true);
  }
  for (float elapsed = 0.0f; elapsed < kFadeSeconds;) {
    if (mainBgPanel) mainBgPanel->alpha = elapsed / kFadeSeconds;
    co_await NextFrame{};
    elapsed += Time::deltaTime;
  }
  if (mainBgPanel) mainBgPanel->alpha = 1.0f;
  co_await WaitForSeconds{kAfterFade};

  stage_ = "progress";
  if (panelContainer) panelContainer->SetActive(true);
  const int index = save ? save->GetProgressIndex() : 0;
  const float saved = save ? save->GetProgress() : 0.0f;
  const Progress p = ComputeProgress(newMapLevels, index, saved, level);
  progressFrom_ = p.from;
  progressTo_ = p.to;
  // Saving comes after the old values were read into p, or the bar would start from the new share.
  // The share is worked out from the level number and not added up, so saving twice for one level
  // stores the same value.
  if (save) {
    if (p.saveIndex) save->SaveProgressIndex(p.index);
    save->SaveProgress(p.to);
  }
  ShowProgress(p.from);
  // Not awaited: the 0.6 s fill runs inside the 1.1 s wait below, and ends before the coins start
  // only while kProgressSeconds stays under kBeforeCoins.
  StartCoroutine(AnimateProgress(p.from, p.to, kProgressSeconds));
  co_await WaitForSeconds{kBeforeCoins};

  stage_ = "coins";
  if (coinAnimator) {
    coinAnimator->ShowCoinsAnimations2(reward);
    while (!coinAnimator->finished()) co_await NextFrame{};
  }
  stage_ = "done";
  if (nextButtonPulse) nextButtonPulse->Play();
}

void WinPanelView::ShowProgress(float value) {
  if (progressBar) progressBar->fillAmount = value;
  if (progressText) progressText->text = Percentage(value);
}

float WinPanelView::progressShown() const {
  return progressBar ? progressBar->fillAmount : progressTo_;
}

std::optional<int> WinPanelView::rewardShown() const {
  // Text on an inactive object gives no value, so the balance is not reported while the panel is
  // still hidden.
  if (!coinText || coinText->text.empty() || !coinText->gameObject()->activeInHierarchy())
    return std::nullopt;
  try {
    return std::stoi(coinText->text);
  } catch (...) {
    return std::nullopt;
  }
}

Routine WinPanelView::AnimateProgress(float from, float to, float duration) {
  if (!progressBar && !progressText) co_return;
  for (float elapsed = 0.0f; elapsed < duration;) {
    const float u = elapsed / duration;
    // Smoothstep easing, slow at both ends: a quarter of the way through, u is 0.25 and s is
    // 0.0625 * 2.5, about 0.156.
    const float s = std::clamp(u * u * (3.0f - 2.0f * u), 0.0f, 1.0f);
    ShowProgress(from + (to - from) * s);
    co_await NextFrame{};
    elapsed += Time::deltaTime;
  }
  ShowProgress(to);
}

// Measures in world space, then converts to the parent's units. If the parent spans world y 0 to
// 10 over 1000 units, one unit is 0.01; a lowest edge at 8 must rise 2, which is 200 units, or 224
// with the margin.
float WinPanelView::DistanceOffScreen(const RectTransform& root, bool up) {
  const RectTransform* frame = root.parentRect() ? root.parentRect() : &root;
  glm::vec3 corners[4];
  frame->GetWorldCorners(corners);
  const float frameBottom = corners[0].y, frameTop = corners[1].y;
  const float units = frame->rect().height;
  // A frame without height gives no scale to divide by; the 0 returned here lets the callers'
  // minimum slide win.
  if (units <= 0.0f || frameTop <= frameBottom) return 0.0f;
  const float worldPerUnit = (frameTop - frameBottom) / units;
  bool any = false;
  float reach = 0.0f;  // world y of the lowest bottom edge (up) or highest top edge (down)
  for (const Graphic* g : root.gameObject()->GetComponentsInChildren<Graphic>()) {
    if (!g->enabled()) continue;
    const auto* rect = g->gameObject()->GetComponent<RectTransform>();
    if (!rect) continue;
    rect->GetWorldCorners(corners);
    const float edge = up ? corners[0].y : corners[1].y;
    reach = any ? (up ? std::min(reach, edge) : std::max(reach, edge)) : edge;
    any = true;
  }
  if (!any) return 0.0f;
  constexpr float kMargin = 24.0f;
  const float world = up ? frameTop - reach : reach - frameBottom;
  return std::max(0.0f, world / worldPerUnit + kMargin);
}

Routine WinPanelView::PlayPanelsSliding() {
  // Up is positive and down negative, hence max for one and min for the other: a measured 300
  // replaces 250, while a measured 600 downwards leaves -800 standing.
  const float up = hud ? std::max(hudSlide, DistanceOffScreen(*hud, true)) : hudSlide;
  const float down =
      cluePanel ? std::min(cluePanelSlide, -DistanceOffScreen(*cluePanel, false)) : cluePanelSlide;
  StartCoroutine(MovePanelSmooth(hud, up, kSlideSeconds));
  co_await MovePanelSmooth(cluePanel, down, kSlideSeconds);
}

Routine WinPanelView::MovePanelSmooth(Handle<RectTransform> panelRt, float yPosOffset, float dur) {
  const glm::vec2 from = panelRt ? panelRt->anchoredPosition() : glm::vec2(0.0f);
  const glm::vec2 to = from + glm::vec2(0.0f, yPosOffset);
  // Runs its full time even without a panel, so a missing clue panel does not shorten the
  // sequence. The handle is tested again each frame because the panel may go away during a wait.
  for (float elapsed = 0.0f; elapsed < dur;) {
    elapsed += Time::deltaTime;
    if (panelRt)
      panelRt->SetAnchoredPosition(from + (to - from) * std::clamp(elapsed / dur, 0.0f, 1.0f));
    co_await NextFrame{};
  }
  if (panelRt) panelRt->SetAnchoredPosition(to);
}

}  // namespace kh
