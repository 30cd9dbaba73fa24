/*
 * Keeps the ageing points of a ribbon and works out its colour and width from their age. Simulate
 * drops expired points before it tests the distance, so a new point is measured only against one
 * still alive.
 */
#include "platform/fx/trail_renderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace kh {

namespace {
// A lifetime of zero or less counts as fully aged, which avoids the division.
float Share(float age, float time) {
  return time > 0.0f ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

glm::vec4 TrailRenderer::ColorAt(float age) const {
  return startColor + (endColor - startColor) * Share(age, time);
}

float TrailRenderer::WidthAt(float age) const {
  return startWidth + (endWidth - startWidth) * Share(age, time);
}

void TrailRenderer::Simulate(float dt) {
  for (Point& p : points_) p.age += std::max(0.0f, dt);
  points_.erase(std::remove_if(points_.begin(), points_.end(),
                               [this](const Point& p) { return p.age >= time; }),
                points_.end());
  // With emitting off, the points already dropped still age and vanish.
  if (!emitting || time <= 0.0f) return;
  glm::vec3 here = transform().position();
  if (points_.empty() || glm::distance(points_.back().position, here) > minVertexDistance)
    points_.push_back({here, 0.0f});
}

void TrailRenderer::OnEnable() { points_.clear(); }

void TrailRenderer::LateUpdate() { Simulate(Time::deltaTime); }

}  // namespace kh
