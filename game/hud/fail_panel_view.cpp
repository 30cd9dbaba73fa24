#include "game/hud/fail_panel_view.h"

#include <algorithm>
#include <string>

#include "game/core/game_flow.h"
#include "game/core/main_controller.h"
#include "game/core/save_system.h"
#include "game/feedback/sounds_controller.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kh {

void FailPanelView::OnEnable() {
  if (auto* audio = gameObject()->GetComponent<AudioSource>())
    audio->SetEnabled(SaveSystem::GetEffectsState());
  if (coinText && SaveSystem::instance)
    coinText->text = std::to_string(SaveSystem::instance->GetSavedCoins());
  GameFlow* flow = GameFlow::instance;
  // Spam taps cost lives: a level can fail with time on its clock, and then lives are offered.
  outOfLives_ = flow && flow->LivesLeft() <= 0;
  if (priceText && flow) priceText->text = std::to_string(Price());
  const Words& words = outOfLives_ ? livesWords : timeWords;
  if (titleText) titleText->text = words.title;
  if (questionText) questionText->text = words.question;
  if (playOnText) playOnText->text = words.playOn;
  if (boughtText) boughtText->text = words.bought;
  if (timePicture) timePicture->SetActive(!outOfLives_);
  if (livesPicture) livesPicture->SetActive(outOfLives_);
  if (boughtTimePicture) boughtTimePicture->SetActive(!outOfLives_);
  if (boughtLivesPicture) boughtLivesPicture->SetActive(outOfLives_);
  // Each failure opens on the offer, however the last one ended.
  ResetPanels();
  stage_ = "offer";
  buying_ = false;
  retrying_ = false;
}

void FailPanelView::ResetPanels() {
  if (mainFailPanel) mainFailPanel->alpha = 1.0f;
  if (timerAdderPanel) {
    timerAdderPanel->alpha = 0.0f;
    timerAdderPanel->gameObject()->SetActive(false);
  }
  if (Animator* anim = TimerAnimator()) anim->SetEnabled(false);
}

int FailPanelView::Price() const {
  GameFlow* flow = GameFlow::instance;
  if (!flow) return 0;
  return outOfLives_ ? flow->LivesAdditionCost() : flow->TimeAdditionCost();
}

Animator* FailPanelView::TimerAnimator() const {
  return timerIcon ? timerIcon->gameObject()->GetComponent<Animator>() : nullptr;
}

void FailPanelView::On_PlayOnCoinPressed() {
  // A purchase runs once however fast the button is pressed, and none starts once Retry was.
  if (buying_ || retrying_) return;
  GameFlow* flow = GameFlow::instance;
  if (!flow || !SaveSystem::instance) return;
  // Time or lives are sold to a failed level only (a developer key can win it under the panel).
  if (MainController::CurrentState() != GameState::Levelfail) return;
  if (SaveSystem::instance->GetSavedCoins() < Price()) {
    stage_ = "noCoins";
    if (mainFailPanel)
      if (auto* anim = mainFailPanel->gameObject()->GetComponent<Animator>())
        anim->SetTrigger(NOCOIN_TRIG);
    return;
  }
  buying_ = true;
  stage_ = outOfLives_ ? "livesAdded" : "timeAdded";
  if (SoundsController::instance)
    SoundsController::instance->PlaySound(SoundsController::instance->button);
  StartCoroutine(FadePanelSmooth(mainFailPanel, 0.0f, kFadeSeconds));
  if (timerAdderPanel) timerAdderPanel->gameObject()->SetActive(true);
  StartCoroutine(FadePanelSmooth(timerAdderPanel, 1.0f, kFadeSeconds));
  StartCoroutine(FinishPurchase());
}

void FailPanelView::On_RetryPressed() {
  // During a purchase the time is as good as bought: Retry waits for the next failure.
  if (retrying_ || buying_) return;
  retrying_ = true;
  if (GameFlow::instance) GameFlow::instance->On_RetryButtonClicked();
}

Routine FailPanelView::FadePanelSmooth(Handle<CanvasGroup> panel, float alpha, float dur) {
  const float from = panel ? panel->alpha : alpha;
  for (float elapsed = 0.0f; elapsed < dur;) {
    if (panel) panel->alpha = from + (alpha - from) * std::clamp(elapsed / dur, 0.0f, 1.0f);
    co_await NextFrame{};
    elapsed += Time::deltaTime;
  }
  if (panel) panel->alpha = alpha;
}

// The end of a purchase, once per press, after the cross-fade.
Routine FailPanelView::FinishPurchase() {
  co_await WaitForSeconds{kFadeSeconds};
  co_await WaitForSeconds{kBeforeTimer};
  if (Animator* anim = TimerAnimator()) {
    anim->SetEnabled(true);
    anim->Play("Spin");
  }
  co_await WaitForSeconds{kTimerSeconds};
  // The panels are put back first: a bought time hides this panel, which stops this routine.
  ResetPanels();
  buying_ = false;
  GameFlow* flow = GameFlow::instance;
  const bool bought = flow && (outOfLives_ ? flow->LivesAdded() : flow->TimeAdded());
  // The coins or the failed level went meanwhile: nothing was charged, the offer stands.
  if (!bought) stage_ = "offer";
}

}  // namespace kh
