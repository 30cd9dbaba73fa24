// Triangle meshes with normals and vertex colours, materials with named properties, and the
// components that put them in the scene.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/physics/ray.h"

namespace kh {

class Texture2D;

class Mesh {
 public:
  Mesh() = default;
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  ~Mesh();
  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec4> colors;  // linear RGBA per vertex; white when empty
  std::vector<glm::vec2> uvs;
  std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside

  // Local-space box around the vertices; kept until the mesh changes (MarkChanged, or vertices
  // added or replaced).
  Bounds bounds() const;
  void RecalculateNormals();
  // Appends another mesh, transformed, so furniture can be merged into one draw.
  void Append(const Mesh& other, const glm::mat4& transform, const glm::vec4* tint = nullptr);
  void MarkChanged() { ++version_; }
  // A change that touched only `localRegion` (a box in the mesh's own space): a renderer that
  // kept the last picture may draw just that part of it again.
  void MarkChanged(const Bounds& localRegion) {
    ++version_;
    changedRegion_ = localRegion;
    regionVersion_ = version_;
  }
  // Where the latest change lay, when the latest change said so.
  const Bounds* changedRegion() const { return regionVersion_ == version_ ? &changedRegion_ : nullptr; }
  std::uint64_t version() const { return version_; }
  mutable std::uint32_t gpuVao = 0, gpuVbo = 0, gpuIbo = 0;
  mutable std::uint64_t gpuVersion = 0;
  // Set by the renderer on upload: every triangle's winding agrees with its normals, so its
  // back faces may be skipped.
  mutable bool gpuCullable = false;
  // Which renderer (GL context) the handles above belong to; others treat them as absent.
  mutable std::uint64_t gpuOwner = 0;
  // Set by the renderer: frees the GPU buffers of a mesh that goes away.
  static inline void (*releaseGpu)(const Mesh&) = nullptr;

 private:
  std::uint64_t version_ = 1;
  Bounds changedRegion_;
  std::uint64_t regionVersion_ = 0;
  struct BoundsKey {
    std::uint64_t version = 0;
    size_t count = 0;
    const void* data = nullptr;
    bool operator==(const BoundsKey&) const = default;
  };
  mutable BoundsKey boundsKey_;
  mutable Bounds bounds_;
};

// A shader by name and its named properties ("_Color", "_Center", "_Radius", "_Softness", ...).
// Shaders known to the renderer: "lit" (vertex colours × _Color, key light, soft shadow and
// ambient), "unlit", "floor_dirt" (grime whose cover is the vertex colour's red channel, in
// _Color's colour, broken up by noise; for a blended mesh just above a floor), "ui" (UI images), and the darkening overlay with a soft circular hole,
// "spotlight" or any name containing "CircleHoleOverlay": _Color outside the hole (its alpha the
// darkness, times the image's colour), clear within _Radius of _Center, fading in across
// _Softness, all in the overlay's canvas units with (0, 0) at its centre. A name that also
// contains "Normalized", or _CenterNormalized = 1, reads _Center as 0..1 across the overlay.
class Material {
 public:
  explicit Material(std::string shaderName = "lit") : shader(std::move(shaderName)) {}
  std::string shader;
  std::map<std::string, float> floats;
  std::map<std::string, glm::vec4> vectors;  // colours live here too
  std::shared_ptr<Texture2D> texture;
  int renderQueue = 2000;  // 3000 and above draw after opaque objects, blended
  bool twoSided = false;   // draw back faces too (open shells, single quads seen from both sides)

  void SetFloat(const std::string& n, float v) { floats[n] = v; }
  void SetVector(const std::string& n, glm::vec4 v) { vectors[n] = v; }
  void SetColor(const std::string& n, glm::vec4 v) { vectors[n] = v; }
  float GetFloat(const std::string& n, float fallback = 0.0f) const;
  glm::vec4 GetVector(const std::string& n, glm::vec4 fallback = glm::vec4(0.0f)) const;
  glm::vec4 GetColor(const std::string& n) const { return GetVector(n, glm::vec4(1.0f)); }
  bool HasProperty(const std::string& n) const { return floats.count(n) || vectors.count(n); }
  glm::vec4 color() const { return GetColor("_Color"); }
  void SetColor(glm::vec4 c) { SetColor("_Color", c); }
};

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
};

class Renderer : public Component {
 public:
  std::shared_ptr<Material> material;
  bool castShadows = true;
  // While set, the shadow stays as it was last drawn however the renderer moves: a breathing
  // pulse would otherwise have the whole room's shadows, and the whole picture, drawn again every
  // frame, where without it only the pixels round the pulse are.
  bool steadyShadow = false;
  virtual Bounds bounds() const = 0;  // world space
};

class MeshRenderer : public Renderer {
 public:
  Bounds bounds() const override;
};

// A textured quad in the scene (world units from the sprite's pixelsPerUnit), facing the camera
// that looks down on the room: it lies in the object's local x-y plane.
class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<class Sprite> sprite;
  glm::vec4 color{1.0f};
  int sortingOrder = 0;
  Bounds bounds() const override;
};

}  // namespace kh
