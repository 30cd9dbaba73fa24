/*
 * Fills a goal slot with a found clue's icon, either at once or through an animated flight from
 * the middle of the screen. GoalAchieved creates the flying image and the trail, marks the slot
 * taken, then hands both to ClueSmoothMoveFx, which grows the icon, shows confetti, flies it along
 * a curve and fills the slot on landing. When no flight can run, the slot is filled on the spot,
 * so each path with a valid clue ends in Landed. The routine spans many frames, so it works
 * through handles and tests them again after waiting.
 */
#include "game/goals/clue_canvas_goal_image.h"

#include <algorithm>
#include <cmath>

#include "game/clues/clue_element.h"
#include "game/feedback/haptic_controller.h"
#include "game/feedback/sounds_controller.h"
#include "game/goals/goal_icon.h"
#include "game/goals/rect_placement.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/fx/trail_renderer.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kh {

namespace {

constexpr float kBigScale = 5.0f;
// The pop-up point, as shares of the screen.
constexpr float kPopX = 0.5f, kPopY = 0.6f;

// Puts the flying image at a screen point: through the UI camera onto its parent's plane, or
// straight in pixels on an overlay canvas. Where the point misses the plane it stays put.
void PlaceAtScreenPoint(RectTransform& image, glm::vec2 p, const Camera* uiCamera,
                        RectTransform* plane) {
  if (!uiCamera) {
    PlaceRectAtWorld(image, glm::vec3(p, 0.0f));
    return;
  }
  glm::vec3 world;
  if (plane && RectTransformUtility::ScreenPointToWorldPointInRectangle(plane, p, uiCamera, world))
    PlaceRectAtWorld(image, world);
}

}  // namespace

// At 1000 pixels the bow is 350. A short hop of 200 would give 70 and is raised to 120, so it
// still visibly curves; 2000 would give 700 and is held at 400.
float ClueCanvasGoalImage::CurveOffset(float distance) {
  return std::clamp(0.35f * distance, 120.0f, 400.0f);
}

// The control point sits beside the midpoint, at right angles to the travel. From (0, 0) to (0,
// 1000) with toRight, the direction is (0, 1), right is (1, 0) and the result is (350, 500).
glm::vec2 ClueCanvasGoalImage::CurveControl(glm::vec2 start, glm::vec2 end, bool toRight) {
  const glm::vec2 d = end - start;
  const float len2 = d.x * d.x + d.y * d.y;
  // Coinciding points have no direction, so the x axis stands in and the division by zero is
  // avoided.
  const glm::vec2 dir = len2 <= 0.0001f ? glm::vec2(1.0f, 0.0f) : d / std::sqrt(len2);
  const float offset = CurveOffset(std::sqrt(len2));
  const glm::vec2 mid = (start + end) * 0.5f;
  const glm::vec2 right(dir.y, -dir.x);
  return toRight ? mid + offset * right : mid - offset * right;
}

// Replaces any camera assigned earlier. The flight looks up the main camera again if this handle
// is empty by then.
void ClueCanvasGoalImage::Start() { cam = Camera::main(); }

void ClueCanvasGoalImage::FillWithFoundClue(ClueElement* clueElement) {
  if (!clueElement) return;
  // Baking has to come before GoalIconFor is asked for the sprite; a clue that already has an icon
  // is not baked again.
  if (!clueElement->icon) BakeGoalIcon(*clueElement);
  achievedClue_ = clueElement;
  isTaken = true;
  if (icon) {
    icon->sprite = GoalIconFor(clueElement);
    icon->gameObject()->SetActive(true);
  }
  if (qsMarkHolder) qsMarkHolder->SetActive(false);
  flight_ = Flight::Landed;
}

void ClueCanvasGoalImage::GoalAchieved(ClueElement* clueElement, glm::vec3 cluePos) {
  if (!clueElement) return;
  Scene& s = scene();
  // Parented to the slot's root, not to the slot, so hiding or scaling the slot itself does not
  // touch the flying image.
  GameObject* flying = goalSlotImage ? s.Instantiate(goalSlotImage, transform().root()) : nullptr;
  GameObject* trail = nullptr;
  if (trailPrefab) {
    trail = s.Instantiate(trailPrefab, clueElement->transform().root());
    trail->transform().SetPosition(cluePos);
    // The trail waits at the clue with its renderer off, so nothing is drawn during the growing
    // and confetti stages; the flight turns it on.
    if (auto* renderer = trail->GetComponent<TrailRenderer>()) renderer->SetEnabled(false);
  }
  if (!clueElement->icon) BakeGoalIcon(*clueElement);
  std::shared_ptr<Sprite> sprite = GoalIconFor(clueElement);
  achievedClue_ = clueElement;
  flyingImage_ = flying;
  trail_ = trail;
  // Set before the flight starts, so code that looks for a free slot meanwhile does not take this
  // one for a second clue.
  isTaken = true;
  // The flight reads child 0 and child 1 without checking, so an image with fewer than two
  // children must not reach it.
  if (!flying || flying->transform().childCount() < 2) {
    // Without the flying image there is nothing to fly: the slot is filled where it is.
    if (icon) {
      icon->sprite = sprite;
      icon->gameObject()->SetActive(true);
    }
    if (qsMarkHolder) qsMarkHolder->SetActive(false);
    if (trail) trail->SetActive(false);
    flight_ = Flight::Landed;
    return;
  }
  if (auto* image = flying->transform().GetChild(1)->gameObject()->GetComponent<Image>())
    image->sprite = sprite;
  if (!gameObject()->activeInHierarchy()) {
    // A hidden slot cannot run the flight; it is filled at once.
    if (icon) {
      icon->sprite = sprite;
      icon->gameObject()->SetActive(true);
    }
    if (qsMarkHolder) qsMarkHolder->SetActive(false);
    flying->SetActive(false);
    if (trail) trail->SetActive(false);
    flight_ = Flight::Landed;
    return;
  }
  StartCoroutine(ClueSmoothMoveFx(flying->GetComponent<RectTransform>(), Handle<GameObject>(trail),
                                  icon, sprite));
}

Routine ClueCanvasGoalImage::ClueSmoothMoveFx(Handle<RectTransform> goalImage,
                                              Handle<GameObject> trailRect,
                                              Handle<Image> canvasClueImg,
                                              std::shared_ptr<Sprite> clueSprite) {
  if (!goalImage) co_return;
  // Setup.
  Canvas* canvas = goalImage->gameObject()->GetComponentInParent<Canvas>();
  // A null camera means an overlay canvas, where positions are already screen pixels. The same
  // value serves every conversion below, for the flying image and the slot alike.
  const Camera* uiCamera = canvas && canvas->renderMode != RenderMode::ScreenSpaceOverlay
                               ? canvas->worldCamera
                               : nullptr;
  RectTransform* plane = goalImage->parentRect();
  const glm::vec2 pop(kPopX * float(Screen::width), kPopY * float(Screen::height));
  PlaceAtScreenPoint(*goalImage, pop, uiCamera, plane);
  Handle<GameObject> confetti(goalImage->transform().GetChild(0)->gameObject());
  Handle<GameObject> scaleTarget(goalImage->transform().GetChild(1)->gameObject());
  const glm::vec3 base = scaleTarget->transform().localScale;
  const glm::vec3 big = kBigScale * base;

  // Grow.
  flight_ = Flight::Growing;
  for (float t = 0.0f; t < kGrowTime; t += Time::deltaTime) {
    const float k = t / kGrowTime;
    // Smoothstep eases both ends: halfway through, s is 0.5 and the icon stands at 3 times its
    // base scale on its way to 5.
    const float s = std::clamp(k * k * (3.0f - 2.0f * k), 0.0f, 1.0f);
    if (scaleTarget) scaleTarget->transform().localScale = base + (big - base) * s;
    co_await NextFrame{};
  }
  // The loop ends before k reaches 1, so the full scale is set explicitly.
  if (scaleTarget) scaleTarget->transform().localScale = big;
  co_await WaitForSeconds{kPauseTime};

  // Confetti.
  flight_ = Flight::Confetti;
  if (confetti) confetti->SetActive(true);
  co_await WaitForSeconds{kConfettiTime};
  if (confetti) confetti->SetActive(false);
  if (!goalImage) co_return;

  // Flight setup.
  flight_ = Flight::Flying;
  // Read back from the image instead of reusing pop, because the placement leaves the image where
  // it was when the point misses the plane.
  const glm::vec2 start =
      RectTransformUtility::WorldToScreenPoint(uiCamera, goalImage->transform().position());
  RectTransform* slotRect = canvasClueImg ? canvasClueImg->rectTransform() : nullptr;
  // The target is measured once, which keeps the curve fixed for the whole flight. Without a slot
  // image the end equals the start.
  const glm::vec2 end = slotRect ? RectTransformUtility::WorldToScreenPoint(
                                       uiCamera, slotRect->transform().position())
                                 : start;
  const glm::vec2 endSize = slotRect ? slotRect->size() : goalImage->size();
  const glm::vec2 control = CurveControl(start, end, Random::Value() < 0.5f);
  if (trailRect) {
    if (auto* renderer = trailRect->GetComponent<TrailRenderer>()) renderer->SetEnabled(true);
  }
  // The trail keeps one depth in front of the camera for the whole flight: the clue's depth
  // less trailCameraOffset. (Reading the depth again from the moved trail each frame would
  // pull it trailCameraOffset nearer the camera on every frame.)
  const Camera* sceneCam = cam ? cam.get() : Camera::main();
  float trailDepth = 0.0f;
  if (trailRect && sceneCam)
    trailDepth = sceneCam->WorldToScreenPoint(trailRect->transform().position()).z;

  for (float t = 0.0f; t < kFlightTime; t += Time::deltaTime) {
    if (!goalImage) co_return;
    const float k = t / kFlightTime;
    if (scaleTarget)
      scaleTarget->transform().localScale = big + (base - big) * std::clamp(k, 0.0f, 1.0f);
    const float u = 1.0f - k;
    // Quadratic Bezier: at k = 0.5 the weights are 0.25, 0.5 and 0.25, so start (0, 0), control
    // (350, 500) and end (0, 1000) give (175, 500). The path bows by half the control point's
    // offset.
    const glm::vec2 p = u * u * start + 2.0f * u * k * control + k * k * end;
    PlaceAtScreenPoint(*goalImage, p, uiCamera, plane);
    // The rect takes the slot's size from the first flying frame; the visible shrinking comes from
    // the child's scale alone.
    goalImage->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, endSize.x);
    goalImage->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, endSize.y);
    if (trailRect && sceneCam) {
      const glm::vec3 world = sceneCam->ScreenToWorldPoint(glm::vec3(p, trailDepth));
      // Back along the line of sight, which a pitched camera does not take along its axis.
      trailRect->transform().SetPosition(world - trailCameraOffset * sceneCam->viewDirection());
    }
    co_await NextFrame{};
  }

  // Landing.
  if (canvasClueImg) {
    canvasClueImg->sprite = clueSprite;
    canvasClueImg->gameObject()->SetActive(true);
  }
  if (qsMarkHolder) qsMarkHolder->SetActive(false);
  if (goalImage) {
    // The last flying frame falls short of k = 1, so scale and position are set to their exact end
    // values before the image is hidden.
    if (scaleTarget) scaleTarget->transform().localScale = base;
    PlaceAtScreenPoint(*goalImage, end, uiCamera, plane);
    goalImage->gameObject()->SetActive(false);
  }
  if (trailRect) trailRect->SetActive(false);
  if (SoundsController::instance)
    SoundsController::instance->PlaySound(SoundsController::instance->itemCollected);
  if (HapticController::instance) HapticController::instance->HapticMedium();
  // The pulse runs as its own routine, so the flight counts as Landed while the icon is still
  // pulsing.
  if (canvasClueImg)
    StartCoroutine(ScalePulse(Handle<GameObject>(canvasClueImg->gameObject()), kLandingPulseTime));
  if (collectionSparkle) collectionSparkle->SetActive(true);
  flight_ = Flight::Landed;
}

// Swells to 1.2 times the scale found at the start, then returns in 0.6 of that time: a duration
// of 0.2 gives 0.2 seconds up and 0.12 down. Run one pulse at a time per object, since the resting
// scale is read on entry. A zero duration skips both loops and leaves the scale unchanged.
Routine ClueCanvasGoalImage::ScalePulse(Handle<GameObject> targetObject, float duration) {
  if (!targetObject) co_return;
  const glm::vec3 base = targetObject->transform().localScale;
  const glm::vec3 peak = 1.2f * base;
  for (float t = 0.0f; t < duration; t += Time::deltaTime) {
    if (!targetObject) co_return;
    targetObject->transform().localScale =
        base + (peak - base) * std::clamp(t / duration, 0.0f, 1.0f);
    co_await NextFrame{};
  }
  if (!targetObject) co_return;
  targetObject->transform().localScale = peak;
  const float down = 0.6f * duration;
  for (float t = 0.0f; t < down; t += Time::deltaTime) {
    if (!targetObject) co_return;
    targetObject->transform().localScale = peak + (base - peak) * std::clamp(t / down, 0.0f, 1.0f);
    co_await NextFrame{};
  }
  if (targetObject) targetObject->transform().localScale = base;
}

}  // namespace kh
