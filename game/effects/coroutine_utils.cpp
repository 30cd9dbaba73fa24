/*
 * Animates alpha, position and scale as coroutines that advance once per frame. Each loop checks
 * its handle, writes the exact target and ends once the time is up, or else adds the frame time,
 * writes a blended value and waits.
 */
#include "game/effects/coroutine_utils.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/mesh.h"

namespace kh {

void CoroutineUtils::Awake() { Instance = this; }

void CoroutineUtils::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Runs from 0 at t = 0 to 1 at t = 1 but passes the target on the way: t = 0.5 gives u = -0.5 and
// about 1.088.
float CoroutineUtils::EaseOutBack(float t) {
  const float c1 = 1.70158f, c3 = c1 + 1.0f;
  float u = t - 1.0f;
  return 1.0f + c3 * u * u * u + c1 * u * u;
}

Routine CoroutineUtils::FadeSpriteAlpha(Handle<SpriteRenderer> spriteRenderer, float targetAlpha,
                                        float duration) {
  if (!spriteRenderer) co_return;
  float startAlpha = spriteRenderer->color.a;
  float elapsed = 0.0f;
  for (;;) {
    // Checked again after each wait, since the renderer may be destroyed between frames.
    if (!spriteRenderer) co_return;
    // Tested before the division, so a zero duration jumps straight to the target.
    if (elapsed >= duration) {
      spriteRenderer->color.a = targetAlpha;
      co_return;
    }
    elapsed += Time::deltaTime;
    float k = std::clamp(elapsed / duration, 0.0f, 1.0f);
    spriteRenderer->color.a = startAlpha + (targetAlpha - startAlpha) * k;
    co_await NextFrame{};
  }
}

Routine CoroutineUtils::MoveToPosition(Handle<GameObject> object, glm::vec3 targetPos,
                                       float duration) {
  if (!object) co_return;
  glm::vec3 start = object->transform().position();
  float elapsed = 0.0f;
  for (;;) {
    if (!object) co_return;
    if (elapsed >= duration) {
      object->transform().SetPosition(targetPos);
      co_return;
    }
    elapsed += Time::deltaTime;
    // Not clamped: the last frame may overshoot before the exact end is written.
    object->transform().SetPosition(start + (targetPos - start) * EaseOutBack(elapsed / duration));
    co_await NextFrame{};
  }
}

// The starting scale comes from the caller, so the object's current scale is overwritten on the
// first step.
Routine CoroutineUtils::ScaleOverTime(Handle<GameObject> object, glm::vec3 fromScale,
                                      glm::vec3 toScale, float duration) {
  float elapsed = 0.0f;
  for (;;) {
    if (!object) co_return;
    if (elapsed >= duration) {
      object->transform().localScale = toScale;
      co_return;
    }
    elapsed += Time::deltaTime;
    object->transform().localScale = fromScale + (toScale - fromScale) * EaseOutBack(elapsed / duration);
    co_await NextFrame{};
  }
}

}  // namespace kh
