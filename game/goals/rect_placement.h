// Puts a UI rectangle at a world point through its anchored position, so the canvas layout,
// which derives the local position from the anchored one, keeps it there.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace kh {

inline void PlaceRectAtWorld(RectTransform& rect, const glm::vec3& world) {
  Transform& t = rect.transform();
  const glm::vec3 local = t.parent() ? t.parent()->InverseTransformPoint(world) : world;
  const glm::vec3 delta = local - t.localPosition;
  rect.SetAnchoredPosition(rect.anchoredPosition() + glm::vec2(delta.x, delta.y));
  t.localPosition = local;
}

}  // namespace kh
