// Value tweens: a scale tween, a canvas-group fade and an integer count, each with a start delay,
// an easing (out-quad unless set) and completion or update callbacks. Tweens run in the frame
// loop until done; a tween whose target is destroyed ends quietly.
#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

namespace kh {

class Transform;
class CanvasGroup;

enum class Ease { Linear, OutQuad, InOutQuad, OutCubic, InOutCubic, OutBack };
float ApplyEase(Ease ease, float t);

// Declared outside Tween so it can serve as a defaulted argument of Tween's own functions.
struct TweenOptions {
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;  // run on real time (ignores Time::timeScale)
  std::function<void()> onComplete;
};

class Tween {
 public:
  using Id = std::uint64_t;
  using Options = TweenOptions;

  static Id Scale(Transform* target, glm::vec3 to, float duration, Options options = {});
  static Id Fade(CanvasGroup* target, float to, float duration, Options options = {});
  static Id Value(int from, int to, float duration, std::function<void(int)> onUpdate, Options options = {});
  static void Cancel(Id id);
  static void CancelAll();
  static bool IsTweening(Id id);
  // Advances every tween (the engine calls it once per frame after LateUpdate).
  static void Tick(float scaledDt, float unscaledDt);
  static int Count();
};

}  // namespace kh
