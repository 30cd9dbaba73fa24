#include "platform/backends/sdl_gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include "platform/backends/sdl_gl/gl_renderer_internal.h"
#include "platform/backends/sdl_gl/gl_shaders.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/trail_renderer.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"

namespace kh {

namespace {

// Warm afternoon light through a window: a creamy key, a cool sky fill, a warm floor bounce.
const glm::vec3 kLightColor{0.70f, 0.63f, 0.53f};
const glm::vec3 kSkyColor{0.40f, 0.42f, 0.48f};
const glm::vec3 kGroundColor{0.34f, 0.28f, 0.25f};

// The culling mask has 32 bits, one a layer, so layer 5 shows when bit 0x20 is set. A layer
// outside 0 to 31 has no bit, and shifting by that much would be undefined, so it is drawn for
// every camera.
bool IsLayerDrawn(const Camera& cam, int layer) {
  return layer < 0 || layer > 31 || ((unsigned(cam.cullingMask) >> unsigned(layer)) & 1u);
}

// The picture for particles that have no sprite. Its colour is white everywhere and the shape is
// in the alpha alone, so filtering at the rim brings in no darker colour.
std::shared_ptr<Texture2D> MakeSoftDot() {
  const int n = 64;
  auto t = std::make_shared<Texture2D>(n, n);
  t->name = "soft dot";
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (float(x) + 0.5f) / n * 2.0f - 1.0f, dy = (float(y) + 0.5f) / n * 2.0f - 1.0f;
      float r = std::sqrt(dx * dx + dy * dy);
      // Alpha is full out to 0.55 of the radius and gone at 1, eased at both ends by the
      // smoothstep below. At r = 0.775 the ramp gives 0.5, which the easing leaves at 0.5, stored
      // as about 128. The corners lie beyond r = 1 and clamp to zero.
      float a = std::clamp((1.0f - r) / 0.45f, 0.0f, 1.0f);
      a = a * a * (3.0f - 2.0f * a);
      t->SetPixel(x, y, {255, 255, 255, std::uint8_t(a * 255.0f + 0.5f)});
    }
  return t;
}

}  // namespace

// The direction points from the scene towards the light: RenderShadowMap puts the light's eye at
// the casters' centre plus this vector. It is kept at unit length because that code scales it by a
// radius.
GlRenderer::GlRenderer() : lightDirection(glm::normalize(glm::vec3(0.32f, 1.0f, -0.55f))) {}
GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init(std::string* error) {
  using namespace gl::shaders;
  gl::BeginGeneration();
  if (!lit_.Build("lit", kMeshVertex, kLitFragment, error)) return false;
  if (!unlit_.Build("unlit", kMeshVertex, kUnlitFragment, error)) return false;
  if (!floorDirt_.Build("floor_dirt", kMeshVertex, kFloorDirtFragment, error)) return false;
  if (!depth_.Build("depth", kDepthVertex, kDepthFragment, error)) return false;
  if (!ui_.Build("ui", kUiVertex, kUiFragment, error)) return false;
  if (!uiClip_.Build("ui clip", kUiVertex, kUiClipFragment, error)) return false;
  if (!uiFlat_.Build("ui flat", kUiVertex, kUiFlatFragment, error)) return false;
  if (!uiFlatClip_.Build("ui flat clip", kUiVertex, kUiFlatClipFragment, error)) return false;
  if (!spotlight_.Build("spotlight", kUiVertex, kSpotlightFragment, error)) return false;
  batch_ = std::make_unique<UiBatch>();
  batch_->Init(&uiFlat_, &uiFlatClip_);
  batch_->stats = &stats_;
  white_ = std::make_shared<Texture2D>(1, 1);
  white_->name = "white";
  white_->SetPixel(0, 0, {255, 255, 255, 255});
  softDot_ = MakeSoftDot();
  batch_->flatStandIn = gl::TextureId(*white_);
  Mesh::releaseGpu = [](const Mesh& m) { gl::ReleaseMesh(m); };
  Texture2D::releaseGpu = [](const Texture2D& t) { gl::ReleaseTexture(t); };
  RenderTexture::releaseGpu = [](const RenderTexture& rt) {
    if (rt.gpuOwner != gl::Generation()) return;
    if (rt.gpuFramebuffer) glDeleteFramebuffers(1, &rt.gpuFramebuffer);
    if (rt.gpuTexture) glDeleteTextures(1, &rt.gpuTexture);
    if (rt.gpuDepth) glDeleteRenderbuffers(1, &rt.gpuDepth);
    rt.gpuFramebuffer = rt.gpuTexture = rt.gpuDepth = 0;
  };
  return true;
}

void GlRenderer::Shutdown() {
  Mesh::releaseGpu = nullptr;
  Texture2D::releaseGpu = nullptr;
  RenderTexture::releaseGpu = nullptr;
  if (white_) gl::ReleaseTexture(*white_);
  if (softDot_) gl::ReleaseTexture(*softDot_);
  if (batch_) batch_->Destroy();
  lit_.Destroy();
  unlit_.Destroy();
  floorDirt_.Destroy();
  depth_.Destroy();
  ui_.Destroy();
  uiClip_.Destroy();
  uiFlat_.Destroy();
  uiFlatClip_.Destroy();
  spotlight_.Destroy();
  ringCopy_.Destroy();
  ringCopyTried_ = false;
  ReleaseBackdrop();
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  shadowFbo_ = shadowTexture_ = 0;
  shadowAllocated_ = 0;
  layouts_.clear();
  InvalidateCaches();
  gl::EndGeneration();
}

// The emplace succeeds just the first time a key is seen, so a fault met on each frame is logged
// once and not sixty times a second. The key, not the message, decides what counts as the same
// fault.
void GlRenderer::ReportOnce(const std::string& key, const std::string& message) {
  if (reported_.emplace(key, true).second) Log::Error("{0}", message);
}

// Null gives the white texel, which lets untextured shapes such as trails go through the same
// textured program as sprites. It needs Init to have made white_.
GLuint GlRenderer::TextureOrWhite(const Texture2D* t) {
  return gl::TextureId(t ? *t : *white_);
}

// No material and an unknown shader name both fall back to the lit program, so the result is never
// null and a misspelt name still shows the mesh. The unknown name is reported once.
gl::Program* GlRenderer::ProgramFor(const Material* m) {
  if (!m || m->shader == "lit") return &lit_;
  if (m->shader == "unlit") return &unlit_;
  if (m->shader == "floor_dirt") return &floorDirt_;
  ReportOnce("shader:" + m->shader,
             "Renderer: unknown shader '" + m->shader + "' on a mesh material; drawing it lit");
  return &lit_;
}

void GlRenderer::Gather(Scene& scene, DrawList& list) {
  for (auto& o : scene.objects()) {
    if (o->pendingDestroy() || !o->activeInHierarchy()) continue;
    for (auto& c : o->components()) {
      Component* comp = c.get();
      if (!comp->enabled()) continue;
      if (auto* cam = dynamic_cast<Camera*>(comp)) {
        list.cameras.push_back(cam);
      } else if (auto* mr = dynamic_cast<MeshRenderer*>(comp)) {
        auto* f = o->GetComponent<MeshFilter>();
        if (f && f->mesh && !f->mesh->indices.empty()) list.meshes.push_back(mr);
      } else if (auto* sr = dynamic_cast<SpriteRenderer*>(comp)) {
        const float alpha = sr->color.a * (sr->material ? sr->material->color().a : 1.0f);
        if (sr->sprite && alpha > 0.0f) list.sprites.push_back(sr);
      } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
        if (!ps->particles().empty() && !o->GetComponentInParent<Canvas>()) list.particles.push_back(ps);
      } else if (auto* tr = dynamic_cast<TrailRenderer*>(comp)) {
        if (tr->positionCount() >= 2) list.trails.push_back(tr);
      } else if (auto* cv = dynamic_cast<Canvas*>(comp)) {
        // Nested canvases that sort by their own order are drawn as layers of their own.
        if (cv->isRootCanvas() || cv->overrideSorting) list.canvases.push_back(cv);
      }
    }
  }
  std::stable_sort(list.cameras.begin(), list.cameras.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

namespace {
void AddMeshRenderer(FrameHasher& h, const MeshRenderer& r) {
  h.Add(&r);
  h.Add(r.gameObject()->transform().localToWorldMatrix());
  h.Add(r.gameObject()->layer);
  h.Add(r.castShadows);
  const Mesh* mesh = r.gameObject()->GetComponent<MeshFilter>()->mesh.get();
  h.Add(mesh);
  h.Add(mesh->version());
  h.Add(r.material.get());
  if (r.material) {
    h.Add(r.material->color());
    h.Add(r.material->renderQueue);
    h.Add(r.material->shader);
  }
}
void AddSpriteRenderer(FrameHasher& h, const SpriteRenderer& s) {
  h.Add(&s);
  h.Add(s.gameObject()->transform().localToWorldMatrix());
  h.Add(s.gameObject()->layer);
  h.Add(s.color);
  h.Add(s.sortingOrder);
  h.Add(s.sprite.get());
  if (s.sprite->texture) h.Add(s.sprite->texture->version());
  if (s.material) h.Add(s.material->color());
}
}  // namespace

std::uint64_t GlRenderer::ShadowSignature(const DrawList& list) const {
  // Asked by the patch and slide plans and by the frame itself: worked out once a frame.
  if (shadowSignatureFrame_ == frame_) return shadowSignatureNow_;
  FrameHasher h;
  h.Add(shadowMapSize);
  h.Add(lightDirection);
  for (MeshRenderer* r : list.meshes) {
    if (!r->castShadows) continue;
    if (r->steadyShadow)
      h.Add(r);  // there, but where it is now does not count
    else
      AddMeshRenderer(h, *r);
  }
  shadowSignatureFrame_ = frame_;
  shadowSignatureNow_ = h.h;
  return h.h;
}

std::uint64_t GlRenderer::LayerSignature(const DrawList& list, int width, int height) const {
  FrameHasher h;
  h.Add(width);
  h.Add(height);
  h.Add(lightDirection);
  for (Camera* c : list.cameras) {
    h.Add(c);
    // Without its position, what a camera shows is set by its projection and its turn.
    h.Add(c->projectionMatrix());
    h.Add(c->gameObject()->transform().rotation());
    h.Add(c->backgroundColor);
    h.Add(c->clearColor);
    h.Add(c->depth);
    h.Add(c->cullingMask);
    h.Add(c->targetTexture);
  }
  for (MeshRenderer* r : list.meshes) AddMeshRenderer(h, *r);
  for (SpriteRenderer* s : LayerSprites(list)) AddSpriteRenderer(h, *s);
  // Live particles and trails move every frame; over one camera's picture they are drawn after
  // it, into the frame (see DrawEffects), so the picture itself is kept.
  if ((!list.particles.empty() || !list.trails.empty()) && !EffectsOver(list)) h.Add(frame_);
  return h.h;
}

bool GlRenderer::RenderFrame(Scene& scene, const FrameTargets& t, bool reuseAllowed) {
  stats_ = {};
  ++frame_;
  if (frame_ > 1 && batch_->flatStandIn) {
    // The first frame drew plain colour as a white texture, which may round a bit otherwise:
    // from now on it is drawn plain, the whole UI at once.
    batch_->flatStandIn = 0;
    uiDamage_.shownValid = false;
    frameValid_ = false;
  }
  DrawList list;
  Gather(scene, list);
  // Whatever Update and LateUpdate changed in the UI is laid out before it is drawn.
  if (!list.canvases.empty()) Canvas::ForceUpdateCanvases();
  std::uint64_t sceneSig = LayerSignature(list, t.width, t.height);
  // The same with where the cameras are.
  FrameHasher placed;
  placed.Add(sceneSig);
  for (Camera* c : list.cameras) placed.Add(c->viewProjection());
  std::uint64_t fullSig = placed.h;
  const std::uint64_t spritesSig = SpritesOverSignature(list);
  if (layer_.refined && !Empty(layer_.unrefined)) {
    // Rows left aliased under the UI's opaque cover are antialiased once it no longer hides them.
    if (uiDamage_.collectedFrame != frame_) CollectUi(list, t.width, t.height);
    if (IntersectBox(layer_.unrefined, uiDamage_.cover) != layer_.unrefined) {
      // Only they: the rest of the picture is antialiased already.
      layer_.refined = false;
      layer_.sweep = glm::ivec2(layer_.unrefined.y, layer_.unrefined.w);
      layer_.unrefined = glm::ivec4(0);
      refineBand_ = 0;
    }
  }
  bool still = layer_.valid && fullSig == layer_.full;
  if (still && layer_.refined && layer_.patched.y > layer_.patched.x && frame_ - patchedFrame_ > long(refineDelayFrames)) {
    // What moved on the picture has rested: the rows its patches drew without multisampling are
    // antialiased again, so the still picture is the one a sweep of the whole room gives.
    layer_.refined = false;
    layer_.sweep = layer_.patched;
    layer_.patched = glm::ivec2(0);
    refineBand_ = 0;
  }
  int viewX = 0, viewY = 0;
  ScaledPlan scaledPlan;
  slidOverMovers_ = false;
  if (still && (layer_.refined || RefineWaits(list, t))) {
    layerWork_ = LayerWork::Reused;
  } else if (still) {
    layerWork_ = LayerWork::Refined;
  } else if (layer_.valid && layer_.scaled && list.cameras.size() == 1 &&
             list.cameras[0]->viewProjection() == shownViewProjection_) {
    // The camera came to rest after the picture was scaled: the room drawn sharp at full size,
    // whatever moved on it meanwhile where it is now.
    layerWork_ = LayerWork::Refined;
  } else if (layer_.valid && layer_.scrollable && !layer_.scaled && sceneSig == layer_.scene &&
             ScrollOffset(list, t.width, t.height, &viewX, &viewY)) {
    layerWork_ = viewX == layer_.viewX && viewY == layer_.viewY ? LayerWork::Reused : LayerWork::Scrolled;
  } else if (PlanPatch(list, t.width, t.height)) {
    layerWork_ = LayerWork::Patched;
  } else if (PlanSlideOverMovers(list, t.width, t.height, &viewX, &viewY)) {
    layerWork_ = LayerWork::Scrolled;
    slidOverMovers_ = true;
  } else if (PlanScaled(list, t, &scaledPlan)) {
    layerWork_ = LayerWork::Scaled;
  } else {
    layerWork_ = LayerWork::Redrawn;
  }
  // Only things moving on their own in a still room, and they were drawn the frame before: they
  // wait for the next frame, which draws what moved in both. A frame whose UI changed is drawn
  // over the room as it was. While the picture is antialiased band by band, the waiting frame
  // draws the next band instead, when nothing that changed reaches its rows; else the movers are
  // drawn with it, so the sweep goes on a band a frame.
  reuseAllowed_ = reuseAllowed;
  bool moversWait = layerWork_ == LayerWork::Patched && reuseAllowed && MoversMayWait(list);
  const bool bandWhileWaiting =
      moversWait && !layer_.refined && !RefineWaits(list, t) && NextBandClearOfChanges(list, t);
  if (moversWait && !layer_.refined && !bandWhileWaiting) moversWait = false;
  if (moversWait) {
    layerWork_ = bandWhileWaiting ? LayerWork::Refined : LayerWork::Reused;
    if (!bandWhileWaiting && !HasEffects(list) && Empty(effectsShown_) && spritesSig == spritesShown_ &&
        UiUnchanged(list, t.width, t.height))
      return false;
  } else if (slidOverMovers_) {
    layer_.full = ~fullSig;  // it does not show the movers as they are: never taken as still
  } else {
    layer_.full = fullSig;
  }
  moverFrame_ = layerWork_ == LayerWork::Patched ? frame_ : -1;
  if (layerWork_ == LayerWork::Scrolled || layerWork_ == LayerWork::Scaled || layerWork_ == LayerWork::Redrawn)
    motionFrame_ = frame_;

  if (layerWork_ == LayerWork::Reused) {
    // Nothing in 3D moved on screen: maybe nothing at all did.
    std::uint64_t frame = UiSignature(list, t.width, t.height);
    bool same = reuseAllowed && frameValid_ && frame == frameSignature_ && !HasEffects(list) &&
                Empty(effectsShown_) && spritesSig == spritesShown_;
    frameSignature_ = frame;
    frameValid_ = true;
    if (same) return false;
  } else if (layerWork_ != LayerWork::Scaled || scaledPlan.widen) {
    frameValid_ = false;
    // A band drawn while movers wait keeps the shadows the picture shows them with.
    std::uint64_t shadowSig = ShadowSignature(list);
    if (!bandWhileWaiting && shadowSig != shadowSignature_) {
      RenderShadowMap(list);
      shadowSignature_ = shadowSig;
    }
  }
  switch (layerWork_) {
    case LayerWork::Reused:
      break;
    case LayerWork::Scrolled: {
      for (const glm::ivec4& s : SlideStrips(viewX, viewY, t.width, t.height))
        RenderIntoRing(list, {s.x, s.y, s.z, s.w}, t);
      if (slidOverMovers_)
        for (const GridRect& r : slidePatches_) RenderIntoRing(list, r, t);
      drawnAsWas_.clear();
      layer_.viewX = viewX;
      layer_.viewY = viewY;
      // New strips are drawn without multisampling: once it holds still, all of it is again.
      SweepAllAgain(layer_.refined && !t.multisampleFbo);
      break;
    }
    case LayerWork::Redrawn:
      RedrawLayer(list, t);
      break;
    case LayerWork::Refined:
      RefineLayer(list, t);
      break;
    case LayerWork::Patched:
      PatchLayer(list, t);
      break;
    case LayerWork::Scaled:
      frameValid_ = false;
      ScaleLayer(list, t, scaledPlan);
      break;
  }
  // Else the layer still shows them where they were.
  if (!moversWait && !slidOverMovers_) layer_.scene = sceneSig;
  shownViewProjection_ = list.cameras.size() == 1 ? list.cameras[0]->viewProjection() : glm::mat4(0.0f);
  const glm::mat4 projection = list.cameras.size() == 1 ? list.cameras[0]->projectionMatrix() : glm::mat4(0.0f);
  projectionHeld_ = projection == shownProjection_ ? projectionHeld_ + 1 : 0;
  shownProjection_ = projection;
  if (bandWhileWaiting) {
    // The band changed how its rows are drawn, not what they show: the records still say where
    // each mesh stands in the picture (the movers where they were).
    ++layer_.version;
  } else if (layerWork_ != LayerWork::Reused && layerWork_ != LayerWork::Scaled) {
    ++layer_.version;
    RecordDrawn(list, t.width, t.height);
    if (slidOverMovers_)
      for (const auto& [r, was] : slideFrozen_) {
        if (was) drawnMeshes_[r] = *was;
        else drawnMeshes_.erase(r);
      }
  }
  // The UI is drawn again only where the picture under it may have changed: nowhere new for a
  // kept layer, the band's rows for a band antialiased, everywhere otherwise.
  bool banded = bandRows_.w > bandRows_.y;
  bool patch = reuseAllowed && (layerWork_ == LayerWork::Reused || layerWork_ == LayerWork::Patched || banded);
  // A slid or scaled picture leaves the frame under the UI's opaque cover as it was: the UI is
  // drawn again everywhere round it, and under it only where it changed. Only for a cover along
  // a side of the screen and across it (a panel at the bottom): round one in the middle, the UI
  // drawn in four pieces costs more than drawing it whole.
  glm::ivec4 kept(0);
  if (reuseAllowed && (layerWork_ == LayerWork::Scaled || layerWork_ == LayerWork::Scrolled)) {
    if (uiDamage_.collectedFrame != frame_) CollectUi(list, t.width, t.height);
    int around = 0;
    for (const glm::ivec4& piece : AroundHole(glm::ivec4(0, 0, t.width, t.height), uiDamage_.cover))
      if (!Empty(piece)) ++around;
    if (!Empty(uiDamage_.cover) && around <= 1) {
      patch = true;
      kept = uiDamage_.cover;
    }
  }
  // Where effects were drawn over the picture last frame and are now: drawn again from the layer.
  std::vector<glm::ivec4> effectsPieces;
  glm::ivec4 effects = EffectsOver(list) ? EffectsBox(list, t.width, t.height, &effectsPieces) : glm::ivec4(0);
  if (layerChanged_.empty() && banded) layerChanged_.push_back(bandRows_);
  for (const std::vector<glm::ivec4>* pieces : {&effectsPieces, &effectsShownPieces_})
    for (glm::ivec4 b : *pieces)
      if (!Empty(b)) layerChanged_.push_back(b);
  effectsShown_ = effects;
  effectsShownPieces_.swap(effectsPieces);
  // Sprites that changed: drawn again where they were and where they are.
  if (spritesSig != spritesShown_) {
    for (glm::ivec4 b : spritesShownBoxes_) layerChanged_.push_back(b);
    spritesShownBoxes_.clear();
    SpritesOverBoxes(list, t.width, t.height, &spritesShownBoxes_);
    for (glm::ivec4 b : spritesShownBoxes_) layerChanged_.push_back(b);
    spritesShown_ = spritesSig;
  }
  DrawUi(list, t, patch, layerChanged_, kept);
  layerChanged_.clear();
  frameHoldsLayer_ = false;
  bandRows_ = glm::ivec4(0);
  return true;
}

bool GlRenderer::MoversMayWait(const DrawList& list) const {
  if (moverFrameInterval <= 1 || moverFrame_ < 0 || frame_ - moverFrame_ >= moverFrameInterval) return false;
  return EffectsLetMoversWait(list);
}

bool GlRenderer::EffectsLetMoversWait(const DrawList& list) const {
  // Effects drawn over the picture come and go on it whatever the movers do: they are drawn
  // every frame, over the room as it was.
  return EffectsOver(list) || (!HasEffects(list) && Empty(effectsShown_));
}

// Compares the UI items shown last with this frame's, place by place, so a changed order counts as
// a change as well as a changed look or box. The list is collected once a frame; collectedFrame
// tells whether that has been done.
bool GlRenderer::UiUnchanged(const DrawList& list, int width, int height) {
  if (uiDamage_.collectedFrame != frame_) CollectUi(list, width, height);
  const UiDamage& d = uiDamage_;
  if (!d.shownValid || d.shown.size() != d.next.size()) return false;
  for (size_t i = 0; i < d.next.size(); ++i)
    if (d.shown[i].id != d.next[i].id || d.shown[i].hash != d.next[i].hash || d.shown[i].box != d.next[i].box)
      return false;
  return true;
}

namespace {
// One orthographic camera that clears what it draws over: its picture only slides with a pan.
bool ScrollCamera(const std::vector<Camera*>& cameras) {
  // Each condition guards the slide. In perspective near things would shift further than distant
  // ones, a camera that does not clear would draw strips over old pixels, a second camera could
  // move by another amount, and a target texture means the picture is not in the layer.
  return cameras.size() == 1 && !cameras[0]->targetTexture && cameras[0]->orthographic && cameras[0]->clearColor;
}
}  // namespace

// Boxes are left, bottom, right, top, with the right and top edges outside the box. A zero box is
// therefore empty, and is used throughout to mean no area.
bool GlRenderer::Empty(glm::ivec4 box) { return box.z <= box.x || box.w <= box.y; }
bool GlRenderer::HasEffects(const DrawList& list) { return !list.particles.empty() || !list.trails.empty(); }
// DrawTransparent leaves trails and particles out exactly when this holds, and DrawEffects draws
// them exactly then. Both must ask the same question, or effects would appear twice or not at all.
bool GlRenderer::EffectsOver(const DrawList& list) { return ScrollCamera(list.cameras); }

bool GlRenderer::NextBandClearOfChanges(const DrawList& list, const FrameTargets& t) const {
  // A band under way (its rows planned), drawn as RefineLayer draws one.
  if (!ScrollCamera(list.cameras) || !t.multisampleFbo || t.bandHeight <= 0 || !layer_.scrollable || !layer_.fullSize)
    return false;
  if (refineBand_ <= 0 || size_t(refineBand_) + 1 >= bandStarts_.size()) return false;
  const int y0 = layer_.viewY + bandStarts_[size_t(refineBand_)], y1 = layer_.viewY + bandStarts_[size_t(refineBand_) + 1];
  for (const GridRect& r : patchRects_)
    if (r.y0 < y1 && y0 < r.y1) return false;
  for (const glm::ivec4& b : patchShadowBoxes_)
    if (b.y < y1 && y0 < b.w) return false;
  return true;
}

const std::vector<SpriteRenderer*>& GlRenderer::LayerSprites(const DrawList& list) {
  static const std::vector<SpriteRenderer*> none;
  return EffectsOver(list) ? none : list.sprites;
}

std::uint64_t GlRenderer::SpritesOverSignature(const DrawList& list) {
  if (!EffectsOver(list) || list.sprites.empty()) return 0;
  FrameHasher h;
  h.Add(list.cameras[0]->viewProjection());
  for (SpriteRenderer* s : list.sprites) AddSpriteRenderer(h, *s);
  return h.h == 0 ? 1 : h.h;
}

void GlRenderer::SpritesOverBoxes(const DrawList& list, int width, int height, std::vector<glm::ivec4>* out) {
  if (!EffectsOver(list)) return;
  const glm::mat4 vp = list.cameras[0]->viewProjection();
  for (SpriteRenderer* s : list.sprites) {
    const Sprite& sp = *s->sprite;
    const glm::vec2 size = sp.size() / sp.pixelsPerUnit, lo = -sp.pivot * size, hi = lo + size;
    const glm::mat4 m = vp * s->gameObject()->transform().localToWorldMatrix();
    glm::vec2 mn(1e30f), mx(-1e30f);
    bool behind = false;
    for (glm::vec2 c : {lo, glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y)}) {
      const glm::vec4 p = m * glm::vec4(c, 0.0f, 1.0f);
      if (p.w <= 1e-6f) behind = true;
      const glm::vec2 px = (glm::vec2(p) / std::max(p.w, 1e-6f) * 0.5f + 0.5f) * glm::vec2(float(width), float(height));
      mn = glm::min(mn, px);
      mx = glm::max(mx, px);
    }
    // A pixel more round it: the texture's filtering reaches past its edge.
    glm::ivec4 box = behind ? glm::ivec4(0, 0, width, height)
                            : glm::ivec4(int(std::floor(mn.x)) - 1, int(std::floor(mn.y)) - 1,
                                         int(std::ceil(mx.x)) + 1, int(std::ceil(mx.y)) + 1);
    box = glm::ivec4(std::max(box.x, 0), std::max(box.y, 0), std::min(box.z, width), std::min(box.w, height));
    if (!Empty(box)) out->push_back(box);
  }
}

ScreenBox::ScreenBox(const glm::mat4& viewProjection, int width, int height)
    : vp_(viewProjection), width_(width), height_(height) {
  // Pixels that one world unit covers at most, from the length of the matrix's x and y rows (glm
  // indexes the column first). An orthographic view 10 units high on 1000 pixels has a y row of
  // length 0.2, which gives 0.2 * 0.5 * 1000 = 100 pixels a unit.
  perUnit_ = std::max(glm::length(glm::vec3(vp_[0][0], vp_[1][0], vp_[2][0])) * 0.5f * float(width),
                      glm::length(glm::vec3(vp_[0][1], vp_[1][1], vp_[2][1])) * 0.5f * float(height));
}

// Grows the box by one point and its radius and gives back the point's own pixel rectangle. At or
// behind the eye a point has no place on screen, so the whole screen is claimed and rect is left
// untouched. Written as a negated test, the check also catches a NaN.
bool ScreenBox::AddPoint(glm::vec3 p, float radius, glm::vec4* rect) {
  glm::vec4 c = vp_ * glm::vec4(p, 1.0f);
  if (!(c.w > 1e-6f)) {
    everything_ = true;
    return false;
  }
  glm::vec2 px = (glm::vec2(c) / c.w * 0.5f + 0.5f) * glm::vec2(width_, height_);
  // Two spare pixels cover rounding and soft edges. At 100 pixels a unit, a radius of 0.1 reaches
  // 12 pixels from the point.
  float r = radius * perUnit_ + 2.0f;
  mn_ = glm::min(mn_, px - r);
  mx_ = glm::max(mx_, px + r);
  *rect = glm::vec4(px - r, px + r);
  return true;
}

// Has to follow the same rules for space, size and aspect as EmitParticles. If that draws larger
// than is reckoned here, the pixels outside the box are not wiped on the next frame. The factor
// 0.75 is slightly more than the exact half diagonal, about 0.707 of the size.
void ScreenBox::Add(const ParticleSystem& ps, bool underCanvas) {
  const Transform& tr = ps.gameObject()->transform();
  const bool local = ps.simulationSpace == ParticleSystem::Space::Local;
  const glm::mat4 m = tr.localToWorldMatrix();
  const float sizeScale = underCanvas || local ? std::abs(tr.lossyScale().x) : 1.0f;
  float aspect = 1.0f;
  if (ps.sprite && ps.sprite->texture && ps.sprite->rect.z > 0.0f)
    aspect = std::max(1.0f, ps.sprite->rect.w / ps.sprite->rect.z);
  // Half a quad's diagonal (its half size times the square root of two), turned any way.
  glm::vec4 rect;
  for (const Particle& p : ps.particles())
    if (AddPoint(local ? glm::vec3(m * glm::vec4(p.position, 1.0f)) : p.position, p.size * sizeScale * 0.75f * aspect, &rect))
      rects_.push_back(rect);
}

void ScreenBox::Add(const TrailRenderer& trail) {
  // A trail is drawn along the line between its points: each piece spans two of them.
  glm::vec4 last(0.0f), rect;
  bool any = false;
  for (const auto& pt : trail.points()) {
    // The radius is the trail's greater end width, while EmitTrail goes out half the width to each
    // side, which leaves room to spare. A skipped point has already made AddPoint claim the whole
    // screen, so the gap it leaves here does no harm.
    if (!AddPoint(pt.position, std::max(trail.startWidth, trail.endWidth), &rect)) continue;
    rects_.push_back(any ? glm::vec4(glm::min(glm::vec2(last), glm::vec2(rect)), glm::max(glm::vec2(last.z, last.w), glm::vec2(rect.z, rect.w)))
                         : rect);
    last = rect;
    any = true;
  }
}

// Gives several small boxes instead of one large one, so two sparks in opposite corners do not
// cause the whole screen between them to be drawn again.
void ScreenBox::Pieces(std::vector<glm::ivec4>* out) const {
  if (everything_) {
    out->push_back({0, 0, width_, height_});
    return;
  }
  // Each cell of a coarse grid keeps the box of what falls in it; the cells of a row that touch
  // are one piece.
  constexpr int kCell = 64;
  const int cols = (width_ + kCell - 1) / kCell, rows = (height_ + kCell - 1) / kCell;
  std::vector<glm::ivec4> cells(size_t(cols) * size_t(rows), glm::ivec4(0));
  for (const glm::vec4& r : rects_) {
    const glm::ivec4 b(int(std::floor(std::max(r.x, 0.0f))), int(std::floor(std::max(r.y, 0.0f))),
                       int(std::ceil(std::min(r.z, float(width_)))), int(std::ceil(std::min(r.w, float(height_)))));
    if (b.z <= b.x || b.w <= b.y) continue;
    // The far edges lie outside the box, hence the minus one: a box ending at x = 64 stays in
    // column 0 and does not reach into column 1.
    for (int cy = b.y / kCell; cy <= (b.w - 1) / kCell; ++cy)
      for (int cx = b.x / kCell; cx <= (b.z - 1) / kCell; ++cx) {
        const glm::ivec4 part = IntersectBox(b, {cx * kCell, cy * kCell, (cx + 1) * kCell, (cy + 1) * kCell});
        glm::ivec4& cell = cells[size_t(cy) * size_t(cols) + size_t(cx)];
        cell = UnionBox(cell, part);
      }
  }
  // Past a couple of dozen pieces, joining them would cost more than it saves: the box whole.
  constexpr size_t kMostPieces = 24;
  std::vector<glm::ivec4> pieces;
  for (int cy = 0; cy < rows; ++cy) {
    glm::ivec4 run(0);
    // Runs one step past the last column, where the cell counts as empty, so a run that touches
    // the right edge of the screen is closed and kept like the others.
    for (int cx = 0; cx <= cols; ++cx) {
      const glm::ivec4 cell = cx < cols ? cells[size_t(cy) * size_t(cols) + size_t(cx)] : glm::ivec4(0);
      if (cell.z > cell.x && cell.w > cell.y) {
        run = UnionBox(run, cell);
      } else if (run.z > run.x) {
        pieces.push_back(run);
        run = glm::ivec4(0);
      }
    }
  }
  if (pieces.size() > kMostPieces) {
    const glm::ivec4 all = Pixels();
    if (all.z > all.x) out->push_back(all);
    return;
  }
  out->insert(out->end(), pieces.begin(), pieces.end());
}

glm::ivec4 ScreenBox::Pixels() const {
  if (everything_) return {0, 0, width_, height_};
  glm::ivec4 box(int(std::floor(std::max(mn_.x, 0.0f))), int(std::floor(std::max(mn_.y, 0.0f))),
                 int(std::ceil(std::min(mx_.x, float(width_)))), int(std::ceil(std::min(mx_.y, float(height_)))));
  return box.z > box.x && box.w > box.y ? box : glm::ivec4(0);
}

glm::ivec4 GlRenderer::EffectsBox(const DrawList& list, int width, int height, std::vector<glm::ivec4>* pieces) const {
  if (!HasEffects(list) || list.cameras.empty()) return glm::ivec4(0);
  ScreenBox box(list.cameras[0]->viewProjection(), width, height);
  for (ParticleSystem* ps : list.particles) box.Add(*ps, false);
  for (TrailRenderer* t : list.trails) box.Add(*t);
  if (pieces) box.Pieces(pieces);
  return box.Pixels();
}

void GlRenderer::DrawEffects(const DrawList& list, int width, int height) {
  if (!EffectsOver(list) || (!HasEffects(list) && list.sprites.empty())) return;
  Camera& cam = *list.cameras[0];
  const Transform& ct = cam.gameObject()->transform();
  glm::vec3 forward = ct.forward(), camPos = ct.position(), right = ct.right(), up = ct.up();
  enum class Kind { Sprite, Trail, Particles };
  struct Item {
    float distance;
    int order;  // as the room's transparent things are sorted
    Kind kind;
    Component* component;
  };
  std::vector<Item> items;
  auto depthOf = [&](glm::vec3 p) { return glm::dot(p - camPos, forward); };
  for (SpriteRenderer* s : list.sprites)
    if (IsLayerDrawn(cam, s->gameObject()->layer))
      items.push_back({depthOf(s->gameObject()->transform().position()), 3000 + s->sortingOrder, Kind::Sprite, s});
  for (TrailRenderer* t : list.trails)
    if (IsLayerDrawn(cam, t->gameObject()->layer))
      items.push_back({depthOf(t->points().back().position), 3000, Kind::Trail, t});
  for (ParticleSystem* p : list.particles)
    if (IsLayerDrawn(cam, p->gameObject()->layer))
      items.push_back({depthOf(p->gameObject()->transform().position()), 3000, Kind::Particles, p});
  if (items.empty()) return;
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.distance > b.distance;
  });
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  batch_->Begin(&ui_, &uiClip_, cam.viewProjection());
  for (const Item& it : items) {
    if (it.kind == Kind::Sprite) EmitSprite(*static_cast<SpriteRenderer*>(it.component));
    else if (it.kind == Kind::Trail) EmitTrail(*static_cast<TrailRenderer*>(it.component), -forward);
    else EmitParticles(*static_cast<ParticleSystem*>(it.component), right, up, false);
  }
  batch_->Flush();
  batch_->SetAdditive(false);
  glDisable(GL_BLEND);
}

std::vector<glm::ivec4> GlRenderer::SlideStrips(int viewX, int viewY, int width, int height) const {
  const int ox = layer_.viewX, oy = layer_.viewY, w = width, h = height;
  if (std::abs(viewX - ox) >= w || std::abs(viewY - oy) >= h) return {{viewX, viewY, viewX + w, viewY + h}};
  std::vector<glm::ivec4> strips;
  if (viewX > ox) strips.push_back({ox + w, viewY, viewX + w, viewY + h});
  if (viewX < ox) strips.push_back({viewX, viewY, ox, viewY + h});
  if (viewY > oy) strips.push_back({viewX, oy + h, viewX + w, viewY + h});
  if (viewY < oy) strips.push_back({viewX, viewY, viewX + w, oy});
  return strips;
}

// Measures the move from the anchor and not from the last frame, so rounding to whole pixels never
// adds up over a long pan. It assumes an unchanged projection and turn, which RenderFrame has
// checked through the scene signature.
bool GlRenderer::ScrollOffset(const DrawList& list, int width, int height, int* viewX, int* viewY) const {
  if (!ScrollCamera(list.cameras) || list.cameras[0] != layer_.camera) return false;
  const Camera& cam = *list.cameras[0];
  glm::vec3 move = cam.gameObject()->transform().position() - layer_.anchor;
  // Where the anchor's grid puts the moved camera's view; a move along the view would change
  // what the near and far planes cut.
  glm::vec4 shift = layer_.anchorViewProjection * glm::vec4(move, 0.0f);
  if (std::abs(shift.z) > 1e-5f) return false;
  // Clip space is 2 wide across the screen, so half the size turns it into pixels: a shift of
  // 0.075 on 800 pixels is 30. The test below rejects values that are not finite or too large to
  // round into an int.
  float x = shift.x * 0.5f * float(width), y = shift.y * 0.5f * float(height);
  if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1e8f || std::abs(y) > 1e8f) return false;
  *viewX = int(std::lround(x));
  *viewY = int(std::lround(y));
  return true;
}

void GlRenderer::Anchor(Camera& cam) {
  ++anchorings_;
  layer_.camera = &cam;
  layer_.anchor = cam.gameObject()->transform().position();
  layer_.anchorViewProjection = cam.viewProjection();
  layer_.anchorProjection = cam.projectionMatrix();
  layer_.viewX = layer_.viewY = 0;
}

void GlRenderer::RenderGridRect(const DrawList& list, const GridRect& r, int x, int y, int width, int height,
                                MeshPass pass) {
  // The anchor's projection narrowed to the rectangle: the same pixel grid, a smaller window.
  float w = float(r.x1 - r.x0), h = float(r.y1 - r.y0);
  glm::mat4 narrow(1.0f);
  narrow[0][0] = float(width) / w;
  narrow[1][1] = float(height) / h;
  narrow[3][0] = (float(width) - 2.0f * float(r.x0)) / w - 1.0f;
  narrow[3][1] = (float(height) - 2.0f * float(r.y0)) / h - 1.0f;
  glViewport(x, y, r.x1 - r.x0, r.y1 - r.y0);
  glScissor(x, y, r.x1 - r.x0, r.y1 - r.y0);
  glEnable(GL_SCISSOR_TEST);
  DrawCameraView(*list.cameras[0], list, narrow * layer_.anchorViewProjection, pass);
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::RenderIntoRing(const DrawList& list, const GridRect& r, const FrameTargets& t) {
  glBindFramebuffer(GL_FRAMEBUFFER, t.layerFbo);
  int w = t.width, h = t.height;
  ForEachRingPiece(r.x0, r.y0, r.x1, r.y1, w, h, [&](int gx, int gy, int pw, int ph, int rx, int ry) {
    RenderGridRect(list, {gx, gy, gx + pw, gy + ph}, rx, ry, w, h);
  });
}

void GlRenderer::RedrawLayer(const DrawList& list, const FrameTargets& t) {
  // The first picture (the game's first frame, new targets) is drawn at full size: stretching a
  // smaller one costs the software rasteriser more than the pixels it saves, and its first
  // stretch would compile a shader the first frame need not wait for.
  // So is one that replaces a scaled picture stretched too far (PlanScaled), and one of a
  // change made while the camera holds still, the frame before drawn otherwise (a found clue
  // leaving the room): drawn small, the next frame would draw it again at full size.
  const bool moving = list.cameras.size() != 1 || list.cameras[0]->viewProjection() != shownViewProjection_;
  bool small = layer_.valid && !sharpen_ && t.motionWidth > 0 && t.motionHeight > 0 &&
               (t.motionWidth < t.width || t.motionHeight < t.height) && (moving || redrawnFrame_ == frame_ - 1);
  sharpen_ = false;
  redrawnFrame_ = frame_;
  int w = small ? t.motionWidth : t.width, h = small ? t.motionHeight : t.height;
  // Drawn small into a corner of the layer, stretched onto the finished picture, and copied
  // back whole: no target of its own for a picture that only lives while things move.
  glBindFramebuffer(GL_FRAMEBUFFER, t.layerFbo);
  glViewport(0, 0, w, h);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (list.cameras.empty()) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  for (Camera* cam : list.cameras) RenderCamera(*cam, list, t.layerFbo, w, h);
  if (small) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.layerFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.frameFbo);
    glBlitFramebuffer(0, 0, w, h, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.frameFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.layerFbo);
    glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    frameHoldsLayer_ = true;
  }
  layer_.valid = true;
  layer_.scaled = false;
  layer_.cornerWidth = layer_.cornerHeight = 0;
  layer_.fullSize = !small;
  SweepAllAgain(!small && !t.multisampleFbo);
  layer_.scrollable = ScrollCamera(list.cameras);
  if (layer_.scrollable) Anchor(*list.cameras[0]);
  else layer_.viewX = layer_.viewY = 0;
}

void GlRenderer::RefineLayer(const DrawList& list, const FrameTargets& t) {
  bool banded = ScrollCamera(list.cameras) && t.multisampleFbo && t.bandHeight > 0 && layer_.scrollable;
  if (!banded || !layer_.fullSize) {
    // Full size in one go: without multisampling, for several cameras, or first of all after a
    // smaller picture was stretched (its softness would show band by band).
    stats_.wholeAtRest = true;
    glBindFramebuffer(GL_FRAMEBUFFER, t.layerFbo);
    glViewport(0, 0, t.width, t.height);
    if (list.cameras.empty()) {
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    for (Camera* cam : list.cameras) RenderCamera(*cam, list, t.layerFbo, t.width, t.height);
    layer_.valid = layer_.fullSize = true;
    layer_.scaled = false;
    layer_.cornerWidth = layer_.cornerHeight = 0;
    SweepAllAgain(!banded);
    layer_.scrollable = ScrollCamera(list.cameras);
    if (layer_.scrollable) Anchor(*list.cameras[0]);
    else layer_.viewX = layer_.viewY = 0;
    return;
  }
  // One band a frame, bottom to top, on the layer's own grid (the view stays where it is): the
  // band is drawn multisampled, resolved in place (a multisampled picture resolves only onto the
  // same rectangle), then copied to its rows of the ring, split where the ring wraps.
  int w = t.width, h = t.height;
  if (refineBand_ == 0) {
    layer_.unrefined = glm::ivec4(0);
    PlanRefineBands(t);
    if (SkipCoveredBands(list, t)) return;
  }
  stats_.band = true;
  int y = bandStarts_[size_t(refineBand_)], rows = bandStarts_[size_t(refineBand_) + 1] - y;
  GridRect band{layer_.viewX, layer_.viewY + y, layer_.viewX + w, layer_.viewY + y + rows};
  glBindFramebuffer(GL_FRAMEBUFFER, t.multisampleFbo);
  RenderGridRect(list, band, 0, 0, w, h);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.multisampleFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.resolveFbo);
  glBlitFramebuffer(0, 0, w, rows, 0, 0, w, rows, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.resolveFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.layerFbo);
  ForEachRingPiece(band.x0, band.y0, band.x1, band.y1, w, h, [&](int gx, int gy, int pw, int ph, int rx, int ry) {
    int sx = gx - band.x0, sy = gy - band.y0;
    glBlitFramebuffer(sx, sy, sx + pw, sy + ph, rx, ry, rx + pw, ry + ph, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  });
  bandRows_ = glm::ivec4(0, y, w, y + rows);
  ++refineBand_;
  SkipCoveredBands(list, t);
}

void GlRenderer::SweepAllAgain(bool refined) {
  layer_.refined = refined;
  layer_.sweep = glm::ivec2(0);
  layer_.patched = glm::ivec2(0);
  refineBand_ = 0;
}

bool GlRenderer::RefineWaits(const DrawList& list, const FrameTargets& t) const {
  // Only before the first band, over a sharp picture drawn at full size (a stretched one is
  // drawn again at once, its blur would show).
  if (refineBand_ != 0 || !layer_.fullSize || !t.multisampleFbo || !ScrollCamera(list.cameras)) return false;
  return frame_ - motionFrame_ <= long(refineDelayFrames);
}

bool GlRenderer::SkipCoveredBands(const DrawList& list, const FrameTargets& t) {
  // Bands wholly under the UI's opaque cover (a panel across the screen) are passed over: nobody
  // sees them, and each costs as much as one in view.
  if (uiDamage_.collectedFrame != frame_) CollectUi(list, t.width, t.height);
  for (; refineBand_ + 1 < int(bandStarts_.size()); ++refineBand_) {
    const glm::ivec4 rows(0, bandStarts_[size_t(refineBand_)], t.width, bandStarts_[size_t(refineBand_) + 1]);
    if (IntersectBox(rows, uiDamage_.cover) != rows) return false;
    layer_.unrefined = UnionBox(layer_.unrefined, rows);
  }
  layer_.refined = true;
  refineBand_ = 0;
  return true;
}

void GlRenderer::PlanRefineBands(const FrameTargets& t) {
  // What a row costs: its own pixels, those of every mesh the layer drew over it (the middle of
  // a furnished room has several things over each pixel, the floor by the walls one), and the
  // setting up of the meshes' triangles, which every band a mesh reaches pays again: a mesh's
  // share is spread over its rows, as many times as the bands it spans.
  constexpr double kPixelsPerTriangle = 40.0;  // what setting one up costs, in pixels shaded
  const int w = t.width, h = t.height;
  std::vector<double> added(static_cast<size_t>(h) + 1, 0.0);
  for (const auto& [r, drawn] : drawnMeshes_) {
    const glm::ivec4& b = drawn.box;
    const int x0 = std::max(b.x - layer_.viewX, 0), x1 = std::min(b.z - layer_.viewX, w);
    const int y0 = std::clamp(b.y - layer_.viewY, 0, h), y1 = std::clamp(b.w - layer_.viewY, 0, h);
    if (x1 <= x0 || y1 <= y0) continue;
    const int bands = (y1 - y0 + t.bandHeight - 1) / t.bandHeight;
    const double perRow = double(x1 - x0) + kPixelsPerTriangle * double(drawn.triangles) * double(bands) / double(y1 - y0);
    added[size_t(y0)] += perRow;
    added[size_t(y1)] -= perRow;
  }
  std::vector<double> cost(static_cast<size_t>(h), 0.0);
  double over = 0.0;
  for (int y = 0; y < h; ++y) {
    over += added[size_t(y)];
    cost[size_t(y)] = double(w) + over;
  }
  // Only the rows left to it, if so.
  const int y0 = std::clamp(layer_.sweep.x, 0, h), y1 = std::clamp(layer_.sweep.y, y0, h);
  layer_.sweep = glm::ivec2(0);
  if (y1 <= y0) {
    bandStarts_ = PlanBands(cost, t.bandHeight, (h + t.bandHeight - 1) / t.bandHeight);
    return;
  }
  const std::vector<double> rows(cost.begin() + y0, cost.begin() + y1);
  bandStarts_ = PlanBands(rows, t.bandHeight, (y1 - y0 + t.bandHeight - 1) / t.bandHeight);
  for (int& start : bandStarts_) start += y0;
}

void GlRenderer::CopyRingToFrame(const FrameTargets& t) { CopyRingToFrame(t, 0, 0, t.width, t.height); }

// Each far edge is clamped against the near edge already clamped, so a rectangle wholly off screen
// shrinks to nothing and returns early instead of turning inside out.
void GlRenderer::CopyRingToFrame(const FrameTargets& t, int x0, int y0, int x1, int y1) {
  int w = t.width, h = t.height;
  x0 = std::clamp(x0, 0, w);
  x1 = std::clamp(x1, x0, w);
  y0 = std::clamp(y0, 0, h);
  y1 = std::clamp(y1, y0, h);
  if (x1 <= x0 || y1 <= y0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.layerFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.frameFbo);
  // Frame pixel (x, y) is grid pixel (view + x, view + y), held in the ring where it wraps.
  int vx = layer_.viewX, vy = layer_.viewY;
  ForEachRingPiece(vx + x0, vy + y0, vx + x1, vy + y1, w, h, [&](int gx, int gy, int pw, int ph, int rx, int ry) {
    int dx = gx - vx, dy = gy - vy;
    glBlitFramebuffer(rx, ry, rx + pw, ry + ph, dx, dy, dx + pw, dy + ph, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  });
}

void GlRenderer::CopyRingToFrame(const FrameTargets& t, const std::vector<glm::ivec4>& pieces, bool drawSmall) {
  // A blit makes the software rasteriser finish everything drawn before it, and a frame's UI
  // changes in several places: small pieces are drawn from the layer's texture instead, all in
  // one draw.
  constexpr long kBlitPixels = 200000;
  const int w = t.width, h = t.height;
  std::vector<UiVertex> v;
  const glm::vec2 size{float(w), float(h)};
  if (drawSmall && !ringCopyTried_) {
    // Made the first time it is needed, not at start-up, whose first frame never needs it.
    ringCopyTried_ = true;
    std::string error;
    if (!ringCopy_.Build("ring copy", gl::shaders::kUiVertex, gl::shaders::kRingCopyFragment, &error))
      ReportOnce("ring copy", "Renderer: " + error + "; the room under the UI is blitted");
  }
  const bool drawn = drawSmall && ringCopy_.Linked();
  for (glm::ivec4 p : pieces) {
    p = IntersectBox(p, glm::ivec4(0, 0, w, h));
    if (Empty(p)) continue;
    if (!drawn || !t.layerTexture || long(p.z - p.x) * long(p.w - p.y) > kBlitPixels) {
      CopyRingToFrame(t, p.x, p.y, p.z, p.w);
      continue;
    }
    auto corner = [&](int x, int y) {
      return UiVertex{glm::vec3(float(x) / size.x * 2.0f - 1.0f, float(y) / size.y * 2.0f - 1.0f, 0.0f), glm::vec2(0.0f),
                      glm::vec4(1.0f)};
    };
    const UiVertex a = corner(p.x, p.y), b = corner(p.z, p.y), c = corner(p.z, p.w), d = corner(p.x, p.w);
    v.insert(v.end(), {a, b, c, a, c, d});
  }
  if (v.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, t.frameFbo);
  glViewport(0, 0, w, h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  ringCopy_.Use();
  ringCopy_.Set("uViewProjection", glm::mat4(1.0f));
  ringCopy_.Set("uTexture", 0);
  glUniform2i(ringCopy_.Loc("uOffset"), WrapPixel(layer_.viewX, w), WrapPixel(layer_.viewY, h));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, t.layerTexture);
  const int drawCalls = stats_.drawCalls;
  batch_->DrawImmediate(v.data(), v.size());
  stats_.drawCalls = drawCalls;  // a copy, as a blit is, not something drawn
  glBindTexture(GL_TEXTURE_2D, 0);
}

// Makes the target's GL objects on first use. Ids stamped by another generation are forgotten, not
// deleted, as they mean nothing in this context. Once made, the storage is kept without a look at
// the size.
void GlRenderer::PrepareTarget(RenderTexture& rt) {
  if (rt.gpuOwner != gl::Generation()) rt.gpuFramebuffer = rt.gpuTexture = rt.gpuDepth = 0;
  if (rt.gpuFramebuffer) return;
  rt.gpuOwner = gl::Generation();
  glGenTextures(1, &rt.gpuTexture);
  glBindTexture(GL_TEXTURE_2D, rt.gpuTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt.width(), rt.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glGenRenderbuffers(1, &rt.gpuDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, rt.gpuDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, rt.width(), rt.height());
  glGenFramebuffers(1, &rt.gpuFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, rt.gpuFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, rt.gpuTexture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rt.gpuDepth);
}

// Copies the pixels of the framebuffer bound for reading, so it has to follow the drawing with the
// target still bound, as in RenderCamera. glReadPixels makes the program wait for the drawing to
// finish. The texture is made again just when the size differs.
void GlRenderer::ReadBack(RenderTexture& rt) {
  if (!rt.readback || rt.readback->width() != rt.width() || rt.readback->height() != rt.height()) {
    rt.readback = std::make_shared<Texture2D>(rt.width(), rt.height());
    rt.readback->name = "render texture";
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, rt.width(), rt.height(), GL_RGBA, GL_UNSIGNED_BYTE, rt.readback->pixels().data());
  rt.readback->Apply();
}

// A camera with a target texture ignores the given framebuffer and size, draws at its target's own
// size and has the result read back. Other cameras draw straight into screenFbo.
void GlRenderer::RenderCamera(Camera& cam, const DrawList& list, GLuint screenFbo, int width, int height) {
  RenderTexture* target = cam.targetTexture;
  if (target) {
    PrepareTarget(*target);
    glBindFramebuffer(GL_FRAMEBUFFER, target->gpuFramebuffer);
    glViewport(0, 0, target->width(), target->height());
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
    glViewport(0, 0, width, height);
  }
  DrawCameraView(cam, list, cam.viewProjection());
  if (target) ReadBack(*target);
}

namespace {
// Whether a world box can show through a view: its corners against the clip volume.
bool InView(const Bounds& b, const glm::mat4& vp) {
  glm::vec3 mn(1e30f), mx(-1e30f);
  for (int i = 0; i < 8; ++i) {
    glm::vec3 c = b.Corner(i);
    glm::vec4 p = vp * glm::vec4(c, 1.0f);
    if (p.w <= 1e-6f) return true;  // behind a perspective eye: leave it to the clipper
    glm::vec3 n = glm::vec3(p) / p.w;
    mn = glm::min(mn, n);
    mx = glm::max(mx, n);
  }
  const float slack = 1e-3f;
  return mx.x >= -1.0f - slack && mn.x <= 1.0f + slack && mx.y >= -1.0f - slack && mn.y <= 1.0f + slack &&
         mx.z >= -1.0f - slack && mn.z <= 1.0f + slack;
}
}  // namespace

void GlRenderer::DrawCameraView(Camera& cam, const DrawList& list, const glm::mat4& vp, MeshPass pass) {
  ++stats_.cameras;
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  if (pass == MeshPass::Movers) {
    // Over the backdrop's pixels and depths.
  } else if (cam.clearColor) {
    glm::vec4 bg = cam.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  std::vector<std::pair<float, MeshRenderer*>> sorted;
  const Transform& ct = cam.gameObject()->transform();
  glm::vec3 forward = ct.forward(), eye = ct.position();
  for (MeshRenderer* r : list.meshes) {
    if (!IsLayerDrawn(cam, r->gameObject()->layer)) continue;
    if (r->material && r->material->renderQueue >= 3000) continue;
    if (pass != MeshPass::All && backdrop_.movers.count(r) != (pass == MeshPass::Movers ? 1u : 0u)) continue;
    auto asWas = drawnAsWas_.find(r);
    Bounds b = asWas == drawnAsWas_.end() ? r->bounds() : asWas->second->world;
    if (!InView(b, vp)) continue;
    // Nearest first, so the depth test rejects hidden floor before it is shaded.
    glm::vec3 nearCorner = b.center - glm::sign(forward) * b.extents;
    sorted.push_back({glm::dot(nearCorner - eye, forward), r});
  }
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<MeshRenderer*> opaque;
  for (auto& [d, r] : sorted) opaque.push_back(r);
  DrawOpaque(opaque, vp, shadowsValid_, true);
  if (pass != MeshPass::Backdrop) DrawTransparent(cam, list, vp);
}

void GlRenderer::DrawMesh(MeshRenderer& r, gl::Program& program) {
  auto* f = r.gameObject()->GetComponent<MeshFilter>();
  const Mesh& mesh = *f->mesh;
  gl::PrepareMesh(mesh);
  auto asWas = drawnAsWas_.find(&r);
  glm::mat4 model = asWas == drawnAsWas_.end() ? r.gameObject()->transform().localToWorldMatrix() : asWas->second->model;
  program.Set("uModel", model);
  program.Set("uNormalMatrix", glm::inverseTranspose(glm::mat3(model)));
  program.Set("uColor", r.material ? r.material->color() : glm::vec4(1.0f));
  glBindVertexArray(mesh.gpuVao);
  glDrawElements(GL_TRIANGLES, GLsizei(mesh.indices.size()), GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  stats_.triangles += int(mesh.indices.size() / 3);
}

void GlRenderer::DrawOpaque(const std::vector<MeshRenderer*>& renderers, const glm::mat4& vp, bool shadows,
                            bool cullBackFaces) {
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  // Meshes wind counter-clockwise seen from outside; the camera's mirror (it looks along +z)
  // turns that clockwise on screen. Only meshes found closed and wound outwards are culled
  // (an open bowl shows its inside from above); icons never cull.
  bool cull = gl::CullingEnabled() && cullBackFaces;
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  bool culling = false;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // Goes over the list once for each program, so the shared values are set once and not for each
  // mesh, and nearest-first order holds within a program. Meshes whose program is not one of these
  // two are not drawn here; a floor_dirt material needs a renderQueue of 3000 or more, which takes
  // it to DrawTransparent.
  for (gl::Program* p : {&lit_, &unlit_}) {
    bool used = false;
    for (MeshRenderer* r : renderers) {
      if (ProgramFor(r->material.get()) != p) continue;
      if (!used) {
        p->Use();
        p->Set("uViewProjection", vp);
        if (p == &lit_) {
          p->Set("uLightDirection", lightDirection);
          p->Set("uLightColor", kLightColor);
          p->Set("uSkyColor", kSkyColor);
          p->Set("uGroundColor", kGroundColor);
          p->Set("uShadowStrength", shadows ? 0.62f : 0.0f);
          // The max keeps this from dividing by zero before any shadow map has been allocated.
          p->Set("uShadowTexel", glm::vec2(1.0f / float(std::max(shadowAllocated_, 1))));
          p->Set("uShadowMatrix", shadowMatrix_);
          // The shadow map sits on unit 1, and unit 0 is made active again straight after, as
          // later code binds its textures there.
          glActiveTexture(GL_TEXTURE1);
          glBindTexture(GL_TEXTURE_2D, shadowTexture_);
          p->Set("uShadowMap", 1);
          glActiveTexture(GL_TEXTURE0);
        } else {
          p->Set("uShadowMatrix", glm::mat4(1.0f));
        }
        used = true;
      }
      const Mesh& mesh = *r->gameObject()->GetComponent<MeshFilter>()->mesh;
      gl::PrepareMesh(mesh);
      bool wantCull = cull && mesh.gpuCullable && !(r->material && r->material->twoSided);
      if (wantCull != culling) {
        culling = wantCull;
        if (culling) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
      }
      DrawMesh(*r, *p);
    }
  }
  glBindVertexArray(0);
  // Transparent meshes and batched quads are drawn after this without setting the culling state
  // themselves, so it must not be left on. The front face goes back to GL's default.
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

// One sorted list holds four types of component. The kind decides which static_cast is applied, so
// it has to match the component stored beside it.
struct GlRenderer::TransparentItem {
  float distance;
  int order;
  int kind;  // 0 mesh, 1 sprite, 2 trail, 3 particles
  Component* component;
};

void GlRenderer::DrawTransparent(Camera& cam, const DrawList& list, const glm::mat4& vp) {
  const Transform& ct = cam.gameObject()->transform();
  glm::vec3 forward = ct.forward(), camPos = ct.position();
  glm::vec3 right = ct.right(), up = ct.up();
  std::vector<TransparentItem> items;
  auto depthOf = [&](glm::vec3 p) { return glm::dot(p - camPos, forward); };
  for (MeshRenderer* r : list.meshes)
    if (r->material && r->material->renderQueue >= 3000 && IsLayerDrawn(cam, r->gameObject()->layer))
      items.push_back({depthOf(r->bounds().center), r->material->renderQueue, 0, r});
  for (SpriteRenderer* s : LayerSprites(list))
    if (IsLayerDrawn(cam, s->gameObject()->layer))
      items.push_back({depthOf(s->gameObject()->transform().position()), 3000 + s->sortingOrder, 1, s});
  const bool effects = !EffectsOver(list);
  for (TrailRenderer* t : list.trails)
    if (effects && IsLayerDrawn(cam, t->gameObject()->layer))
      items.push_back({depthOf(t->points().back().position), 3000, 2, t});
  for (ParticleSystem* p : list.particles)
    if (effects && IsLayerDrawn(cam, p->gameObject()->layer))
      items.push_back({depthOf(p->gameObject()->transform().position()), 3000, 3, p});
  if (items.empty()) return;
  std::stable_sort(items.begin(), items.end(), [](const TransparentItem& a, const TransparentItem& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.distance > b.distance;
  });
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  bool batching = false;
  for (const TransparentItem& it : items) {
    if (it.kind == 0) {
      if (batching) batch_->Flush();
      batching = false;
      auto* r = static_cast<MeshRenderer*>(it.component);
      gl::Program* p = ProgramFor(r->material.get());
      p->Use();
      p->Set("uViewProjection", vp);
      p->Set("uLightDirection", lightDirection);
      p->Set("uLightColor", kLightColor);
      p->Set("uSkyColor", kSkyColor);
      p->Set("uGroundColor", kGroundColor);
      p->Set("uShadowStrength", 0.0f);
      p->Set("uShadowMatrix", glm::mat4(1.0f));
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      DrawMesh(*r, *p);
      glBindVertexArray(0);
      continue;
    }
    if (!batching) {
      batch_->Begin(&ui_, &uiClip_, vp);
      batching = true;
    }
    if (it.kind == 1) EmitSprite(*static_cast<SpriteRenderer*>(it.component));
    else if (it.kind == 2) EmitTrail(*static_cast<TrailRenderer*>(it.component), -forward);
    else EmitParticles(*static_cast<ParticleSystem*>(it.component), right, up, false);
  }
  if (batching) batch_->Flush();
  batch_->SetAdditive(false);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Places the quad round the sprite's pivot in its own units. A size of 128 by 64 at 64 pixels a
// unit is 2 by 1; with the pivot in the middle it runs from (-1, -0.5) to (1, 0.5) before the
// transform. A sprite without a texture is reported once and skipped.
void GlRenderer::EmitSprite(SpriteRenderer& s) {
  const Sprite& sp = *s.sprite;
  if (!sp.texture) {
    ReportOnce("sprite:" + sp.name, "Renderer: sprite '" + sp.name + "' has no texture");
    return;
  }
  glm::vec2 size = sp.size() / sp.pixelsPerUnit;
  glm::vec2 lo = -sp.pivot * size, hi = lo + size;
  glm::vec2 ts(float(sp.texture->width()), float(sp.texture->height()));
  glm::vec2 uv0 = glm::vec2(sp.rect.x, sp.rect.y) / ts, uv1 = glm::vec2(sp.rect.x + sp.rect.z, sp.rect.y + sp.rect.w) / ts;
  glm::mat4 m = s.gameObject()->transform().localToWorldMatrix();
  glm::vec4 c = s.color * (s.material ? s.material->color() : glm::vec4(1.0f));
  auto P = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
  batch_->SetTexture(gl::TextureId(*sp.texture));
  batch_->SetAdditive(false);
  batch_->Quad({P(lo.x, lo.y), {uv0.x, uv0.y}, c}, {P(lo.x, hi.y), {uv0.x, uv1.y}, c},
               {P(hi.x, hi.y), {uv1.x, uv1.y}, c}, {P(hi.x, lo.y), {uv1.x, uv0.y}, c});
}

void GlRenderer::EmitTrail(TrailRenderer& t, const glm::vec3& toCamera) {
  const auto& pts = t.points();
  batch_->SetFlat();
  batch_->SetAdditive(false);
  std::vector<UiVertex> strip;
  strip.reserve(pts.size() * 2);
  for (size_t i = 0; i < pts.size(); ++i) {
    glm::vec3 a = pts[i > 0 ? i - 1 : i].position, b = pts[i + 1 < pts.size() ? i + 1 : i].position;
    glm::vec3 dir = b - a;
    glm::vec3 side = glm::cross(dir, toCamera);
    float len = glm::length(side);
    side = len > 1e-6f ? side / len : glm::vec3(0.0f);
    float w = t.WidthAt(pts[i].age) * 0.5f;
    glm::vec4 c = t.ColorAt(pts[i].age);
    float v = float(i) / float(pts.size() - 1);
    strip.push_back({pts[i].position - side * w, {0.0f, v}, c});
    strip.push_back({pts[i].position + side * w, {1.0f, v}, c});
  }
  for (size_t i = 0; i + 3 < strip.size(); i += 2) batch_->Quad(strip[i], strip[i + 1], strip[i + 3], strip[i + 2]);
}

// Draws each particle as a square, or a sprite's shape, turned to face the camera through its
// right and up vectors. Positions go through the transform just in local space. ScreenBox repeats
// this size reckoning, so change both together.
void GlRenderer::EmitParticles(ParticleSystem& ps, const glm::vec3& right, const glm::vec3& up, bool underCanvas) {
  const Transform& tr = ps.gameObject()->transform();
  bool local = ps.simulationSpace == ParticleSystem::Space::Local;
  glm::mat4 m = tr.localToWorldMatrix();
  float sizeScale = underCanvas || local ? std::abs(tr.lossyScale().x) : 1.0f;
  const Texture2D* tex = ps.sprite && ps.sprite->texture ? ps.sprite->texture.get() : softDot_.get();
  glm::vec2 uv0(0.0f), uv1(1.0f);
  float aspect = 1.0f;  // height over width: a sprite keeps its shape
  if (ps.sprite && ps.sprite->texture) {
    // The particle's size is its width: a sprite rectangle 32 wide and 64 high gives 2, so it is
    // drawn twice as high as wide. A rectangle without width falls back to 1.
    aspect = ps.sprite->rect.z > 0.0f ? ps.sprite->rect.w / ps.sprite->rect.z : 1.0f;
    glm::vec2 ts(float(tex->width()), float(tex->height()));
    uv0 = glm::vec2(ps.sprite->rect.x, ps.sprite->rect.y) / ts;
    uv1 = uv0 + glm::vec2(ps.sprite->rect.z, ps.sprite->rect.w) / ts;
  }
  batch_->SetTexture(gl::TextureId(*tex));
  batch_->SetAdditive(ps.additive);
  for (const Particle& p : ps.particles()) {
    glm::vec3 c = local ? glm::vec3(m * glm::vec4(p.position, 1.0f)) : p.position;
    float h = p.size * sizeScale * 0.5f;
    float a = glm::radians(p.rotation), cs = std::cos(a) * h, sn = std::sin(a) * h;
    // Turns the quad's axes within the screen plane. At 90 degrees the x axis points along up and
    // the y axis along minus right, each h long before the aspect is applied.
    glm::vec3 rx = right * cs + up * sn, ry = (-right * sn + up * cs) * aspect;
    glm::vec4 col = p.color;
    batch_->Quad({c - rx - ry, {uv0.x, uv0.y}, col}, {c - rx + ry, {uv0.x, uv1.y}, col},
                 {c + rx + ry, {uv1.x, uv1.y}, col}, {c + rx - ry, {uv1.x, uv0.y}, col});
  }
}

// Icons are drawn without shadows, since the map was fitted to the room, and without culling. The
// caller binds the target and clears it.
void GlRenderer::DrawMeshesForIcon(const std::vector<MeshRenderer*>& renderers, const glm::mat4& vp) {
  DrawOpaque(renderers, vp, false, false);
}

// --- batching ---------------------------------------------------------------------------------

void GlRenderer::UiBatch::Init(gl::Program* flat, gl::Program* flatClip) {
  flat_ = flat;
  flatClip_ = flatClip;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  auto stride = GLsizei(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UiVertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UiVertex, uv));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UiVertex, color));
  glBindVertexArray(0);
  vertices_.reserve(4096);
}

void GlRenderer::UiBatch::Destroy() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  vao_ = vbo_ = 0;
}

void GlRenderer::UiBatch::Begin(gl::Program* normal, gl::Program* clip, const glm::mat4& vp) {
  vertices_.clear();
  normal_ = normal;
  clip_ = clip;
  viewProjection_ = vp;
  texture_ = 0;
  plain_ = false;
  clipping_ = false;
}

void GlRenderer::UiBatch::SetTexture(GLuint texture) {
  if (texture == texture_ && !plain_) return;
  Flush();
  texture_ = texture;
  plain_ = false;
}

void GlRenderer::UiBatch::SetFlat() {
  if (flatStandIn) {
    SetTexture(flatStandIn);
    return;
  }
  if (plain_) return;
  Flush();
  plain_ = true;
}

void GlRenderer::UiBatch::SetAdditive(bool additive) {
  if (additive == additive_) return;
  Flush();
  additive_ = additive;
}

void GlRenderer::UiBatch::SetClipping(bool clipping) {
  if (clipping == clipping_) return;
  Flush();
  clipping_ = clipping;
}

void GlRenderer::UiBatch::Add(const UiVertex* v, size_t count) { vertices_.insert(vertices_.end(), v, v + count); }

void GlRenderer::UiBatch::Quad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d) {
  // The corners must go round the quad in order, as both triangles share the diagonal from a to c.
  // Corners given in strip order would make a bow tie; that is why EmitTrail swaps its last two.
  const UiVertex v[6] = {a, b, c, a, c, d};
  vertices_.insert(vertices_.end(), v, v + 6);
}

void GlRenderer::UiBatch::Upload(const UiVertex* v, size_t count) {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Fresh storage for every batch: writing into a buffer a queued draw still reads would make a
  // software rasteriser finish the whole frame so far before the write.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(UiVertex)), v, GL_STREAM_DRAW);
}

void GlRenderer::UiBatch::Flush() {
  gl::Program* program = plain_ ? (clipping_ ? flatClip_ : flat_) : (clipping_ ? clip_ : normal_);
  if (vertices_.empty() || !program) {
    vertices_.clear();
    return;
  }
  program->Use();
  program->Set("uViewProjection", viewProjection_);
  if (!plain_) {
    program->Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
  }
  if (additive_) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  Upload(vertices_.data(), vertices_.size());
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
  glBindVertexArray(0);
  if (stats) {
    ++stats->drawCalls;
    stats->triangles += int(vertices_.size() / 3);
  }
  vertices_.clear();
}

// Draws at once with whatever program, texture and blending the caller has set, past the gathered
// vertices, which stay waiting. Only the vertex buffer is shared with Flush, and each upload
// replaces its contents.
void GlRenderer::UiBatch::DrawImmediate(const UiVertex* v, size_t count) {
  Upload(v, count);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(count));
  glBindVertexArray(0);
  if (stats) ++stats->drawCalls;
}

}  // namespace kh
