/*
 * Each frame advances the phase, turns it into a sine angle and, past the step threshold, rebuilds
 * the rotation from the rest pose, so rounding errors don't add up.
 */
#include "game/ambient/curtain_sway.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace kh {

float CurtainSway::CurrentAngle() const {
  constexpr float kTwoPi = 6.28318531f;
  if (swayPeriod <= 0.0f) return 0.0f;
  // With the defaults, phase 1 gives 8 degrees and phase 3 gives -8.
  return swayAngle * std::sin(kTwoPi * phase / swayPeriod);
}

void CurtainSway::Start() { rest_ = transform().localRotation; }

void CurtainSway::Update() {
  if (swayPeriod <= 0.0f) return;
  phase = std::fmod(phase + Time::deltaTime, swayPeriod);
  float angle = CurrentAngle();
  if (std::abs(angle - shownAngle) < angleStep) return;
  shownAngle = angle;
  transform().localRotation = rest_ * glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0));
}

}  // namespace kh
