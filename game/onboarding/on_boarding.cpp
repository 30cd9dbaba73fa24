#include "game/onboarding/on_boarding.h"

#include <algorithm>

#include "game/effects/motion_preference.h"
#include "game/clues/clue_element.h"
#include "game/clues/clue_manager.h"
#include "game/feedback/sounds_controller.h"
#include "game/goals/clue_list_item.h"
#include "game/interaction/camera_controller.h"
#include "game/interaction/camera_controls.h"
#include "game/interaction/interaction_detection.h"
#include "game/onboarding/tutorial_easing.h"
#include "game/onboarding/tutorial_taps.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kh {

namespace {

void Show(const Handle<GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

template <class T>
void ShowObjectOf(const Handle<T>& component, bool on) {
  if (component) component->gameObject()->SetActive(on);
}

void SetAlpha(Image& image, float alpha) { image.color.a = alpha; }

// The middle of what a tap finds (its collider), else of what is drawn: with a pitched view the
// two differ on screen by their difference in height.
glm::vec3 CluePoint(const ClueElement& clue) {
  const GameObject& object = *clue.gameObject();
  if (auto* collider = object.GetComponent<Collider>(); collider && collider->enabled())
    return collider->bounds().center;
  if (auto* renderer = object.GetComponent<Renderer>()) return renderer->bounds().center;
  return clue.transform().position();
}

// Canvas units per world unit of a rectangle's parent.
float ParentScale(const RectTransform& mark) {
  RectTransform* parent = mark.parentRect();
  // Zero stands for "no usable parent"; Cover tests for it before dividing by the scale.
  if (!parent || parent->rect().width <= 0.0f) return 0.0f;
  glm::vec3 pc[4];
  parent->GetWorldCorners(pc);
  // A parent 1080 units wide that spans 5.4 world units gives 0.005 world units for each canvas
  // unit, the figure Cover divides world sizes by.
  return (pc[2].x - pc[0].x) / parent->rect().width;
}

// Lays `mark` (anchored at a point of its parent) over the world box from `lo` to `hi`, `pad`
// canvas units larger on every side.
void CoverBox(RectTransform& mark, glm::vec3 lo, glm::vec3 hi, float pad) {
  const float scale = ParentScale(mark);
  if (scale <= 0.0f) return;
  mark.transform().SetPosition((lo + hi) * 0.5f);
  mark.SetSizeDelta(glm::max(glm::vec2(hi.x - lo.x, hi.y - lo.y), glm::vec2(0.0f)) / scale +
                    glm::vec2(2.0f * pad));
}

// Lays `mark` over `target` on screen, `pad` canvas units larger on every side.
void Cover(RectTransform& mark, const RectTransform& target, float pad) {
  glm::vec3 tc[4];
  target.GetWorldCorners(tc);
  CoverBox(mark, tc[0], tc[2], pad);
}

// Stretches `mark` over its parent from `below`'s top edge up.
void CoverAbove(RectTransform& mark, const RectTransform& below) {
  RectTransform* parent = mark.parentRect();
  if (!parent) return;
  glm::vec3 bc[4];
  below.GetWorldCorners(bc);
  const Rect r = parent->rect();
  // The height of the lower rectangle's top edge above the parent's bottom. With r.y = -960, a
  // height of 1920 and the top edge at -460, edge is 500. The clamp keeps a panel beyond the
  // parent from giving a negative size.
  const float edge =
      std::clamp(parent->transform().InverseTransformPoint(bc[1]).y - r.y, 0.0f, r.height);
  mark.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  mark.SetPivot({0.5f, 0.5f});
  // With the anchors stretched over the parent, a delta of -500 leaves a height of 1420 out of
  // 1920. Moving it up by 250 on the next line makes it reach from 500 to the top.
  mark.SetSizeDelta({0.0f, -edge});
  mark.SetAnchoredPosition({0.0f, edge * 0.5f});
}

// The overlay's pieces: what lies below the panel, and left and right of it between its top and
// bottom edges, on the screen the overlay covers. Each is empty where the panel meets that edge.
void CoverAround(RectTransform& overlay, const RectTransform& panel) {
  RectTransform* screen = overlay.parentRect();
  if (!screen) return;
  glm::vec3 sc[4], pc[4];
  screen->GetWorldCorners(sc);
  panel.GetWorldCorners(pc);
  const glm::vec3 lo = sc[0], hi = sc[2];
  const float bottom = std::clamp(pc[0].y, lo.y, hi.y), top = std::clamp(pc[2].y, bottom, hi.y);
  const float left = std::clamp(pc[0].x, lo.x, hi.x), right = std::clamp(pc[2].x, left, hi.x);
  auto piece = [&](const char* name, glm::vec3 a, glm::vec3 b) {
    if (Transform* t = overlay.transform().Find(name))
      if (auto* rect = t->gameObject()->GetComponent<RectTransform>()) CoverBox(*rect, a, b, 0.0f);
  };
  piece("Below", lo, {hi.x, bottom, hi.z});
  piece("Left", {lo.x, bottom, lo.z}, {left, top, hi.z});
  piece("Right", {right, bottom, lo.z}, {hi.x, top, hi.z});
}

}  // namespace

const char* OnBoarding::StepName() const {
  switch (step_) {
    case Step::Continue:
      return "continue";
    case Step::Transition:
      return "transition";
    case Step::Focus:
      return "focus";
    case Step::Point:
      return "point";
    case Step::Explore:
      return "explore";
    default:
      return nullptr;
  }
}

void OnBoarding::OnEnable() {
  Show(tutorialLayer, true);
  ShowObjectOf(overlay, true);
  ShowObjectOf(clueMask, true);
  if (itemsListCanvaGroup) itemsListCanvaGroup->SetEnabled(true);
  clueListener_ =
      ClueElement::OnAnyClueCollected.Add([this](ClueElement* clue) { HandleClueCollected(clue); });
  // Only a first enabling starts the lesson; a later one keeps the step already reached.
  if (step_ == Step::Off) step_ = Step::Continue;
  // Nothing in the room answers a press until the hand shows what to tap (the overlay covers the
  // screen; this also keeps openable objects from toggling under it).
  if (step_ == Step::Continue) InteractionDetection::tutorialFocus = gameObject();
}

void OnBoarding::OnDisable() {
  ClueElement::OnAnyClueCollected.Remove(clueListener_);
  clueListener_ = 0;
  // Whatever this tutorial held, a disabled tutorial holds nothing.
  if (step_ == Step::Continue || step_ == Step::Transition || step_ == Step::Focus ||
      step_ == Step::Point)
    InteractionDetection::tutorialFocus.reset();
}

void OnBoarding::Update() {
  FollowCluePanel();
  FollowFirstRow();
  KeepHandOnClue();
  if (step_ != Step::Point) return;
  // A player who keeps pressing elsewhere wants the room: the tutorial steps aside.
  Camera* cam = Camera::main();
  auto press = PressOnRoomThisFrame();
  if (!press || !cam) return;
  if (InteractionDetection::TutorialAllows(ObjectUnder(*cam, *press))) return;
  if (++refusedPresses_ >= kRefusedPressesBeforeLettingGo) LetGo();
}

void OnBoarding::FollowCluePanel() {
  MatchVeilPieces();
  if (overlay && cluePanel && overlay->gameObject()->activeSelf() && overlay->color.a > 0.0f)
    if (auto* rect = overlay->gameObject()->GetComponent<RectTransform>()) {
      CoverAbove(*rect, *cluePanel);
      CoverAround(*rect, *cluePanel);
    }
  if (clueMask && clueList && clueMask->gameObject()->activeSelf() && clueMask->color.a > 0.0f)
    if (auto* rect = clueMask->gameObject()->GetComponent<RectTransform>())
      Cover(*rect, *clueList, 4.0f);
  if (highlightedGoalElement && goalsDisplay && highlightedGoalElement->activeSelf())
    if (auto* rect = highlightedGoalElement->GetComponent<RectTransform>())
      Cover(*rect, *goalsDisplay, 4.0f);
}

void OnBoarding::MatchVeilPieces() {
  if (!overlay) return;
  for (Transform* child : overlay->transform().children())
    if (auto* piece = child->gameObject()->GetComponent<Image>()) {
      piece->color = overlay->color;
      piece->raycastTarget = overlay->raycastTarget;
    }
}

void OnBoarding::FollowFirstRow() {
  // The clue highlight frames the list's first row wherever the list has put it.
  if (!highlightedClue || !highlightedClue->activeSelf()) return;
  auto* mark = highlightedClue->GetComponent<RectTransform>();
  ClueManager* cm = ClueManager::Instance;
  // The list may be empty or its first entry gone, and the highlight then keeps its last place.
  if (!mark || !cm || cm->CluesList().empty() || !cm->CluesList().front()) return;
  auto* row = cm->CluesList().front()->gameObject()->GetComponent<RectTransform>();
  if (row) Cover(*mark, *row, 12.0f);
}

void OnBoarding::OnContinueButtonClicked() {
  // A second click while the transition runs, or after it, must not start another one.
  if (isAnimating || step_ != Step::Continue) return;
  StartCoroutine(PlayOnboardingTransition());
  if (SoundsController* s = SoundsController::instance) s->PlaySound(s->button);
}

Routine OnBoarding::PlayOnboardingTransition() {
  isAnimating = true;
  step_ = Step::Transition;
  Show(highlightedGoalElement, false);
  const float fade = std::max(transitionDuration, 0.0001f);
  const float move = std::max(positionDuration, 0.0001f);
  const float total = std::max(fade, move);

  const glm::vec4 overlayColor = overlay ? overlay->color : glm::vec4(0.0f);
  const glm::vec4 maskColor = clueMask ? clueMask->color : glm::vec4(0.0f);
  const float buttonAlpha = continueButton ? continueButton->alpha : 0.0f;
  const glm::vec2 start = instrPanel ? instrPanel->anchoredPosition() : glm::vec2(0.0f);
  const glm::vec2 target = targetInstrPos ? targetInstrPos->anchoredPosition() : start;
  if (instrPanel)
    if (auto* image = instrPanel->gameObject()->GetComponent<Image>()) SetAlpha(*image, 0.5f);
  // The panel only informs from now on: it must not swallow taps on the room beneath it.
  if (instrPanel)
    if (auto* group = instrPanel->gameObject()->GetComponent<CanvasGroup>())
      group->blocksRaycasts = false;

  for (float elapsed = 0.0f; elapsed < total;) {
    elapsed += Time::unscaledDeltaTime;
    const float f = std::clamp(EaseOutCubic(std::clamp(elapsed / fade, 0.0f, 1.0f)), 0.0f, 1.0f);
    const float m = std::clamp(
        EaseOutBack(std::clamp(elapsed / move, 0.0f, 1.0f), positionOvershoot), 0.0f, 1.0f);
    if (overlay) SetAlpha(*overlay, overlayColor.a * (1.0f - f));
    MatchVeilPieces();
    if (clueMask) SetAlpha(*clueMask, maskColor.a * (1.0f - f));
    if (continueButton) continueButton->alpha = buttonAlpha * (1.0f - f);
    if (instrPanel) instrPanel->SetAnchoredPosition(start + (target - start) * m);
    co_await NextFrame{};
  }
  if (overlay) {
    SetAlpha(*overlay, 0.0f);
    overlay->raycastTarget = false;
    MatchVeilPieces();
  }
  if (clueMask) {
    SetAlpha(*clueMask, 0.0f);
    clueMask->raycastTarget = false;
  }
  if (continueButton) {
    continueButton->alpha = 0.0f;
    continueButton->interactable = false;
    continueButton->blocksRaycasts = false;
  }
  if (instrPanel) instrPanel->SetAnchoredPosition(target);

  step_ = Step::Focus;
  co_await FocusFirstClueWithoutOverlay();
  isAnimating = false;
}

Routine OnBoarding::FocusFirstClueWithoutOverlay() {
  ClueManager* cm = ClueManager::Instance;
  ClueListItem* row = cm && !cm->CluesList().empty() ? cm->CluesList().front().get() : nullptr;
  ClueElement* clue = row ? row->connectedClueItem.get() : nullptr;
  Camera* cam = Camera::main();
  if (!clue || !cam || clue->found) {
    // Nothing to point at: the player gets the room and the camera straight away.
    LetGo();
    co_return;
  }
  Handle<ClueElement> target(clue);
  auto* controller = cam->gameObject()->GetComponent<CameraController>();
  if (controller) controller->controlsLocked = true;

  glm::vec3 point = CluePoint(*clue);
  cam->orthographicSize = kFocusOrthoSize;
  point.z += cam->heightLean() * point.y;  // where a pitched view shows it
  const glm::vec3 forward = cam->transform().forward();
  const glm::vec3 goal = point + forward * glm::dot(forward, cam->transform().position() - point);
  co_await MoveCameraCoroutine(cam, goal, kFocusOrthoSize,
                               MotionPreference::FlightTime(std::max(focusMoveDuration, 0.05f)));

  Handle<CameraController> held(controller);
  if (held) held->controlsLocked = false;
  if (!target || target->found) co_return;  // found meanwhile: the find already let go
  if (itemPointingHand) ShowHand(itemPointingHand->gameObject());
  pointedClue_ = target;
  InteractionDetection::tutorialFocus = target->gameObject();
  refusedPresses_ = 0;
  step_ = Step::Point;
}

Routine OnBoarding::MoveCameraCoroutine(Handle<Camera> cam, glm::vec3 targetPos,
                                        float targetOrthoSize, float duration) {
  if (!cam) co_return;
  const glm::vec3 startPos = cam->transform().position();
  const float startSize = cam->orthographicSize;
  for (float elapsed = 0.0f; elapsed < duration;) {
    // Unscaled time lets the camera arrive even when the game's time scale is zero.
    elapsed += Time::unscaledDeltaTime;
    const float k = SmoothStep01(elapsed / duration);
    cam->transform().SetPosition(startPos + (targetPos - startPos) * k);
    cam->orthographicSize = startSize + (targetOrthoSize - startSize) * k;
    co_await NextFrame{};
    if (!cam) co_return;
  }
  // Writes the exact goal, and is the whole move when the duration is zero and the loop does not
  // run.
  cam->transform().SetPosition(targetPos);
  cam->orthographicSize = targetOrthoSize;
}

Routine OnBoarding::FadeCanvasGroupTo(Handle<CanvasGroup> canvasGroup, float targetAlpha,
                                      float duration) {
  if (!canvasGroup) co_return;
  duration = std::max(duration, 0.0001f);
  const float start = canvasGroup->alpha;
  for (float elapsed = 0.0f; elapsed < duration;) {
    elapsed += Time::unscaledDeltaTime;
    const float k =
        std::clamp(EaseOutCubic(std::clamp(elapsed / duration, 0.0f, 1.0f)), 0.0f, 1.0f);
    // Works in both directions: from 0.2 to a target of 1 it gives 0.6 at k = 0.5, and a target of
    // 0 fades out.
    canvasGroup->alpha = start + (targetAlpha - start) * k;
    co_await NextFrame{};
    if (!canvasGroup) co_return;
  }
  canvasGroup->alpha = targetAlpha;
}

void OnBoarding::KeepHandOnClue() {
  // Until the tutorial steps aside the camera stays where the focus put the clue: mid-screen,
  // where the hand was placed.
  if (step_ != Step::Explore || !pointedClue_ || !itemPointingHand) return;
  Camera* cam = Camera::main();
  RectTransform* area = itemPointingHand->parentRect();
  if (!cam || !area) return;
  Canvas* canvas = area->canvas();
  const Camera* canvasCamera = canvas ? canvas->eventCamera() : nullptr;
  const glm::vec2 screen(cam->WorldToScreenPoint(CluePoint(*pointedClue_)));
  glm::vec2 local(0.0f);
  const Rect rect = area->rect();
  // In sight: on the screen and not under the clue panel.
  const bool seen =
      RectTransformUtility::ScreenPointToLocalPointInRectangle(area, screen, canvasCamera, local) &&
      rect.Contains(local) &&
      !(cluePanel &&
        RectTransformUtility::RectangleContainsScreenPoint(cluePanel.get(), screen, canvasCamera));
  GameObject* hand = itemPointingHand->gameObject();
  if (seen) {
    // The hand is anchored on the middle of its parent and pivots on its fingertip.
    itemPointingHand->SetAnchoredPosition(local - rect.center());
    if (!hand->activeSelf()) ShowHand(hand);
  } else if (hand->activeSelf()) {
    hand->SetActive(false);
  }
}

void OnBoarding::LetGo() {
  if (InteractionDetection::tutorialFocus) InteractionDetection::tutorialFocus.reset();
  EnableCameraControls(scene());
  // Other steps are left alone, so a lesson that is already Done is not put back to Explore.
  if (step_ == Step::Focus || step_ == Step::Point) step_ = Step::Explore;
}

void OnBoarding::HandleClueCollected(ClueElement*) {
  Show(highlightedClue, false);
  ShowObjectOf(itemPointingHand, false);
  pointedClue_.reset();
  // The player has found one: the room and the camera are theirs.
  if (InteractionDetection::tutorialFocus) InteractionDetection::tutorialFocus.reset();
  EnableCameraControls(scene());
  _itemCollectionCounter += 1;
  if (_itemCollectionCounter >= 2) {
    if (instrPanel)
      if (auto* group = instrPanel->gameObject()->GetComponent<CanvasGroup>())
        StartCoroutine(FadeCanvasGroupTo(group, 0.0f, 1.0f));
    if (step_ != Step::Continue) step_ = Step::Done;
  } else if (step_ == Step::Focus || step_ == Step::Point) {
    step_ = Step::Explore;
  }
  if (itemsListCanvaGroup) {
    if (itemsListFadeRoutine) StopCoroutine(itemsListFadeRoutine);
    itemsListFadeRoutine =
        StartCoroutine(FadeCanvasGroupTo(itemsListCanvaGroup, 1.0f, transitionDuration));
  }
}

}  // namespace kh
