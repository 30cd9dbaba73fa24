#include "game/ambient/floor_clean_surface.h"

#include <glm/geometric.hpp>

#include "platform/core/game_object.h"
#include "platform/render/mesh.h"

namespace kh {

void FloorCleanSurface::OnEnable() {
  if (!started_) StartGame();
}

void FloorCleanSurface::StartGame() {
  auto* filter = gameObject()->GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return;
  if (mesh != filter->mesh) {
    // Painting writes the colours: never into a mesh another object may share.
    mesh = std::make_shared<Mesh>(*filter->mesh);
    filter->mesh = mesh;
  }
  vertices = mesh->positions;
  colors.assign(vertices.size(), kDirty);
  clean = 0.0f;
  started_ = true;
  UpdateMesh();
}

void FloorCleanSurface::ColorVertices(glm::vec3 position) {
  if (vertices.empty()) return;
  const glm::mat4& m = transform().localToWorldMatrix();
  bool changed = false;
  size_t count = 0;
  for (size_t i = 0; i < vertices.size(); ++i) {
    glm::vec3 world(m * glm::vec4(vertices[i], 1.0f));
    if (glm::distance(world, position) < cleaningRadius && colors[i] != kClean) {
      colors[i] = kClean;
      changed = true;
    }
    if (colors[i].g > 0.8f) ++count;
  }
  clean = float(count) / float(vertices.size());
  if (clean >= minClean && count < vertices.size()) {
    AutoClear();
    return;
  }
  // A step over floor already clean changes nothing: the mesh (and the picture) stay as they
  // are, so a robot going over its own track costs no upload and no redraw of the floor.
  if (changed) UpdateMesh();
}

void FloorCleanSurface::AutoClear() {
  colors.assign(vertices.size(), kClean);
  if (!vertices.empty()) clean = 1.0f;
  UpdateMesh();
}

void FloorCleanSurface::UpdateMesh() {
  if (!mesh) return;
  mesh->colors = colors;
  mesh->MarkChanged();
}

}  // namespace kh
