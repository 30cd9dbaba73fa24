// A ribbon left behind a moving object: points are dropped as it moves and fade out over `time`.
#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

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

 protected:
  void LateUpdate() override;

 private:
  std::vector<Point> points_;
};

}  // namespace kh
