/*
 * Shakes a position from a coroutine on the runner component. ShakeTransformPosition checks and
 * corrects the arguments, then starts Shake, which each frame blends between two offsets from
 * GetRandomOffset and adds the result to the position read at its start.
 */
#include "game/effects/effects_util.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace kh {

glm::vec3 EffectsUtil::GetRandomOffset(glm::vec2 strength, float amplitude) {
  glm::vec2 u = Random::InsideUnitCircle();
  return {strength.x * u.x * amplitude, strength.y * u.y * amplitude, 0.0f};
}

Coroutine EffectsUtil::ShakeTransformPosition(Component* runner, Transform* target, float duration,
                                              glm::vec2 strength, int vibrato, bool fadeOut,
                                              bool local) {
  if (duration <= 0.0f || !target || !runner) return {};
  if (glm::dot(strength, strength) < 1e-10f) strength = {0.2f, 0.2f};
  vibrato = std::max(vibrato, 1);
  return runner->StartCoroutine(
      Shake(Handle<GameObject>(target->gameObject()), duration, strength, vibrato, fadeOut, local));
}

Routine EffectsUtil::Shake(Handle<GameObject> target, float duration, glm::vec2 strength,
                           int vibrato, bool fadeOut, bool local) {
  if (!target) co_return;
  Transform& t = target->transform();
  const glm::vec3 base = local ? t.localPosition : t.position();
  auto place = [&](glm::vec3 p) {
    if (local)
      t.localPosition = p;
    else
      t.SetPosition(p);
  };
  // Time per offset: 0.5 seconds with a vibrato of 10 gives 0.05. The caller's minimum of 1 keeps
  // the divisor above zero.
  const float step = duration / float(vibrato);
  float elapsed = 0.0f, stepTimer = 0.0f;
  glm::vec3 current(0.0f), next = GetRandomOffset(strength, 1.0f);
  for (;;) {
    // The object may be gone after a frame's wait, and both t and place reach into it, so this
    // test comes before either is used.
    if (!target) co_return;
    if (elapsed >= duration) {
      place(base);
      co_return;
    }
    elapsed += Time::deltaTime;
    stepTimer += Time::deltaTime;
    if (stepTimer >= step) {
      current = next;
      // Carrying the remainder keeps the rhythm even; a long frame still takes only one new
      // offset.
      stepTimer -= step;
      // With fadeOut the reach shrinks linearly: 0.6 of strength at 40% of the duration.
      float amplitude = fadeOut ? 1.0f - std::min(elapsed / duration, 1.0f) : 1.0f;
      next = GetRandomOffset(strength, amplitude);
    }
    float k = std::clamp(stepTimer / step, 0.0f, 1.0f);
    place(base + current + (next - current) * k);
    co_await NextFrame{};
  }
}

}  // namespace kh
