// Ready-made effects that run over frames: a sprite fade, a move and a scale with an overshooting
// ease. The caller starts the returned routine on a component of its choice; each ends by writing
// its exact final value.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace kh {

class GameObject;
class SpriteRenderer;
class Transform;

class CoroutineUtils : public Component {
 public:
  static inline CoroutineUtils* Instance = nullptr;

  // Alpha from its value at the first step to targetAlpha, linearly; the colour stays.
  static Routine FadeSpriteAlpha(Handle<SpriteRenderer> spriteRenderer, float targetAlpha,
                                 float duration);
  // World position from where the object is at the first step to targetPos, with EaseOutBack.
  static Routine MoveToPosition(Handle<GameObject> object, glm::vec3 targetPos, float duration);
  // Local scale from fromScale (not the current scale) to toScale, with EaseOutBack.
  static Routine ScaleOverTime(Handle<GameObject> object, glm::vec3 fromScale, glm::vec3 toScale,
                               float duration);
  // Back-out curve with overshoot 1.70158: passes 1 before the end, exactly 1 at t = 1.
  static float EaseOutBack(float t);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace kh
