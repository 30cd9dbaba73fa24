// A ribbon left behind a moving object: points are dropped as it moves and fade out over `time`.
// Each LateUpdate ages the points, drops those older than `time`, and adds the object's world
// position when it has moved more than minVertexDistance from the newest point. The renderer
// draws the points (oldest first) and the object's current position as the head.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/core/component.h"

namespace kh {

class TrailRenderer : public Component {
 public:
  float time = 0.5f;  // seconds a point lives
  float startWidth = 0.2f, endWidth = 0.0f;
  glm::vec4 startColor{1.0f}, endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float minVertexDistance = 0.05f;
  bool emitting = true;

  struct Point {
    glm::vec3 position;
    float age;
  };
  const std::vector<Point>& points() const { return points_; }
  void Clear() { points_.clear(); }
  int positionCount() const { return int(points_.size()); }
  // Colour and width of the ribbon at a point of the given age (0 new, `time` oldest).
  glm::vec4 ColorAt(float age) const;
  float WidthAt(float age) const;
  // Advances by dt seconds (LateUpdate calls it with the scaled frame time).
  void Simulate(float dt);

 protected:
  // A trail switched on starts afresh where its object stands, so it never draws a streak from
  // where it was switched off.
  void OnEnable() override;
  void LateUpdate() override;

 private:
  std::vector<Point> points_;
};

}  // namespace kh
