/*
 * Builds and edits triangle meshes on the CPU and works out the boxes they and sprites fill in the
 * world. Edits made through assignment, RecalculateNormals or Append finish with MarkChanged,
 * whose version number also tells the box cache that it is stale. A renderer's world box starts
 * from a local box, which is carried through the object's matrix corner by corner.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/game_object.h"
#include "platform/render/texture.h"

namespace kh {

// A copy shares no GPU buffers with its original: it uploads its own on first draw.
Mesh::Mesh(const Mesh& o)
    : name(o.name), positions(o.positions), normals(o.normals), colors(o.colors), uvs(o.uvs),
      indices(o.indices) {}

// The GPU handles stay with this mesh and are not taken from the source; the raised version shows
// that their contents are out of date.
Mesh& Mesh::operator=(const Mesh& o) {
  if (this == &o) return *this;
  name = o.name;
  positions = o.positions;
  normals = o.normals;
  colors = o.colors;
  uvs = o.uvs;
  indices = o.indices;
  MarkChanged();
  return *this;
}

Mesh::~Mesh() {
  if (gpuVao && releaseGpu) releaseGpu(*this);
}

// The key pairs the version with the vertex count and data pointer, so added or replaced vertices
// are noticed even without MarkChanged. Moving a vertex in place changes neither, so it needs
// MarkChanged. An empty mesh gives a zero box at the origin.
Bounds Mesh::bounds() const {
  if (positions.empty()) return {};
  BoundsKey key{version_, positions.size(), positions.data()};
  if (key == boundsKey_) return bounds_;
  glm::vec3 mn(std::numeric_limits<float>::max()), mx(-std::numeric_limits<float>::max());
  for (const glm::vec3& p : positions) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  bounds_ = Bounds::FromMinMax(mn, mx);
  boundsKey_ = key;
  return bounds_;
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), glm::vec3(0.0f));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    glm::vec3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
    // The cross product's length is twice the triangle's area, so legs of 2 and 2 weigh 4 against
    // 1 for legs of 1 and 1.
    glm::vec3 n = glm::cross(b - a, c - a);  // area weighted
    for (int k = 0; k < 3; ++k) normals[indices[i + size_t(k)]] += n;
  }
  for (glm::vec3& n : normals) {
    float len = glm::length(n);
    // Vertices with no triangle, or only flat ones, point up instead of dividing by zero.
    n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
  }
  MarkChanged();
}

void Mesh::Append(const Mesh& other, const glm::mat4& m, const glm::vec4* tint) {
  auto base = std::uint32_t(positions.size());
  // The inverse transpose keeps normals perpendicular under uneven scaling; the matrix must be
  // invertible.
  glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
  bool hadColors = !colors.empty() || !other.colors.empty() || tint;
  // Earlier vertices are padded with white so colours stay aligned with positions.
  if (hadColors && colors.size() < positions.size()) colors.resize(positions.size(), glm::vec4(1.0f));
  for (size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(glm::vec3(m * glm::vec4(other.positions[i], 1.0f)));
    normals.push_back(i < other.normals.size() ? glm::normalize(nm * other.normals[i]) : glm::vec3(0, 1, 0));
    if (hadColors) {
      glm::vec4 c = i < other.colors.size() ? other.colors[i] : glm::vec4(1.0f);
      colors.push_back(tint ? c * *tint : c);
    }
    uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
  }
  // With 4 vertices already here, the other mesh's index 2 becomes 6.
  for (std::uint32_t idx : other.indices) indices.push_back(base + idx);
  MarkChanged();
}

float Material::GetFloat(const std::string& n, float fallback) const {
  auto it = floats.find(n);
  return it == floats.end() ? fallback : it->second;
}

glm::vec4 Material::GetVector(const std::string& n, glm::vec4 fallback) const {
  auto it = vectors.find(n);
  return it == vectors.end() ? fallback : it->second;
}

namespace {
// All eight corners are needed because rotation can make any of them the extreme one; a square
// turned 45 degrees gets a box about 1.41 times as wide.
Bounds TransformBounds(const Bounds& local, const glm::mat4& m) {
  glm::vec3 mn(std::numeric_limits<float>::max()), mx(-std::numeric_limits<float>::max());
  for (int i = 0; i < 8; ++i) {
    glm::vec3 c = local.Corner(i);
    glm::vec3 w = glm::vec3(m * glm::vec4(c, 1.0f));
    mn = glm::min(mn, w);
    mx = glm::max(mx, w);
  }
  return Bounds::FromMinMax(mn, mx);
}
}  // namespace

Bounds MeshRenderer::bounds() const {
  auto* f = gameObject()->GetComponent<MeshFilter>();
  glm::mat4 m = gameObject()->transform().localToWorldMatrix();
  if (!f || !f->mesh) return {glm::vec3(m[3]), glm::vec3(0.0f)};
  return TransformBounds(f->mesh->bounds(), m);
}

Bounds SpriteRenderer::bounds() const {
  glm::mat4 m = gameObject()->transform().localToWorldMatrix();
  if (!sprite) return {glm::vec3(m[3]), glm::vec3(0.0f)};
  glm::vec2 size = sprite->size() / sprite->pixelsPerUnit;
  // Shifts from pivot to centre: 200 by 100 pixels at 100 per unit is 2 by 1, so pivot (0, 0)
  // gives (1, 0.5).
  glm::vec2 offset = (glm::vec2(0.5f) - sprite->pivot) * size;
  return TransformBounds({glm::vec3(offset, 0.0f), glm::vec3(size * 0.5f, 0.0f)}, m);
}

}  // namespace kh
