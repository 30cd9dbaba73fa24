// The GL ES 3 scene renderer of the window back end. Per frame: a shadow map for the key light,
// then every enabled camera in depth order (opaque meshes, then sprites, trails, particles and
// blended meshes back to front, into the screen or the camera's render texture), then the UI
// canvases in sorting order over the picture. Limits: one directional key light; no per-pixel
// lights beyond it; canvases are drawn once, on the screen target.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/backends/sdl_gl/gl_ui_damage.h"
#include "platform/backends/sdl_gl/gl_util.h"
#include "platform/physics/ray.h"

namespace kh {

class Camera;
class Canvas;
class GameObject;
class Image;
class Label;
class Mask;
class Material;
class MeshRenderer;
class ParticleSystem;
class RenderTexture;
class Scene;
class SpriteRenderer;
class Texture2D;
class TrailRenderer;
class Transform;
struct TextLayout;

struct UiVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 color;
};

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int cameras = 0;
};

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  bool Init(std::string* error);
  void Shutdown();

  struct FrameTargets {
    GLuint multisampleFbo = 0;  // 0: no antialiasing
    GLuint motionFbo = 0;       // a smaller picture for frames in motion; 0: none
    int motionWidth = 0, motionHeight = 0;
    GLuint layerFbo = 0;        // the 3D picture, kept from frame to frame
    GLuint frameFbo = 0;  // the finished picture: the layer with the UI over it
    int width = 0, height = 0;
  };
  // Draws a frame. The 3D layer is redrawn only when something it shows changed (a camera,
  // a renderer's placement, mesh, material or sprite, live particles or trails), and the shadow
  // map only when a shadow caster changed; the UI is drawn every frame. While the layer changes
  // it is drawn smaller and without multisampling, then stretched (motion hides both, and a
  // software rasteriser pays for every pixel and sample); the first frame it holds still, it is
  // drawn once more at full size, antialiased.
  // With reuseAllowed, a frame that would come out exactly as the last one (same 3D layer, same
  // UI state) is not drawn at all: frameFbo still holds it. Returns whether anything was drawn.
  bool RenderFrame(Scene& scene, const FrameTargets& targets, bool reuseAllowed = false);
  // Forces the next frame to redraw everything (new targets after a resize).
  void InvalidateCaches() {
    layerValid_ = false;
    frameValid_ = false;
    shadowSignature_ = 0;
  }
  bool layerRedrawn() const { return layerRedrawn_; }
  // Draws meshes lit by the key light without shadows into the bound framebuffer (icons).
  void DrawMeshesForIcon(const std::vector<MeshRenderer*>& renderers, const glm::mat4& viewProjection);

  const RenderStats& stats() const { return stats_; }
  // The key light, pointing from the scene towards the light.
  glm::vec3 lightDirection;
  int shadowMapSize = 2048;

 private:
  struct DrawList;
  struct TransparentItem;
  class UiBatch;

  void Gather(Scene& scene, DrawList& list);
  std::uint64_t LayerSignature(const DrawList& list, int width, int height) const;
  std::uint64_t ShadowSignature(const DrawList& list) const;
  void RenderShadowMap(const DrawList& list);
  void RenderCamera(Camera& cam, const DrawList& list, GLuint screenFbo, int width, int height);
  void DrawOpaque(const std::vector<MeshRenderer*>& renderers, const glm::mat4& viewProjection,
                  bool shadows, bool cullBackFaces);
  void DrawMesh(MeshRenderer& r, gl::Program& program);
  void DrawTransparent(Camera& cam, const DrawList& list, const glm::mat4& viewProjection);
  void EmitSprite(SpriteRenderer& s);
  void EmitTrail(TrailRenderer& t, const glm::vec3& toCamera);
  void EmitParticles(ParticleSystem& ps, const glm::vec3& right, const glm::vec3& up,
                     bool underCanvas);
  void ReadBack(RenderTexture& rt);
  void PrepareTarget(RenderTexture& rt);

  // UI.
  struct UiCollector;
  // The layer copied into the frame and the canvases drawn over it; with partial, only where
  // graphics changed since the last picture (which frameFbo must still hold).
  void DrawUi(const DrawList& list, const FrameTargets& t, bool partial);
  void DrawCanvases(const DrawList& list, int width, int height);
  void CollectUi(const DrawList& list, int width, int height);
  static std::vector<Canvas*> SortedCanvases(const DrawList& list);
  static glm::mat4 CanvasViewProjection(Canvas& c, int width, int height);
  float LabelPixelScale(const glm::mat4& model, glm::vec2 viewport) const;
  int StencilValue(int depth) const;  // what the stencil holds inside `depth` masks
  void DrawUiNode(Transform& node, Canvas& root);
  void EmitImage(Image& img);
  void EmitLabel(Label& label);
  void PushMask(Mask& mask);
  void PopMask(Mask& mask);
  void DrawSpotlight(Image& img, Material& m);
  const TextLayout* LayoutFor(Label& label, float pixelScale, float fontSize);
  GLuint TextureOrWhite(const Texture2D* t);
  gl::Program* ProgramFor(const Material* m);

  gl::Program lit_, unlit_, depth_, ui_, uiClip_, spotlight_;
  std::unique_ptr<UiBatch> batch_;
  std::shared_ptr<Texture2D> white_, softDot_;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowAllocated_ = 0;
  glm::mat4 shadowMatrix_{1.0f};
  bool shadowsValid_ = false;
  std::uint64_t shadowSignature_ = 0, layerSignature_ = 0;
  bool layerValid_ = false, layerRedrawn_ = false, layerAntialiased_ = false;
  std::uint64_t frameSignature_ = 0;
  bool frameValid_ = false;
  std::uint64_t UiSignature(const DrawList& list, int width, int height);
  UiDamage uiDamage_;
  glm::mat4 uiViewProjection_{1.0f};
  int stencilDepth_ = 0;
  RenderStats stats_;
  long frame_ = 0;

  struct CachedLayout;
  std::unordered_map<const Label*, std::unique_ptr<CachedLayout>> layouts_;
  std::unordered_map<std::string, bool> reported_;  // asset errors already logged once
  void ReportOnce(const std::string& key, const std::string& message);
};

}  // namespace kh
