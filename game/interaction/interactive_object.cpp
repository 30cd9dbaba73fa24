/*
 * Moves a furniture part between its closed pose, recorded on waking, and an open pose derived
 * from it by an offset or a turn. Toggle() starts the movement as a coroutine, and isAnimating
 * turns further calls away until that ends. Opening also switches the item colliders off for 0.3
 * seconds on a separate timer, so the pause and the movement may end in either order. In breakable
 * mode nothing moves, yet isOpen still flips and the events are raised.
 */
#include "game/interaction/interactive_object.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "game/clues/clue_element.h"
#include "game/feedback/sounds_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"

namespace kh {

float InteractiveObject::Ease(const std::optional<EasingCurve>& ease, float f) {
  return ease ? ease->Evaluate(f) : f;
}

glm::vec3 InteractiveObject::GetAxisVector(Axis axis) {
  switch (axis) {
    case Axis::X:
      return {1.0f, 0.0f, 0.0f};
    case Axis::Y:
      return {0.0f, 1.0f, 0.0f};
    case Axis::Z:
      break;
  }
  return {0.0f, 0.0f, 1.0f};
}

glm::quat InteractiveObject::GetRotatedQuaternion(const glm::quat& baseRot, Axis axis,
                                                  float angleDegrees) {
  // Multiplying on the right turns about the axis as baseRot has already oriented it, not about
  // the parent's axis.
  return baseRot * glm::angleAxis(glm::radians(angleDegrees), GetAxisVector(axis));
}

void InteractiveObject::Awake() {
  // The target must be settled first, since the pivot falls back to it. Whatever pose it has now
  // counts as closed.
  if (!target) target = &transform();
  if (!rotate.pivot) rotate.pivot = target;
  closedLocalPos = target->localPosition;
  closedLocalRot = target->localRotation;
}

void InteractiveObject::Start() { ClaimItems(); }

void InteractiveObject::ClaimItems() {
  for (const Handle<Collider>& c : itemColliders)
    if (c)
      if (auto* clue = c->gameObject()->GetComponent<ClueElement>()) clue->openableObject = this;
}

glm::vec3 InteractiveObject::OpenSlideOffset() const {
  if (!IsSlide() || !target) return glm::vec3(0.0f);
  const glm::vec3 open = closedLocalPos + GetAxisVector(slide.axis) * slide.distance;
  const Transform* parent = target->parent();
  if (!parent) return open - target->localPosition;
  // Transforming both points cancels the parent's translation but keeps its rotation and scale:
  // with 0.3 left to slide under a parent scaled by 2, the result is 0.6 long.
  return parent->TransformPoint(open) - parent->TransformPoint(target->localPosition);
}

void InteractiveObject::Toggle() {
  if (isAnimating) return;
  if (SoundsController* s = SoundsController::instance; s && (IsSlide() || IsRotate()))
    s->PlaySound(s->drawer);
  const bool opening = !isOpen;
  if (opening) StartCoroutine(ToggleItemColliders());
  if (IsRotate())
    StartCoroutine(RotateRoutine(isOpen));
  else if (IsSlide())
    StartCoroutine(SlideRoutine(isOpen));
  // Flipped only after the routines took the old value, which tells them which way to go;
  // listeners below already see the new one.
  isOpen = !isOpen;
  if (opening)
    onOpened.Raise();
  else
    onClosed.Raise();
}

Routine InteractiveObject::ToggleItemColliders() {
  if (itemColliders.empty()) co_return;
  // A pause already running keeps the states it found: they are the ones to come back to.
  if (!pausing_) {
    itemStatesBeforePause_.clear();
    // An empty handle is stored as false so that the indices stay in step with itemColliders.
    for (auto& c : itemColliders) itemStatesBeforePause_.push_back(c && c->enabled());
  }
  pausing_ = true;
  const int generation = ++pauseGeneration_;
  for (auto& c : itemColliders)
    if (c) c->SetEnabled(false);
  co_await WaitForSeconds{0.3f};
  if (generation != pauseGeneration_) co_return;  // a later opening carries the pause on
  for (size_t i = 0; i < itemColliders.size() && i < itemStatesBeforePause_.size(); ++i)
    if (itemColliders[i]) itemColliders[i]->SetEnabled(itemStatesBeforePause_[i]);
  pausing_ = false;
}

Routine InteractiveObject::SlideRoutine(bool currentlyOpen) {
  isAnimating = true;
  Handle<Transform> moving = target;
  if (!moving) {
    isAnimating = false;
    co_return;
  }
  const glm::vec3 from = moving->localPosition;
  // Measured from the closed pose, not the current one, so repeated toggles cannot drift.
  const glm::vec3 to = closedLocalPos + GetAxisVector(slide.axis) * (currentlyOpen ? 0.0f : slide.distance);
  float t = 0.0f;
  while (t < slide.duration) {
    t += Time::deltaTime;
    float f = slide.duration > 0.0f ? std::clamp(t / slide.duration, 0.0f, 1.0f) : 1.0f;
    // With linear timing, 0.07 s of 0.35 gives 0.2, so a 0.5 slide has moved 0.1.
    f = Ease(slide.ease, f);
    if (!moving) break;
    moving->localPosition = from + (to - from) * f;
    co_await NextFrame{};
  }
  // Lands exactly on the end pose even if the curve does not finish at 1, or a zero duration
  // skipped the loop.
  if (moving) moving->localPosition = to;
  isAnimating = false;
}

Routine InteractiveObject::RotateRoutine(bool currentlyOpen) {
  isAnimating = true;
  Handle<Transform> pivot = rotate.pivot ? rotate.pivot : target;
  if (!pivot) {
    isAnimating = false;
    co_return;
  }
  const glm::quat from = pivot->localRotation;
  const glm::quat to = GetRotatedQuaternion(closedLocalRot, rotate.axis, currentlyOpen ? 0.0f : rotate.angle);
  float t = 0.0f;
  while (t < rotate.duration) {
    t += Time::deltaTime;
    float f = rotate.duration > 0.0f ? std::clamp(t / rotate.duration, 0.0f, 1.0f) : 1.0f;
    f = Ease(rotate.ease, f);
    if (!pivot) break;
    // Slerp takes the shorter way round: an angle of 270 is reached by turning 90 the other way.
    pivot->localRotation = glm::slerp(from, to, f);
    co_await NextFrame{};
  }
  if (pivot) pivot->localRotation = to;
  isAnimating = false;
}

}  // namespace kh
