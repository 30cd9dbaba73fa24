/*
 * Works out which one of the three tutorials to report, with its step and the screen point of its
 * hand. The tutorials are tried in a fixed order and the first with a step name wins, so at most
 * one is reported.
 */
#include "game/onboarding/tutorial_status.h"

#include "game/onboarding/hint_onboarding.h"
#include "game/onboarding/interactable_object_onboarding.h"
#include "game/onboarding/on_boarding.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kh {

namespace {

// The fingertip of a hand that shows: the hand's rectangle pivots on it.
std::optional<glm::vec2> Fingertip(const GameObject* hand) {
  if (!hand || !hand->activeInHierarchy()) return std::nullopt;
  auto* rect = hand->GetComponent<RectTransform>();
  auto* image = hand->GetComponent<Image>();
  // A hand without an image counts as shown. With one, colour alpha times inherited alpha must
  // exceed 0.01: 0.1 times 0.05 is 0.005, so no fingertip is given.
  if (!rect || (image && image->color.a * image->EffectiveAlpha() <= 0.01f)) return std::nullopt;
  Canvas* canvas = rect->canvas();
  const Camera* cam =
      canvas && canvas->renderMode != RenderMode::ScreenSpaceOverlay ? canvas->worldCamera : nullptr;
  return RectTransformUtility::WorldToScreenPoint(cam, rect->transform().position());
}

}  // namespace

TutorialStatus CurrentTutorial(Scene& scene) {
  TutorialStatus status;
  auto* first = scene.FindObjectOfType<OnBoarding>();
  auto* hint = scene.FindObjectOfType<HintOnboarding>();
  auto* opening = scene.FindObjectOfType<InteractableObjectOnboarding>();
  // Null when the component is absent, disabled or has no step to name, so the branches below test
  // this one pointer.
  const char* openingStep = opening && opening->enabled() ? opening->StepName() : nullptr;
  // The opening tutorial's first seconds are a wait: a hint tutorial up meanwhile is the one shown.
  if (hint && hint->enabled() && hint->StepName() &&
      (!openingStep || opening->step() == InteractableObjectOnboarding::Step::Wait)) {
    status.name = "hint";
    status.step = hint->StepName();
    // The guide over the rows is an object of its own; in the other steps the hand is the button
    // copy's child, found by the name "Hand" that the builder gives it.
    if (hint->step() == HintOnboarding::Step::Guide)
      status.hand = Fingertip(hint->clueGuideTap.get());
    else if (hint->overlayHintBtn)
      if (Transform* hand = hint->overlayHintBtn->transform().Find("Hand"))
        status.hand = Fingertip(hand->gameObject());
  } else if (openingStep) {
    status.name = "interactive";
    status.step = openingStep;
    if (opening->pointingHand) status.hand = Fingertip(opening->pointingHand->gameObject());
  } else if (first && first->enabled() && first->StepName()) {
    status.name = "firstLevel";
    status.step = first->StepName();
    if (first->itemPointingHand) status.hand = Fingertip(first->itemPointingHand->gameObject());
  }
  return status;
}

}  // namespace kh
