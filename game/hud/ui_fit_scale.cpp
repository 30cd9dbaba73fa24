/*
 * Shrinks an object to fit its parent rectangle, rechecking on enable and in every LateUpdate so
 * that resizes are followed.
 */
#include "game/hud/ui_fit_scale.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace kh {

float UiFitScale::ScaleFor(glm::vec2 parent, glm::vec2 design, float margin) {
  if (design.x <= 0.0f || design.y <= 0.0f) return 1.0f;
  const glm::vec2 room = parent - glm::vec2(2.0f * margin);
  if (room.x <= 0.0f || room.y <= 0.0f) return 1.0f;
  // The tighter side decides: a 540 by 1920 parent with margin 24 leaves 492 by 1872, so a 1080 by
  // 1920 design gets 492 / 1080, about 0.46.
  return std::min({1.0f, room.x / design.x, room.y / design.y});
}

void UiFitScale::OnEnable() { Fit(); }

void UiFitScale::LateUpdate() { Fit(); }

void UiFitScale::Fit() {
  auto* rect = gameObject()->GetComponent<RectTransform>();
  const RectTransform* parent = rect ? rect->parentRect() : nullptr;
  if (!parent) return;
  const float s = ScaleFor(parent->size(), designSize, margin);
  glm::vec3& scale = transform().localScale;
  if (scale.x != s || scale.y != s) scale = {s, s, 1.0f};
}

}  // namespace kh
