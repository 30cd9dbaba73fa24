#include "game/ambient/floor_clean_surface.h"

#include <algorithm>
#include <cmath>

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
  // The spacing of the vertices, taken as that of a square grid over the mesh's footprint.
  Bounds b = mesh->bounds();
  float area = std::max(b.size().x * b.size().z, 1e-6f);
  cellSize_ = std::sqrt(area / float(std::max<size_t>(vertices.size(), 1))) * 1.5f;
  clean = 0.0f;
  started_ = true;
  UpdateMesh();
}

void FloorCleanSurface::ColorVertices(glm::vec3 position) {
  if (vertices.empty()) return;
  const glm::mat4& m = transform().localToWorldMatrix();
  bool changed = false;
  size_t count = 0;
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (size_t i = 0; i < vertices.size(); ++i) {
    glm::vec3 world(m * glm::vec4(vertices[i], 1.0f));
    if (glm::distance(world, position) < cleaningRadius && colors[i] != kClean) {
      colors[i] = kClean;
      changed = true;
      lo = glm::min(lo, vertices[i]);
      hi = glm::max(hi, vertices[i]);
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
  if (!changed) return;
  // The colours blend across the triangles round a vertex: the picture changed up to one
  // grid step past the vertices that turned.
  glm::vec3 reach(cellSize_, 0.01f, cellSize_);
  UpdateMesh(Bounds::FromMinMax(lo - reach, hi + reach));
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

void FloorCleanSurface::UpdateMesh(const Bounds& region) {
  if (!mesh) return;
  mesh->colors = colors;
  mesh->MarkChanged(region);
}

}  // namespace kh
