// A dirty floor whose cleanliness lives in its mesh's vertex colours: (1, 0, 0, 1) dirty,
// (0, 1, 0, 1) clean. Robots paint it clean where they pass; once the clean share reaches
// minClean the rest is cleaned at once. Its material draws the red channel as grime.
//
// The mesh is the component's own copy (a mesh from the shared model cache may stand in other
// rooms too), and the cleaning is kept for the level's life: the floor turns dirty when it is
// first enabled, not each time its object comes back after being hidden.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/physics/ray.h"

namespace kh {

class Mesh;

class FloorCleanSurface : public Component {
 public:
  static constexpr glm::vec4 kDirty{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 kClean{0.0f, 1.0f, 0.0f, 1.0f};

  float cleaningRadius = 0.15f;  // world units
  float clean = 0.0f;            // share of clean vertices after the last painting step
  float minClean = 1.0f;
  std::vector<glm::vec3> vertices;  // local space
  std::vector<glm::vec4> colors;
  std::shared_ptr<Mesh> mesh;

  // Everything dirty again.
  void StartGame();
  // One painting step at a world point.
  void ColorVertices(glm::vec3 position);
  void AutoClear();
  void UpdateMesh();
  // The same for a change that lay within `region` (local space), so the picture of the floor
  // need only be drawn again there.
  void UpdateMesh(const Bounds& region);

 protected:
  void OnEnable() override;

 private:
  bool started_ = false;
  float cellSize_ = 0.0f;  // local units between neighbouring vertices
};

}  // namespace kh
