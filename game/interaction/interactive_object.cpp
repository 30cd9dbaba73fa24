#include "game/interaction/interactive_object.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "game/feedback/sounds_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"

namespace kh {

float InteractiveObject::Ease(float t) { return t * t * (3.0f - 2.0f * t); }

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
  return baseRot * glm::angleAxis(glm::radians(angleDegrees), GetAxisVector(axis));
}

void InteractiveObject::Awake() {
  if (!target) target = &transform();
  if (!rotate.pivot) rotate.pivot = target;
  closedLocalPos = target->localPosition;
  closedLocalRot = target->localRotation;
}

void InteractiveObject::OnMouseDown() { Toggle(); }

void InteractiveObject::Toggle() {
  if (isAnimating) return;
  if (SoundsController* s = SoundsController::instance; s && (IsSlide() || IsRotate()))
    s->PlaySound(s->drawer);
  if (!isOpen) StartCoroutine(ToggleItemColliders());
  if (IsRotate())
    StartCoroutine(RotateRoutine(isOpen));
  else if (IsSlide())
    StartCoroutine(SlideRoutine(isOpen));
  isOpen = !isOpen;
}

Routine InteractiveObject::ToggleItemColliders() {
  if (itemColliders.empty()) co_return;
  for (auto& c : itemColliders)
    if (c) c->SetEnabled(false);
  co_await WaitForSeconds{0.3f};
  for (auto& c : itemColliders)
    if (c) c->SetEnabled(true);
}

Routine InteractiveObject::SlideRoutine(bool currentlyOpen) {
  isAnimating = true;
  Handle<Transform> moving = target;
  if (!moving) {
    isAnimating = false;
    co_return;
  }
  const glm::vec3 from = moving->localPosition;
  const glm::vec3 to = closedLocalPos + GetAxisVector(slide.axis) * (currentlyOpen ? 0.0f : slide.distance);
  float t = 0.0f;
  while (t < slide.duration) {
    t += Time::deltaTime;
    float f = slide.duration > 0.0f ? std::clamp(t / slide.duration, 0.0f, 1.0f) : 1.0f;
    if (slide.useEase) f = Ease(f);
    if (!moving) break;
    moving->localPosition = from + (to - from) * f;
    co_await NextFrame{};
  }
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
    if (rotate.useEase) f = Ease(f);
    if (!pivot) break;
    pivot->localRotation = glm::slerp(from, to, f);
    co_await NextFrame{};
  }
  if (pivot) pivot->localRotation = to;
  isAnimating = false;
}

}  // namespace kh
