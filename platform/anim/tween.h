// Value tweens: a scale tween, a canvas-group fade and an integer count, each with a start delay,
// an easing (out-quad unless set) and completion or update callbacks. Tweens run in the frame
// loop until done; a tween whose target is destroyed ends quietly.
//
// Timing: the TweenSystem ticks every tween once per frame after LateUpdate with that frame's
// time, so a tween started during a frame already advances by that frame's time. The start value
// of a scale or fade is read when its delay has passed, not when it is created.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>

#include "platform/core/handle.h"

namespace kh {

class Transform;
class CanvasGroup;
class GameObject;

enum class Ease {
  Linear,
  OutQuad,
  InOutQuad,
  OutCubic,
  InOutCubic,
  OutBack,
  InQuad,
  InCubic,
  SmoothStep
};
float ApplyEase(Ease ease, float t);

// Declared outside Tween so it can serve as a defaulted argument of Tween's own functions.
struct TweenOptions {
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;  // run on real time (ignores Time::timeScale)
  std::function<void()> onComplete;
  // Optional: the tween ends quietly once this object is destroyed. A value tween has no target
  // of its own, so without an owner it ends quietly when the scene it started in is reloaded.
  Handle<GameObject> owner;
};

class Tween {
 public:
  using Id = std::uint64_t;
  using Options = TweenOptions;

  // Each returns the tween's id (0 when the target is missing: nothing runs, nothing completes).
  static Id Scale(Transform* target, glm::vec3 to, float duration, Options options = {});
  static Id Fade(CanvasGroup* target, float to, float duration, Options options = {});
  static Id Value(int from, int to, float duration, std::function<void(int)> onUpdate,
                  Options options = {});
  // Ends a tween where it stands; its onComplete is not called.
  static void Cancel(Id id);
  static void CancelAll();
  // True from the call that started it until it completes, is cancelled or loses its target.
  static bool IsTweening(Id id);
  // Advances every tween (the engine calls it once per frame after LateUpdate).
  static void Tick(float scaledDt, float unscaledDt);
  static int Count();
};

}  // namespace kh
