// Pieces of the renderer shared between its 3D and UI halves.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/backends/sdl_gl/gl_renderer.h"
#include "platform/render/mesh.h"
#include "platform/ui/font.h"

namespace kh {

// FNV-1a over the bytes of what a frame shows: the signatures that tell a kept picture from one
// that must be drawn again.
struct FrameHasher {
  std::uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& v) { Bytes(&v, sizeof v); }
  void Add(const std::string& s) { Bytes(s.data(), s.size()); }
};

// What of `area` lies outside `hole` (boxes x0, y0, x1, y1, in whole pixels or not): the rows
// above it and below it, then the columns left and right of it; pieces may be empty. A hole that
// misses the area leaves it whole (the first).
template <class Box>
std::array<Box, 4> AroundHole(const Box& area, const Box& hole) {
  const auto x0 = std::max(area.x, hole.x), y0 = std::max(area.y, hole.y);
  const auto x1 = std::min(area.z, hole.z), y1 = std::min(area.w, hole.w);
  if (x1 <= x0 || y1 <= y0) return {area, Box(0), Box(0), Box(0)};
  return {Box(area.x, y1, area.z, area.w), Box(area.x, area.y, area.z, y0), Box(area.x, y0, x0, y1),
          Box(x1, y0, area.z, y1)};
}

// Whether a mesh throws its depths into the shadow map: lit and opaque, shadows on.
inline bool CastsShadow(const MeshRenderer& r) {
  return r.castShadows && (!r.material || (r.material->shader == "lit" && r.material->renderQueue < 3000));
}

// Rows of a picture cut into bands to antialias, one band a frame: none taller than `most`
// rows and, where rows cost more than others (more is drawn over them), fewer of them, so that
// no band costs much more than an even share of `count` bands. The first row of each band, then
// the number of rows.
inline std::vector<int> PlanBands(const std::vector<double>& rowCost, int most, int count) {
  double total = 0.0;
  for (double c : rowCost) total += c;
  const double share = total / double(std::max(count, 1)) * (1.0 + 1e-9);
  std::vector<int> starts{0};
  double cost = 0.0;
  int rows = 0;
  for (int y = 0; y < int(rowCost.size()); ++y) {
    if (rows > 0 && (rows >= most || cost + rowCost[size_t(y)] > share)) {
      starts.push_back(y);
      cost = 0.0;
      rows = 0;
    }
    cost += rowCost[size_t(y)];
    ++rows;
  }
  starts.push_back(int(rowCost.size()));
  return starts;
}

inline int WrapPixel(int v, int size) {
  int m = v % size;
  return m < 0 ? m + size : m;
}
// Calls piece(gx, gy, width, height, ringX, ringY) for each part of the grid rectangle
// [x0, x1) x [y0, y1) (at most the ring's size each way) as it lies in a w x h ring: split where
// the ring wraps, at most once across and once up.
template <class F>
void ForEachRingPiece(int x0, int y0, int x1, int y1, int w, int h, F&& piece) {
  const int xs[3] = {x0, std::min(x1, x0 + (w - WrapPixel(x0, w))), x1};
  const int ys[3] = {y0, std::min(y1, y0 + (h - WrapPixel(y0, h))), y1};
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i)
      if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
        piece(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j], WrapPixel(xs[i], w), WrapPixel(ys[j], h));
}

// The pixels of a width x height view that particles (in world or their system's own space)
// and trail points may touch through viewProjection, as the renderer draws them: quads turned
// any way, sprites as tall as they are drawn. underCanvas: particles of a canvas, sized by
// their system's scale. Everything, when a point lies behind the eye.
class ScreenBox {
 public:
  ScreenBox(const glm::mat4& viewProjection, int width, int height);
  void Add(const ParticleSystem& ps, bool underCanvas);
  void Add(const TrailRenderer& trail);
  glm::ivec4 Pixels() const;  // x0, y0, x1, y1 (ends excluded); empty: (0, 0, 0, 0)
  // The same in the few pieces the points fall in (the boxes of those in each cell of a coarse
  // grid, joined along its rows): confetti spread over the screen is drawn again where it is,
  // not over the whole box round it.
  void Pieces(std::vector<glm::ivec4>* out) const;

 private:
  bool AddPoint(glm::vec3 p, float radius, glm::vec4* rect);  // false: behind the eye
  std::vector<glm::vec4> rects_;  // each point's box (a trail's: each stretch between two)
  glm::mat4 vp_;
  int width_, height_;
  float perUnit_;  // screen pixels per world unit, the larger of the view's two scales
  glm::vec2 mn_{1e30f}, mx_{-1e30f};
  bool everything_ = false;
};

struct GlRenderer::DrawList {
  std::vector<Camera*> cameras;
  std::vector<MeshRenderer*> meshes;
  std::vector<SpriteRenderer*> sprites;
  std::vector<ParticleSystem*> particles;  // outside canvases
  std::vector<TrailRenderer*> trails;
  std::vector<Canvas*> canvases;  // root and override-sorting canvases, in scene order
};

// Collects triangles that share a texture and blend mode, and draws them in one call.
class GlRenderer::UiBatch {
 public:
  // flat and flatClip: the same as normal and clip in plain colour.
  void Init(gl::Program* flat, gl::Program* flatClip);
  void Destroy();
  // normal draws; clip draws mask shapes (dropping see-through pixels).
  void Begin(gl::Program* normal, gl::Program* clip, const glm::mat4& viewProjection);
  void SetTexture(GLuint texture);
  void SetFlat();  // vertex colours alone, no texture looked up
  void SetAdditive(bool additive);
  void SetClipping(bool clipping);
  void Add(const UiVertex* v, size_t count);
  void Quad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d);
  void Flush();
  // Draws vertices at once with whatever program and uniforms are bound (spotlight).
  void DrawImmediate(const UiVertex* v, size_t count);
  RenderStats* stats = nullptr;
  // While set, plain colour is drawn as this white texture: the plain programs are first used,
  // and so compiled, only after the first frame, which then starts sooner.
  GLuint flatStandIn = 0;

 private:
  gl::Program* normal_ = nullptr;
  gl::Program* clip_ = nullptr;
  gl::Program* flat_ = nullptr;
  gl::Program* flatClip_ = nullptr;
  glm::mat4 viewProjection_{1.0f};
  GLuint vao_ = 0, vbo_ = 0;
  GLuint texture_ = 0;
  bool plain_ = false;
  bool additive_ = false;
  bool clipping_ = false;
  std::vector<UiVertex> vertices_;
  void Upload(const UiVertex* v, size_t count);
};

struct GlRenderer::CachedLayout {
  std::string text;
  glm::vec2 box{0.0f};
  float fontSize = 0, pixelScale = 0, lineSpacing = 0;
  bool bold = false, wrap = false, rich = false;
  int alignment = 0;
  const Font* font = nullptr;
  long lastFrame = 0;
  TextLayout layout;
};

}  // namespace kh
