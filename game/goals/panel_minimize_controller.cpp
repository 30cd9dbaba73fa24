/*
 * Slides the panel between two resting heights measured once in Awake. TogglePanel flips the state
 * and starts AnimatePanel, which eases the panel to its target while RotateArrow turns the icon,
 * then hands the position to ExtraBounce for the hop. The move and the hop write the same anchored
 * position, so they run one after the other.
 */
#include "game/goals/panel_minimize_controller.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh {

namespace {

constexpr float kBounceHeight = 15.0f;  // canvas units
constexpr float kFoldFactor = 1.2f;
constexpr float kUnfoldFactor = 1.3f;
constexpr float kPi = 3.14159265358979f;

// Normalised linear blend of two rotations, along the shorter way round.
glm::quat Nlerp(glm::quat a, glm::quat b, float t) {
  if (glm::dot(a, b) < 0.0f) b = -b;
  glm::quat q = a * (1.0f - t) + b * t;
  return glm::normalize(q);
}

}  // namespace

// Runs from 0 at t = 0 to 1 at t = 1, peaking near 1.05 at about t = 0.64, which is the overshoot.
// Input is not clamped.
float PanelMinimizeController::EaseOutBack(float t) {
  const float u = t - 1.0f;
  return 1.0f + 2.2f * u * u * u + 1.2f * u * u;
}

// The floor keeps the durations finite and positive when the multiplier is zero or negative.
float PanelMinimizeController::Speed() const { return std::max(speedMultiplier, 0.0001f); }

// With the default settings a fold takes 0.85 * 1.2 / 2 = 0.51 s and an unfold about 0.55 s.
float PanelMinimizeController::MoveDuration(bool minimize) const {
  return animationDuration * (minimize ? kFoldFactor : kUnfoldFactor) / Speed();
}

// Compares with a deadline set by AnimatePanel, so it does not matter which component runs the
// routine.
bool PanelMinimizeController::IsAnimating() const { return Time::time < animatingUntil_; }

float PanelMinimizeController::BounceDuration() const { return 0.5f / Speed(); }

float PanelMinimizeController::ArrowDuration() const { return animationDuration / Speed(); }

// The panel must be unfolded and have its final size here, since both resting places derive from
// this moment. A panel 600 high at y 0 with a goals display of 176 folds to -424.
void PanelMinimizeController::Awake() {
  if (panelRect) {
    originalHeight = panelRect->size().y;
    originalAnchoredPosition = panelRect->anchoredPosition();
  }
  if (goalsDisplayPanel) goalsDisplayPanelHeight = goalsDisplayPanel->size().y;
  minimizedPanelYpos = originalAnchoredPosition.y - (originalHeight - goalsDisplayPanelHeight);
  if (minimizeButton) {
    Handle<PanelMinimizeController> self(this);
    minimizeButton->onClick.Add([self] {
      if (self) self->TogglePanel();
    });
  }
}

void PanelMinimizeController::TogglePanel() {
  isMinimized = !isMinimized;
  // Ends the running move, hop and turn first, or old and new would write the same position and
  // rotation.
  StopAllCoroutines();
  StartCoroutine(AnimatePanel(isMinimized));
  // Raised as the animation starts, not when the panel has arrived.
  if (!OnPanelStateChanged.Empty()) OnPanelStateChanged.Raise(isMinimized);
}

// Leaves isMinimized alone, so a caller starting this directly must keep the flag in step.
Routine PanelMinimizeController::AnimatePanel(bool minimize) {
  // This may run on another component's object (the hint booster unfolds the panel), so every
  // step checks that the panel controller still exists.
  Handle<PanelMinimizeController> self(this);
  Handle<RectTransform> panel = panelRect;
  if (!panel) co_return;
  // Starting from the current position lets an interrupted fold turn back without a jump.
  const glm::vec2 from = panel->anchoredPosition();
  const glm::vec2 to{originalAnchoredPosition.x,
                     minimize ? minimizedPanelYpos : originalAnchoredPosition.y};
  if (isActiveAndEnabled()) StartCoroutine(RotateArrow(minimize));
  const float duration = MoveDuration(minimize);
  // The extra 0.05 s allows for frames that run past the nominal durations.
  animatingUntil_ = Time::time + double(duration) + double(BounceDuration()) + 0.05;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += Time::deltaTime;
    panel->SetAnchoredPosition(from + (to - from) * EaseOutBack(elapsed / duration));
    co_await NextFrame{};
    if (!self || !panel) co_return;
  }
  // The last eased step can land past the target; this puts the panel exactly on it.
  panel->SetAnchoredPosition(to);
  if (!self->isActiveAndEnabled()) co_return;
  Coroutine bounce = self->StartCoroutine(self->ExtraBounce(to));
  while (self && self->IsRunning(bounce)) co_await NextFrame{};
}

Routine PanelMinimizeController::ExtraBounce(glm::vec2 finalPosition) {
  Handle<RectTransform> panel = panelRect;
  if (!panel) co_return;
  const float duration = BounceDuration();
  const glm::vec2 top = finalPosition + glm::vec2(0.0f, kBounceHeight);
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += Time::deltaTime;
    // Half a sine wave: up 15 units at mid-time and back down. The clamp stops a last frame past
    // the duration from dipping below the resting place.
    const float a = std::clamp(std::sin(kPi * elapsed / duration), 0.0f, 1.0f);
    panel->SetAnchoredPosition(finalPosition + (top - finalPosition) * a);
    co_await NextFrame{};
    if (!panel) co_return;
  }
  panel->SetAnchoredPosition(finalPosition);
}

Routine PanelMinimizeController::RotateArrow(bool minimize) {
  if (!buttonIcon) co_return;
  Handle<GameObject> arrow(buttonIcon->gameObject());
  const glm::quat from = arrow->transform().localRotation;
  const glm::quat to = minimize ? glm::angleAxis(kPi, glm::vec3(0.0f, 0.0f, 1.0f))
                                : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const float duration = ArrowDuration();
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += Time::deltaTime;
    arrow->transform().localRotation = Nlerp(from, to, std::clamp(elapsed / duration, 0.0f, 1.0f));
    co_await NextFrame{};
    if (!arrow) co_return;
  }
  arrow->transform().localRotation = to;
}

}  // namespace kh
