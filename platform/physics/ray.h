// A ray and an axis-aligned box in world space.
#pragma once

#include <glm/vec3.hpp>

namespace kh {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size
  glm::vec3 size() const { return extents * 2.0f; }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  bool Contains(const glm::vec3& p) const {
    glm::vec3 a = min(), b = max();
    return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
  }
  // Corner i of 8: bit 0 picks the high x, bit 1 the high y, bit 2 the high z.
  glm::vec3 Corner(int i) const {
    return center + glm::vec3(i & 1 ? extents.x : -extents.x, i & 2 ? extents.y : -extents.y,
                              i & 4 ? extents.z : -extents.z);
  }
  void Encapsulate(const Bounds& o);
  static Bounds FromMinMax(const glm::vec3& mn, const glm::vec3& mx) {
    return {(mn + mx) * 0.5f, (mx - mn) * 0.5f};
  }
};

}  // namespace kh
