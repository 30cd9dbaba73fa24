#include "game/onboarding/hint_onboarding.h"

#include <algorithm>

#include "game/clues/clue_element.h"
#include "game/clues/clue_manager.h"
#include "game/core/main_controller.h"
#include "game/core/save_system.h"
#include "game/goals/clue_list_item.h"
#include "game/hint/hint_booster.h"
#include "game/hud/ui_controller.h"
#include "game/interaction/interaction_detection.h"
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
  switch (step_) {
    case Step::Button:
      return "button";
    case Step::Fade:
      return "fade";
    case Step::Guide:
      return "guide";
    default:
      return nullptr;
  }
}

void HintOnboarding::OnEnable() {
  clueListener_ =
      ClueElement::OnAnyClueCollected.Add([this](ClueElement* clue) { HandleClueCollected(clue); });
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
  LeaveGuide();
  ClueElement::OnAnyClueCollected.Remove(clueListener_);
  clueListener_ = 0;
}

void HintOnboarding::Update() {
  PlaceCopyOverRealButton();
  if (step_ == Step::Button) KeepLayerToPlay();
  if (step_ != Step::Guide) return;
  HintBooster* booster = _hintBooster.get();
  if (booster && booster->IsHintActive()) {
    // Once a row is picked the camera flies to its clue: the hand has shown what to do, and
    // left up it would move on to the next row as if asking for a second pick.
    if (booster->IsFocusing()) {
      if (clueGuideTap && clueGuideTap->activeSelf()) clueGuideTap->SetActive(false);
      return;
    }
    PlaceGuideOnFirstRow();
    return;
  }
  // The hint mode was closed without a pick: the player would rather look for themselves. The
  // lesson steps aside; their first find still completes it (and unlocks the hint button), and
  // if none comes, the next level start offers it again.
  LeaveGuide();
  if (clueGuideTap) clueGuideTap->SetActive(false);
  step_ = Step::Done;
}

void HintOnboarding::KeepLayerToPlay() {
  if (!canvasGroup) return;
  // A won or failed level takes the screen and the HUD slides away with the real button: the
  // layer gives way too (its bubble would linger at the screen's foot), and comes back should
  // play go on (time bought on the fail panel).
  const GameState state = MainController::CurrentState();
  const bool ended = state == GameState::Levelwin || state == GameState::Levelfail;
  GameObject* layer = canvasGroup->gameObject();
  if (layer->activeSelf() == ended) layer->SetActive(!ended);
}

void HintOnboarding::PlaceCopyOverRealButton() {
  if (!overlayHintBtn || !realHintBtn) return;
  overlayHintBtn->transform().SetPosition(realHintBtn->transform().position());
  // The bubble goes on the side of the copy with more room: under a button at the top of the
  // screen, over one at the bottom. The hand stays under the copy, pointing up at it.
  Transform* found = overlayHintBtn->transform().Find("Bubble");
  auto* bubble = found ? found->gameObject()->GetComponent<RectTransform>() : nullptr;
  RectTransform* layer =
      canvasGroup ? canvasGroup->gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!bubble || !layer) return;
  const Transform& space = layer->transform();
  const glm::vec3 at = space.InverseTransformPoint(overlayHintBtn->transform().position());
  const bool above = at.y < layer->rect().center().y;
  // A wide or square window has the list in a column at the side, the button at its top: under
  // the button the bubble would lie over the list's lines. It stands beside the column instead,
  // over the room, its top level with the button's foot.
  if (!above && cluePanel) {
    glm::vec3 corners[4];
    cluePanel->GetWorldCorners(corners);
    const float columnLeft = space.InverseTransformPoint(corners[0]).x;
    if (columnLeft > layer->rect().center().x) {  // not a panel across the screen's foot
      constexpr float kGap = 40.0f;
      const glm::vec3 foot = overlayHintBtn->transform().InverseTransformPoint(
          space.TransformPoint({columnLeft - kGap, at.y, 0.0f}));
      bubble->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
      bubble->SetPivot({1.0f, 1.0f});
      bubble->SetAnchoredPosition({foot.x - overlayHintBtn->rect().center().x, 0.0f});
      return;
    }
  }
  bubble->SetAnchors({0.5f, above ? 1.0f : 0.0f}, {0.5f, above ? 1.0f : 0.0f});
  bubble->SetPivot({1.0f, above ? 0.0f : 1.0f});
  bubble->SetAnchoredPosition({-40.0f, above ? 60.0f : -260.0f});
}

void HintOnboarding::PlaceGuideOnFirstRow() {
  if (!clueGuideTap || !ClueManager::Instance) return;
  for (const Handle<ClueListItem>& row : ClueManager::Instance->CluesList()) {
    if (!row || !row->gameObject()->activeInHierarchy() || row->ticked() || row->isUsedForHint)
      continue;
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
      elapsed += Time::unscaledDeltaTime;
      const float k =
          std::clamp(EaseOutCubic(std::clamp(elapsed / kFadeDuration, 0.0f, 1.0f)), 0.0f, 1.0f);
      group->alpha = start * (1.0f - k);
      co_await NextFrame{};
      if (!group) co_return;
    }
    group->alpha = 0.0f;
    group->gameObject()->SetActive(false);
  }
  if (TutorialDone()) {
    step_ = Step::Done;
    co_return;
  }
  if (_hintBooster && _hintBooster->IsHintActive()) {
    ShowHand(clueGuideTap.get());
    PlaceGuideOnFirstRow();
  }
  // The hand shows a row: the room does not answer taps meanwhile.
  InteractionDetection::tutorialFocus = gameObject();
  step_ = Step::Guide;
}

void HintOnboarding::LeaveGuide() {
  if (step_ == Step::Guide && InteractionDetection::tutorialFocus.get() == gameObject())
    InteractionDetection::tutorialFocus.reset();
}

void HintOnboarding::HandleClueCollected(ClueElement*) {
  LeaveGuide();
  if (clueGuideTap) clueGuideTap->SetActive(false);
  if (!TutorialDone() && SaveSystem::instance) {
    SaveSystem::instance->MarkHintTutorialDone();
    SaveSystem::instance->SetFreeHints(SaveSystem::kFreeHintsAfterTutorial);
    if (UIController::instance) UIController::instance->RefreshFreeHintsUI();
  }
  // The layer, if still up, waits for its copy to be pressed.
  if (step_ != Step::Button && step_ != Step::Fade) step_ = Step::Done;
}

}  // namespace kh
