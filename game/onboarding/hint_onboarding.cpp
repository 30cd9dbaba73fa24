/*
 * Moves the hint lesson through its steps: ShowLayer puts it at Button, a press on the copy takes
 * it to Fade, and FadeSmooth leaves it at Guide or Done. Update then watches the guide and goes
 * back to ShowLayer if the hint mode closes before a clue is collected. The saved flag read by
 * TutorialDone decides whether there is anything to teach, and HandleClueCollected is what sets
 * it.
 */
#include "game/onboarding/hint_onboarding.h"

#include <algorithm>

#include "game/clues/clue_element.h"
#include "game/clues/clue_manager.h"
#include "game/core/save_system.h"
#include "game/goals/clue_list_item.h"
#include "game/hint/hint_booster.h"
#include "game/hud/ui_controller.h"
#include "game/onboarding/tutorial_easing.h"
#include "game/onboarding/tutorial_taps.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace kh {

namespace {

// Without a save system the answer is false, so the lesson counts as not yet learnt.
bool TutorialDone() { return SaveSystem::instance && SaveSystem::instance->IsHintTutorialDone(); }

// Where the guide's fingertip goes on a row: towards its right end, by the row's hint arrow, so
// the hand leaves the description readable.
glm::vec3 GuidePoint(const RectTransform& rect) {
  glm::vec3 c[4];
  rect.GetWorldCorners(c);
  const glm::vec3 centre = (c[0] + c[2]) * 0.5f;
  // Corners 0 and 2 are opposite, so their average is the centre. A row from x = 0 to x = 100 has
  // its centre at 50, and the hand goes to 50 + 30 = 80.
  return centre + glm::vec3((c[2].x - c[0].x) * 0.3f, 0.0f, 0.0f);
}

}  // namespace

const char* HintOnboarding::StepName() const {
  // Off and Done both give null, which is what makes Running() false for them.
  switch (step_) {
    case Step::Button: return "button";
    case Step::Fade: return "fade";
    case Step::Guide: return "guide";
    default: return nullptr;
  }
}

void HintOnboarding::OnEnable() {
  // Added before the early return below, so OnDisable has a listener to remove even when the
  // lesson was already learnt.
  clueListener_ = ClueElement::OnAnyClueCollected.Add([this](ClueElement* clue) { HandleClueCollected(clue); });
  if (TutorialDone()) {
    // Already learnt: the layer stays down and nothing is taught twice.
    step_ = Step::Done;
    return;
  }
  if (clueGuideTap) clueGuideTap->SetActive(false);
  ShowLayer();
}

void HintOnboarding::ShowLayer() {
  if (canvasGroup) {
    GameObject* layer = canvasGroup->gameObject();
    layer->SetActive(true);
    if (Transform* parent = layer->transform().parent()) parent->gameObject()->SetActive(true);
    // An earlier round may have left the group at alpha 0 and deaf to taps, so all three values
    // are restored when the lesson is offered again.
    canvasGroup->alpha = 1.0f;
    canvasGroup->interactable = true;
    canvasGroup->blocksRaycasts = true;
  }
  if (overlayHintBtn)
    if (Transform* hand = overlayHintBtn->transform().Find("Hand")) ShowHand(hand->gameObject());
  PlaceCopyOverRealButton();
  step_ = Step::Button;
}

void HintOnboarding::OnDisable() {
  ClueElement::OnAnyClueCollected.Remove(clueListener_);
  clueListener_ = 0;
}

void HintOnboarding::Update() {
  PlaceCopyOverRealButton();
  if (step_ != Step::Guide) return;
  HintBooster* booster = _hintBooster.get();
  if (booster && booster->IsHintActive()) {
    // Repeated each frame because the list may move, and the row pointed at may get ticked or
    // used.
    PlaceGuideOnFirstRow();
    return;
  }
  // The hint mode was closed without a pick: the lesson is offered again rather than leaving a
  // hand pointing at rows that no longer answer.
  if (clueGuideTap) clueGuideTap->SetActive(false);
  if (TutorialDone()) {
    step_ = Step::Done;
    return;
  }
  ShowLayer();
}

void HintOnboarding::PlaceCopyOverRealButton() {
  if (overlayHintBtn && realHintBtn) overlayHintBtn->transform().SetPosition(realHintBtn->transform().position());
}

void HintOnboarding::PlaceGuideOnFirstRow() {
  if (!clueGuideTap || !ClueManager::Instance) return;
  for (const Handle<ClueListItem>& row : ClueManager::Instance->CluesList()) {
    // Hidden, ticked and already hinted rows are passed over. If no row is left, the hand stays
    // where it was.
    if (!row || !row->gameObject()->activeInHierarchy() || row->ticked() || row->isUsedForHint) continue;
    if (auto* rect = row->gameObject()->GetComponent<RectTransform>()) {
      clueGuideTap->transform().SetPosition(GuidePoint(*rect));
      return;
    }
  }
}

void HintOnboarding::OnHintBoosterClicked() {
  // A press during Fade is accepted too: the running fade is stopped and a new one starts from the
  // alpha reached so far.
  if (step_ != Step::Button && step_ != Step::Fade) return;
  if (fade_) StopCoroutine(fade_);
  // The rows must take the next tap at once, while the layer is still fading.
  if (canvasGroup) {
    canvasGroup->interactable = false;
    canvasGroup->blocksRaycasts = false;
  }
  step_ = Step::Fade;
  fade_ = StartCoroutine(FadeSmooth());
  HintBooster* booster = _hintBooster ? _hintBooster.get() : HintBooster::Instance;
  if (booster) {
    // Kept so that FadeSmooth and Update ask the same booster whether the hint mode is open.
    _hintBooster = booster;
    booster->ActivateHintBooster();
  }
}

Routine HintOnboarding::FadeSmooth() {
  Handle<CanvasGroup> group = canvasGroup;
  if (group) {
    const float start = group->alpha;
    for (float elapsed = 0.0f; elapsed < kFadeDuration;) {
      // Unscaled time keeps the fade going even when the game's time scale is zero.
      elapsed += Time::unscaledDeltaTime;
      const float k = std::clamp(EaseOutCubic(std::clamp(elapsed / kFadeDuration, 0.0f, 1.0f)), 0.0f, 1.0f);
      group->alpha = start * (1.0f - k);
      co_await NextFrame{};
      if (!group) co_return;
    }
    group->alpha = 0.0f;
    group->gameObject()->SetActive(false);
  }
  // A clue collected during the fade leaves the step at Fade, so the end of the lesson is settled
  // here.
  if (TutorialDone()) {
    step_ = Step::Done;
    co_return;
  }
  if (_hintBooster && _hintBooster->IsHintActive()) {
    ShowHand(clueGuideTap.get());
    PlaceGuideOnFirstRow();
  }
  // Set even when the hint mode is not open: Update then finds it closed and shows the layer
  // again.
  step_ = Step::Guide;
}

void HintOnboarding::HandleClueCollected(ClueElement*) {
  if (clueGuideTap) clueGuideTap->SetActive(false);
  // The flag is tested first so the free hints are granted once; later clues must not set the
  // count back.
  if (!TutorialDone() && SaveSystem::instance) {
    SaveSystem::instance->MarkHintTutorialDone();
    SaveSystem::instance->SetFreeHints(SaveSystem::kFreeHintsAfterTutorial);
    if (UIController::instance) UIController::instance->RefreshFreeHintsUI();
  }
  // The layer, if still up, waits for its copy to be pressed.
  if (step_ != Step::Button && step_ != Step::Fade) step_ = Step::Done;
}

}  // namespace kh
