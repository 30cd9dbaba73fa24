/*
 * Pulses the local scale from a coroutine. Play starts PulseRoutine, which moves between baseScale
 * and its multiple and writes each frame through ApplyScale. Stop ends it, and disabling also
 * restores the base on the affected axes.
 */
#include "game/effects/scale_pulse.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/mesh.h"

namespace kh {

void ScalePulse::Reset() { baseScale = transform().localScale; }

void ScalePulse::Awake() {
  // A zero base takes the object's own scale, or 1 if that is zero too; any other base, the
  // default 1 included, is kept.
  if (glm::dot(baseScale, baseScale) < 1e-10f) {
    glm::vec3 s = transform().localScale;
    baseScale = glm::dot(s, s) < 1e-10f ? glm::vec3(1.0f) : s;
  }
  initialScale = baseScale;
}

void ScalePulse::OnDisable() {
  Stop();
  ApplyScale(baseScale);
}

void ScalePulse::Play() {
  Stop();
  pulseRoutine = StartCoroutine(PulseRoutine());
  // Must follow Stop, which clears the flag.
  SteadyShadows(true);
}

void ScalePulse::Stop() {
  if (pulseRoutine) StopCoroutine(pulseRoutine);
  pulseRoutine = {};
  SteadyShadows(false);
}

void ScalePulse::SteadyShadows(bool steady) {
  // A breath changes a shadow too little to draw the room's shadows again for it.
  for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true))
    r->steadyShadow = steady;
}

bool ScalePulse::isPlaying() const { return pulseRoutine && IsRunning(pulseRoutine); }

void ScalePulse::SetMultiplier(float multiplier) { scaleMultiplier = std::max(multiplier, 0.01f); }

void ScalePulse::SetDuration(float newDuration) { duration = std::max(newDuration, 0.01f); }

void ScalePulse::ApplyScale(const glm::vec3& scale) {
  glm::vec3& s = transform().localScale;
  if (affectX) s.x = scale.x;
  if (affectY) s.y = scale.y;
  if (affectZ) s.z = scale.z;
}

float ScalePulse::EaseInOutCubic(float t) {
  if (t < 0.0f) return 0.0f;
  if (t > 1.0f) return 1.0f;
  // The two cubic halves meet at 0.5: an input of 0.25 gives 0.0625, and 0.75 gives 0.9375.
  if (t < 0.5f) return 4.0f * t * t * t;
  float u = 2.0f - 2.0f * t;
  return 1.0f - u * u * u / 2.0f;
}

Routine ScalePulse::PulseRoutine() {
  if (startDelay > 0.0f) co_await WaitForSeconds{startDelay};
  // Read after the delay, so a base set meanwhile counts; later changes to base, multiplier or
  // duration wait for the next Play.
  initialScale = baseScale;
  glm::vec3 peak = initialScale;
  if (affectX) peak.x *= scaleMultiplier;
  if (affectY) peak.y *= scaleMultiplier;
  if (affectZ) peak.z *= scaleMultiplier;
  // Must stay above zero: each phase then enters its loop and yields at least once, where zero
  // would spin forever within one frame.
  const float half = std::max(duration * 0.5f, 0.0001f);
  for (;;) {
    for (int phase = 0; phase < 2; ++phase) {
      glm::vec3 from = phase == 0 ? initialScale : peak;
      glm::vec3 to = phase == 0 ? peak : initialScale;
      float elapsed = 0.0f;
      while (elapsed < half) {
        elapsed += Time::deltaTime;
        float k = std::clamp(EaseInOutCubic(elapsed / half), 0.0f, 1.0f);
        ApplyScale(from + (to - from) * k);
        co_await NextFrame{};
      }
    }
  }
}

}  // namespace kh
