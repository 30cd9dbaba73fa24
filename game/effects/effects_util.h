// A position shake any component can run: the target glides between random points of an
// ellipse of radii `strength` in the X-Y plane and ends exactly where it started.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace kh {

class Component;
class GameObject;
class Transform;

class EffectsUtil {
 public:
  // vibrato: how many new offsets over the duration. Skipped for a duration of 0 or less or a
  // missing target or runner; a zero strength becomes (0.2, 0.2), a vibrato below 1 becomes 1.
  static Coroutine ShakeTransformPosition(Component* runner, Transform* target, float duration,
                                          glm::vec2 strength, int vibrato, bool fadeOut,
                                          bool local);
  static glm::vec3 GetRandomOffset(glm::vec2 strength, float amplitude);

 private:
  static Routine Shake(Handle<GameObject> target, float duration, glm::vec2 strength, int vibrato,
                       bool fadeOut, bool local);
};

}  // namespace kh
