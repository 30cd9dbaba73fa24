/*
 * Fits a fixed-size rectangle into its parent by one uniform scale. It runs at Start and again in
 * each late update, so a resized parent is followed without any event.
 */
#include "game/home/portrait_fit.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace kh {

void PortraitFit::Fit() {
  auto* rect = gameObject()->GetComponent<RectTransform>();
  Transform* parent = transform().parent();
  auto* parentRect = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!rect || !parentRect) return;
  const glm::vec2 room = parentRect->size();
  if (room.x <= 0.0f || room.y <= 0.0f) return;
  // A 1600 by 900 parent gives min(1, 1.48, 0.469), so the page shows about 506 wide and 900 high.
  const float scale = std::min({1.0f, room.x / referenceSize.x, room.y / referenceSize.y});
  if (rect->sizeDelta() != referenceSize) rect->SetSizeDelta(referenceSize);
  if (transform().localScale.x != scale) transform().localScale = {scale, scale, 1.0f};
}

}  // namespace kh
