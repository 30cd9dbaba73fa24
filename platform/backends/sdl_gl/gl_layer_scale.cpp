// The kept 3D picture scaled while the camera moves. A pinch or a wheel zoom changes the view
// every frame, and so does a pan over a room whose fan or curtain never rests; drawing the whole
// room again for each of those frames costs a software rasteriser more than anything else the
// game does. Instead the frame is the kept picture, scaled and shifted to where the camera is
// now: one textured quad. Things that move on their own stand still on it until the camera
// does; then the room is drawn again sharp at full size (and antialiased band by band).
//
// Zooming out, the view soon reaches past what the kept picture holds: a picture a quarter wider
// than the view is then drawn, at the smaller size of pictures in motion, into the layer's
// corner, and the next frames of the zoom are scaled from it.
#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/backends/sdl_gl/gl_renderer.h"
#include "platform/backends/sdl_gl/gl_renderer_internal.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace kh {
namespace {

// How much wider than the view a picture drawn for a zoom out is, each way.
constexpr float kWiden = 1.25f;
// Its size against the screen's, at least (a wider picture at the motion size alone would be
// blurred from its first frame).
constexpr float kWideSize = 0.85f;
// Frame pixels a pixel of the kept picture may be stretched over, zooming in, before the room is
// drawn again sharp: past that the picture turns visibly soft and blocky.
constexpr float kMostMagnified = 1.6f;

bool Orthographic(const glm::mat4& m) {
  return std::abs(m[0][3]) < 1e-6f && std::abs(m[1][3]) < 1e-6f && std::abs(m[2][3]) < 1e-6f &&
         std::abs(m[3][3] - 1.0f) < 1e-6f;
}

// Row `r` of a view-projection over the world's x, y and z (glm is column-major).
glm::vec3 Row(const glm::mat4& m, int r) { return {m[0][r], m[1][r], m[2][r]}; }

}  // namespace

bool GlRenderer::PlanScaled(const DrawList& list, const FrameTargets& t, ScaledPlan* plan) {
  if (!scaleInMotion || !t.layerTexture || !layer_.valid || !layer_.scrollable) return false;
  if (list.cameras.size() != 1 || list.cameras[0] != layer_.camera) return false;
  const Camera& cam = *list.cameras[0];
  if (cam.targetTexture || !cam.orthographic || !cam.clearColor) return false;
  const glm::mat4 vp = cam.viewProjection();
  // A camera that holds still has its movers patched or the room redrawn, never frozen.
  if (vp == shownViewProjection_) return false;
  if (!OnlySmallMoversChanged(list, t.width, t.height)) return false;
  // The zoom has held for two frames at another than the picture's while the camera goes on
  // moving: a flight across the room after a zoom. The room is drawn again sharp at full size,
  // and the frames after slide it as a pan does. (Not for a picture scaled at the zoom it was
  // drawn at, a pan that could not slide: drawn again, it would be scaled again the frame after.)
  if (layer_.scaled && cam.projectionMatrix() == shownProjection_ && projectionHeld_ >= 1 &&
      cam.projectionMatrix() != layer_.anchorProjection) {
    sharpen_ = true;
    return false;
  }

  // The layer's picture and the view now must map the world onto the screen alike but for a
  // scale and a shift on each axis: a zoom and a pan, no turn, no tilt, the same depth cut.
  const glm::mat4& src = layer_.anchorViewProjection;
  if (!Orthographic(src) || !Orthographic(vp)) return false;
  glm::vec2 scale(1.0f), shift(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    glm::vec3 a = Row(src, axis), b = Row(vp, axis);
    float bb = glm::dot(b, b);
    if (bb < 1e-20f) return false;
    float k = glm::dot(a, b) / bb;
    if (!std::isfinite(k) || k <= 0.0f || glm::length(a - k * b) > 1e-4f * glm::length(a)) return false;
    scale[axis] = k;
    shift[axis] = src[3][axis] - k * vp[3][axis];
  }
  glm::vec4 depthWas(Row(src, 2), src[3][2]), depthNow(Row(vp, 2), vp[3][2]);
  if (glm::length(depthWas - depthNow) > 1e-4f * (glm::length(depthNow) + 1.0f)) return false;

  // Where the frame's corners fall in the layer's pixels, and whether the layer holds them.
  const glm::vec2 size(float(t.width), float(t.height));
  const bool corner = layer_.cornerWidth > 0;
  const glm::vec2 picture = corner ? glm::vec2(float(layer_.cornerWidth), float(layer_.cornerHeight)) : size;
  const glm::vec2 origin = corner ? glm::vec2(0.0f) : glm::vec2(float(layer_.viewX), float(layer_.viewY));
  const glm::vec2 ndc[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  glm::vec2 at[4];
  for (int i = 0; i < 4; ++i) at[i] = (scale * ndc[i] + shift) * 0.5f * picture + 0.5f * picture;
  if (!corner && std::abs(scale.x - 1.0f) < 1e-5f && std::abs(scale.y - 1.0f) < 1e-5f) {
    // A pan alone: on whole pixels, so the picture is copied as it is, not resampled.
    glm::vec2 snapped = glm::round(at[0]);
    for (int i = 0; i < 4; ++i) at[i] += snapped - at[0];
  }
  // Zoomed far in, the kept picture is too coarse: the room is drawn again, at full size.
  const float magnified = std::max(size.x / (picture.x * scale.x), size.y / (picture.y * scale.y));
  if (magnified > kMostMagnified) {
    sharpen_ = true;
    return false;
  }
  const float slack = 0.01f;
  plan->widen = false;
  for (const glm::vec2& p : at)
    if (p.x < origin.x - slack || p.y < origin.y - slack || p.x > origin.x + picture.x + slack ||
        p.y > origin.y + picture.y + slack)
      plan->widen = true;
  for (int i = 0; i < 4; ++i) plan->uv[i] = at[i] / size;
  return true;
}

void GlRenderer::ScaleLayer(const DrawList& list, const FrameTargets& t, const ScaledPlan& plan) {
  glm::vec2 uv[4] = {plan.uv[0], plan.uv[1], plan.uv[2], plan.uv[3]};
  if (plan.widen) {
    Camera& cam = *list.cameras[0];
    int cw = std::min(std::max(t.motionWidth, int(float(t.width) * kWideSize + 0.5f)), t.width);
    int ch = std::min(std::max(t.motionHeight, int(float(t.height) * kWideSize + 0.5f)), t.height);
    glm::mat4 wide = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f / kWiden, 1.0f / kWiden, 1.0f)) * cam.viewProjection();
    glBindFramebuffer(GL_FRAMEBUFFER, t.layerFbo);
    glViewport(0, 0, cw, ch);
    DrawCameraView(cam, list, wide);
    Anchor(cam);
    layer_.anchorViewProjection = wide;
    layer_.cornerWidth = cw;
    layer_.cornerHeight = ch;
    layer_.valid = layer_.scrollable = true;
    ++layer_.version;
    RecordDrawn(list, t.width, t.height);
    const glm::vec2 size{float(t.width), float(t.height)}, picture{float(cw), float(ch)};
    const glm::vec2 ndc[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) uv[i] = (ndc[i] / kWiden * 0.5f + 0.5f) * picture / size;
  }
  layer_.scaled = true;
  layer_.fullSize = false;  // once the camera rests, drawn again at full size
  SweepAllAgain(false);

  glBindFramebuffer(GL_FRAMEBUFFER, t.frameFbo);
  glViewport(0, 0, t.width, t.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  ui_.Use();
  ui_.Set("uViewProjection", glm::mat4(1.0f));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, t.layerTexture);
  // Not under the UI's opaque cover: the whole UI is drawn over this frame, and the cover
  // paints every pixel of its box.
  if (uiDamage_.collectedFrame != frame_) CollectUi(list, t.width, t.height);
  const std::array<glm::ivec4, 4> pieces = AroundHole(glm::ivec4(0, 0, t.width, t.height), uiDamage_.cover);
  const glm::vec2 size(float(t.width), float(t.height));
  // A pixel of the frame in the layer's texture: the corners' coordinates interpolated.
  auto at = [&](float x, float y) {
    float a = x / size.x, b = y / size.y;
    return (uv[0] * (1.0f - a) + uv[1] * a) * (1.0f - b) + (uv[3] * (1.0f - a) + uv[2] * a) * b;
  };
  auto ndc = [&](float x, float y) { return glm::vec3(x / size.x * 2.0f - 1.0f, y / size.y * 2.0f - 1.0f, 0.0f); };
  const glm::vec4 white(1.0f);
  std::vector<UiVertex> v;
  for (const glm::ivec4& r : pieces) {
    if (Empty(r)) continue;
    const float x0 = float(r.x), y0 = float(r.y), x1 = float(r.z), y1 = float(r.w);
    const UiVertex a{ndc(x0, y0), at(x0, y0), white}, b{ndc(x1, y0), at(x1, y0), white};
    const UiVertex e{ndc(x1, y1), at(x1, y1), white}, d{ndc(x0, y1), at(x0, y1), white};
    v.insert(v.end(), {a, b, e, a, e, d});
  }
  if (!v.empty()) batch_->DrawImmediate(v.data(), v.size());
  glBindTexture(GL_TEXTURE_2D, 0);
  frameHoldsLayer_ = true;
}

}  // namespace kh
