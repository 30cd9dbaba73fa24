// The 3D layer patched where small things moved: a ceiling fan turning, a fish crossing its
// tank, a robot driving and the floor it cleans. Drawing the whole room again for those would
// cost a full redraw every frame for a few hundred pixels of change; instead the rectangles
// around each changed mesh (where it was drawn and where it is now) are drawn again into the
// kept layer, on its own pixel grid, at full size.
//
// A patch is planned only when the layer can take it: one orthographic camera that has not moved,
// nothing changed but meshes (sprites, trails, live particles and cameras redraw as before), the
// box round all shadow casters the same (the shadow map is fitted to it: were it to change, every
// shadow would shift), and what changed covers less than a third of the view. A shadow caster
// that changed (a clue pulsing) is patched with the ground its shadow may fall on. A mesh whose last change named its region (Mesh::MarkChanged
// with a box) is patched over that region only.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>

#include "platform/backends/sdl_gl/gl_renderer.h"
#include "platform/backends/sdl_gl/gl_renderer_internal.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"

namespace kh {
namespace {

// The share of the view above which a full redraw (small, stretched) is cheaper than patches.
constexpr float kMostPatched = 0.33f;
// Boxes closer than this (pixels) are drawn as one; so are boxes whose common box is not much
// bigger than the two: each patch pays a fixed price (a clear, and every mesh under it shaded
// whole), which a few thousand pixels more cost less than.
constexpr int kJoin = 12;
constexpr double kJoinSlack = 24000.0;
constexpr size_t kMostRects = 6;
// Pixels of room drawn into the backdrop round a patch that needs it: a turning blade's box
// changes a little from frame to frame, and the next patches fall inside.
constexpr int kBackdropMargin = 16;
// Pieces the backdrop keeps before it starts again.
constexpr size_t kMostHeld = 12;

// What a mesh looks like but for where it is.
std::uint64_t AppearanceOf(const MeshRenderer& r) {
  FrameHasher h;
  h.Add(&r);
  h.Add(r.gameObject()->layer);
  h.Add(r.castShadows);
  h.Add(r.gameObject()->GetComponent<MeshFilter>()->mesh.get());
  h.Add(r.material.get());
  if (r.material) {
    h.Add(r.material->color());
    h.Add(r.material->renderQueue);
    h.Add(r.material->shader);
  }
  return h.h;
}

// Everything about a mesh renderer that shows, but its mesh's version.
std::uint64_t LookOf(const MeshRenderer& r) {
  FrameHasher h;
  h.Add(AppearanceOf(r));
  h.Add(r.gameObject()->transform().localToWorldMatrix());
  return h.h;
}

// The box round every caster, as the shadow map is fitted; false when there is none.
bool CasterBox(const std::vector<MeshRenderer*>& meshes, Bounds& box) {
  bool any = false;
  for (MeshRenderer* r : meshes) {
    if (!CastsShadow(*r)) continue;
    Bounds b = r->bounds();
    if (!any) box = b;
    else box.Encapsulate(b);
    any = true;
  }
  return any;
}

// A caster with the ground its shadow can fall on: its box slid away from the light down to the
// lowest caster (the floor), and a little more for the shadow's soft edge.
Bounds WithShadow(const Bounds& b, glm::vec3 towardsLight, float groundY) {
  Bounds out = b;
  if (towardsLight.y <= 1e-3f) return out;
  for (int i = 0; i < 8; ++i) {
    glm::vec3 c = b.Corner(i);
    float drop = std::max(c.y - groundY, 0.0f);
    glm::vec3 ground = c - towardsLight * (drop / towardsLight.y);
    out.Encapsulate({ground, glm::vec3(0.05f, 0.0f, 0.05f)});
  }
  return out;
}

// The grid pixels a world box covers through the anchor's projection, a pixel of margin round.
glm::ivec4 GridBox(const Bounds& b, const glm::mat4& vp, int width, int height) {
  glm::vec2 mn(1e30f), mx(-1e30f);
  for (int i = 0; i < 8; ++i) {
    glm::vec3 c = b.Corner(i);
    glm::vec4 p = vp * glm::vec4(c, 1.0f);
    glm::vec2 n = glm::vec2(p) / p.w;
    glm::vec2 px((n.x * 0.5f + 0.5f) * float(width), (n.y * 0.5f + 0.5f) * float(height));
    mn = glm::min(mn, px);
    mx = glm::max(mx, px);
  }
  mn = glm::clamp(mn, glm::vec2(-1e8f), glm::vec2(1e8f));
  mx = glm::clamp(mx, glm::vec2(-1e8f), glm::vec2(1e8f));
  return {int(std::floor(mn.x)) - 2, int(std::floor(mn.y)) - 2, int(std::ceil(mx.x)) + 2, int(std::ceil(mx.y)) + 2};
}

Bounds WorldBox(const Bounds& local, const glm::mat4& m) {
  glm::vec3 mn(1e30f), mx(-1e30f);
  for (int i = 0; i < 8; ++i) {
    glm::vec3 c = local.Corner(i);
    glm::vec3 w(m * glm::vec4(c, 1.0f));
    mn = glm::min(mn, w);
    mx = glm::max(mx, w);
  }
  return Bounds::FromMinMax(mn, mx);
}

glm::ivec4 Union(glm::ivec4 a, glm::ivec4 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}
double Area(glm::ivec4 a) { return double(a.z - a.x) * double(a.w - a.y); }
bool Near(glm::ivec4 a, glm::ivec4 b) {
  if (a.x <= b.z + kJoin && b.x <= a.z + kJoin && a.y <= b.w + kJoin && b.y <= a.w + kJoin) return true;
  return Area(Union(a, b)) <= Area(a) + Area(b) + kJoinSlack;
}
// Joins rectangles that overlap or lie near each other, until none do.
void JoinNear(std::vector<glm::ivec4>& rects) {
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < rects.size() && !joined; ++i)
      for (size_t j = i + 1; j < rects.size() && !joined; ++j)
        if (Near(rects[i], rects[j])) {
          rects[i] = Union(rects[i], rects[j]);
          rects.erase(rects.begin() + long(j));
          joined = true;
        }
  }
}

// What the layer shows besides its meshes, the cameras' places left out.
// Without the projections too: what a zooming camera shows more or less of.
std::uint64_t RestOf(const std::vector<Camera*>& cameras, const std::vector<SpriteRenderer*>& sprites,
                     bool live, int width, int height, bool withProjections = true) {
  FrameHasher h;
  h.Add(width);
  h.Add(height);
  for (Camera* c : cameras) {
    h.Add(c);
    h.Add(c->orthographic);
    if (withProjections) h.Add(c->projectionMatrix());
    h.Add(c->gameObject()->transform().rotation());
    h.Add(c->backgroundColor);
    h.Add(c->clearColor);
    h.Add(c->cullingMask);
  }
  for (SpriteRenderer* s : sprites) {
    h.Add(s);
    h.Add(s->gameObject()->transform().localToWorldMatrix());
    h.Add(s->color);
    h.Add(s->sprite.get());
  }
  h.Add(live);
  return h.h;
}

}  // namespace

void GlRenderer::RecordDrawn(const DrawList& list, int width, int height) {
  drawnMeshes_.clear();
  drawnValid_ = layer_.valid && layer_.scrollable;
  if (!drawnValid_) return;
  const bool live = HasEffects(list) && !EffectsOver(list);
  drawnRest_ = RestOf(list.cameras, LayerSprites(list), live, width, height);
  drawnLook_ = RestOf(list.cameras, LayerSprites(list), live, width, height, false);
  for (MeshRenderer* r : list.meshes) {
    const Mesh& mesh = *r->gameObject()->GetComponent<MeshFilter>()->mesh;
    Bounds world = r->bounds();
    drawnMeshes_[r] = {LookOf(*r), mesh.version(), GridBox(world, layer_.anchorViewProjection, width, height),
                       world, CastsShadow(*r), false, AppearanceOf(*r), r->gameObject()->transform().localToWorldMatrix(),
                       int(mesh.indices.size() / 3)};
  }
  drawnCastersValid_ = CasterBox(list.meshes, drawnCasters_);
}

bool GlRenderer::PlanPatch(const DrawList& list, int width, int height) {
  patchRects_.clear();
  if (!patchMovers || !drawnValid_ || !layer_.valid || !layer_.scrollable || layer_.scaled) return false;
  if (HasEffects(list) && !EffectsOver(list)) return false;
  int viewX = 0, viewY = 0;
  if (!ScrollOffset(list, width, height, &viewX, &viewY) || viewX != layer_.viewX || viewY != layer_.viewY)
    return false;
  if (RestOf(list.cameras, LayerSprites(list), false, width, height) != drawnRest_) return false;
  // Shadows may change only where a changed caster throws them, and only while the shadow map's
  // fit stays as it was.
  const bool shadowsChanged = ShadowSignature(list) != shadowSignature_;
  Bounds casters;
  if (shadowsChanged) {
    if (!drawnCastersValid_ || !CasterBox(list.meshes, casters)) return false;
    if (casters.center != drawnCasters_.center || casters.extents != drawnCasters_.extents) return false;
  }
  const float groundY = casters.min().y;

  const glm::mat4& vp = layer_.anchorViewProjection;
  std::vector<glm::ivec4> boxes;
  patchShadowBoxes_.clear();
  auto shaded = [&](const Bounds& b) {
    patchShadowBoxes_.push_back(GridBox(WithShadow(b, lightDirection, groundY), vp, width, height));
    return patchShadowBoxes_.back();
  };
  for (auto& [r, d] : drawnMeshes_) d.seen = false;
  patchChanged_.clear();
  patchShadows_ = shadowsChanged;
  for (MeshRenderer* r : list.meshes) {
    const Mesh& mesh = *r->gameObject()->GetComponent<MeshFilter>()->mesh;
    auto it = drawnMeshes_.find(r);
    if (it == drawnMeshes_.end()) {  // came into the room
      patchChanged_.push_back(r);
      if (CastsShadow(*r) && !r->steadyShadow) {
        if (!shadowsChanged) return false;
        boxes.push_back(shaded(r->bounds()));
      } else {
        boxes.push_back(GridBox(r->bounds(), vp, width, height));
      }
      continue;
    }
    DrawnMesh& was = it->second;
    was.seen = true;
    std::uint64_t look = LookOf(*r);
    if (look == was.look && mesh.version() == was.meshVersion) continue;
    patchChanged_.push_back(r);
    if ((was.cast || CastsShadow(*r)) && !r->steadyShadow) {
      // Its shadow changed too: where it fell, and where it falls now.
      if (!shadowsChanged) return false;
      boxes.push_back(shaded(was.world));
      boxes.push_back(shaded(r->bounds()));
      continue;
    }
    const Bounds* region = mesh.changedRegion();
    if (look == was.look && region && mesh.version() == was.meshVersion + 1) {
      boxes.push_back(GridBox(WorldBox(*region, r->gameObject()->transform().localToWorldMatrix()), vp, width, height));
    } else {
      boxes.push_back(was.box);
      boxes.push_back(GridBox(r->bounds(), vp, width, height));
    }
  }
  for (auto& [r, d] : drawnMeshes_)
    if (!d.seen) {  // left or was hidden
      boxes.push_back(d.cast ? shaded(d.world) : d.box);
      patchChanged_.push_back(r);
    }

  // Only the part in view is kept in the ring.
  glm::ivec4 view(viewX, viewY, viewX + width, viewY + height);
  std::vector<glm::ivec4> rects;
  for (glm::ivec4 b : boxes) {
    b = IntersectBox(b, view);
    if (!Empty(b)) rects.push_back(b);
  }
  JoinNear(rects);
  if (rects.size() > kMostRects) {
    glm::ivec4 all = rects.front();
    for (const glm::ivec4& r : rects) all = Union(all, r);
    rects = {all};
  }
  double area = 0.0;
  for (const glm::ivec4& r : rects) area += double(r.z - r.x) * double(r.w - r.y);
  if (area > kMostPatched * double(width) * double(height)) return false;
  for (const glm::ivec4& r : rects) patchRects_.push_back({r.x, r.y, r.z, r.w});
  return true;
}

bool GlRenderer::PlanSlideOverMovers(const DrawList& list, int width, int height, int* viewX, int* viewY) {
  slideFrozen_.clear();
  slidePatches_.clear();
  drawnAsWas_.clear();
  if (!slideOverMovers || !patchMovers || !drawnValid_ || !layer_.valid || !layer_.scrollable || layer_.scaled ||
      !layer_.fullSize)
    return false;
  if (HasEffects(list) && !EffectsOver(list)) return false;
  if (!ScrollOffset(list, width, height, viewX, viewY)) return false;
  const int ox = layer_.viewX, oy = layer_.viewY, x = *viewX, y = *viewY;
  if ((x == ox && y == oy) || std::abs(x - ox) >= width || std::abs(y - oy) >= height) return false;
  // The same zoom, turn and sprites. Shadows may have changed only below casters that changed,
  // the shadow map's fit staying as it was: the strips are drawn under the new shadows, which
  // differ from the old only there. The fit is what counts, not whether the map changed this
  // frame: a caster an earlier slide left standing with its old shadow is in the map as it is.
  if (RestOf(list.cameras, LayerSprites(list), false, width, height) != drawnRest_) return false;
  // Worked out only when a caster changed.
  Bounds casters;
  std::optional<bool> fit;
  auto fitHolds = [&] {
    if (!fit)
      fit = drawnCastersValid_ && CasterBox(list.meshes, casters) && casters.center == drawnCasters_.center &&
            casters.extents == drawnCasters_.extents;
    return *fit;
  };
  if (ShadowSignature(list) != shadowSignature_ && !fitHolds()) return false;
  const std::vector<glm::ivec4> strips = SlideStrips(x, y, width, height);
  std::vector<const MeshRenderer*> asWas;
  auto inStrips = [&](const glm::ivec4& box) {
    for (const glm::ivec4& s : strips)
      if (!Empty(IntersectBox(box, s))) return true;
    return false;
  };
  const glm::mat4& vp = layer_.anchorViewProjection;
  const glm::ivec4 view(x, y, x + width, y + height);
  // A shadow caster's place takes in the ground its shadow falls on.
  auto place = [&](const Bounds& b, bool casts) {
    return GridBox(casts ? WithShadow(b, lightDirection, casters.min().y) : b, vp, width, height);
  };
  // Boxes drawn again as the room is now, and what stands still in the picture beside them:
  // those that only moved (drawn there as they were, if a box reaches them) and the others
  // (which cannot be drawn as the picture has them: a box that reaches one takes it in).
  std::vector<glm::ivec4> patches;
  std::vector<std::pair<const MeshRenderer*, glm::ivec4>> standing, unmovable;
  for (auto& [r, d] : drawnMeshes_) d.seen = false;
  for (MeshRenderer* r : list.meshes) {
    auto it = drawnMeshes_.find(r);
    if (it == drawnMeshes_.end()) {  // came: not in the picture, nor in the strips
      const bool casts = CastsShadow(*r) && !r->steadyShadow;
      if (casts && !fitHolds()) return false;
      const glm::ivec4 now = place(r->bounds(), casts);
      if (inStrips(now)) return false;
      slideFrozen_.push_back({r, std::nullopt});
      unmovable.push_back({r, now});
      continue;
    }
    DrawnMesh& was = it->second;
    was.seen = true;
    const Mesh& mesh = *r->gameObject()->GetComponent<MeshFilter>()->mesh;
    if (LookOf(*r) == was.look && mesh.version() == was.meshVersion) continue;
    // One whose shadow changed stands still in the picture with its shadow as it was; the
    // strips, and any box drawn again, would show the new one.
    const bool casts = (was.cast || CastsShadow(*r)) && !r->steadyShadow;
    if (casts && !fitHolds()) return false;
    const glm::ivec4 wasAt = casts ? place(was.world, true) : was.box, now = place(r->bounds(), casts);
    const bool opaque = !r->material || r->material->renderQueue < 3000;
    const bool onlyMoved =
        !casts && opaque && mesh.version() == was.meshVersion && AppearanceOf(*r) == was.appearance;
    if (!inStrips(wasAt) && !inStrips(now)) {
      slideFrozen_.push_back({r, was});
      if (onlyMoved) standing.push_back({r, Union(wasAt, now)});
      else unmovable.push_back({r, Union(wasAt, now)});
      continue;
    }
    if (!onlyMoved) {
      // A curtain changing its shape, a glow its colour, a caster and its shadow: drawn again as
      // it is, where it was and where it is, and recorded as drawn so.
      patches.push_back(wasAt);
      patches.push_back(now);
      continue;
    }
    // In the strips, one that only moved (a fan turning, a curtain swaying) is drawn there
    // where the picture has it, so the strips join the picture it stands still on.
    slideFrozen_.push_back({r, was});
    asWas.push_back(r);
  }
  for (auto& [r, d] : drawnMeshes_)
    if (!d.seen) {  // went: still in the picture
      if (d.cast && !fitHolds()) return false;
      const glm::ivec4 wasAt = d.cast ? place(d.world, true) : d.box;
      if (inStrips(wasAt)) return false;
      slideFrozen_.push_back({r, d});
      unmovable.push_back({r, wasAt});
    }
  // A box drawn again takes in whatever it reaches that cannot stand in it as the picture has
  // it: that too is drawn as it is, where it was and where it is, and so on.
  std::vector<glm::ivec4> rects;
  for (glm::ivec4 b : patches) {
    b = IntersectBox(b, view);
    if (!Empty(b)) rects.push_back(b);
  }
  std::vector<bool> taken(unmovable.size(), false);
  for (bool grew = !rects.empty(); grew;) {
    grew = false;
    JoinNear(rects);
    for (size_t i = 0; i < unmovable.size(); ++i) {
      if (taken[i]) continue;
      for (const glm::ivec4& r : rects)
        if (!Empty(IntersectBox(r, unmovable[i].second))) taken[i] = true;
      if (!taken[i]) continue;
      grew = true;
      const glm::ivec4 b = IntersectBox(unmovable[i].second, view);
      if (!Empty(b)) rects.push_back(b);
    }
  }
  for (size_t i = 0; i < unmovable.size(); ++i)
    if (taken[i])
      std::erase_if(slideFrozen_, [&](const auto& frozen) { return frozen.first == unmovable[i].first; });
  double area = 0.0;
  for (const glm::ivec4& r : rects) {
    area += Area(r);
    for (const auto& [m, box] : standing)
      if (!Empty(IntersectBox(r, box))) asWas.push_back(m);
  }
  if (area > kMostPatched * double(width) * double(height)) return false;
  if (slideFrozen_.empty() && rects.empty()) return false;
  for (const MeshRenderer* r : asWas) drawnAsWas_[r] = &drawnMeshes_.at(r);
  for (const glm::ivec4& r : rects) slidePatches_.push_back({r.x, r.y, r.z, r.w});
  return true;
}

bool GlRenderer::OnlySmallMoversChanged(const DrawList& list, int width, int height) const {
  if (!drawnValid_ || (HasEffects(list) && !EffectsOver(list))) return false;
  if (RestOf(list.cameras, LayerSprites(list), false, width, height, false) != drawnLook_) return false;
  double area = 0.0;
  size_t kept = 0;
  const glm::ivec4 view(layer_.viewX, layer_.viewY, layer_.viewX + width, layer_.viewY + height);
  for (MeshRenderer* r : list.meshes) {
    auto it = drawnMeshes_.find(r);
    if (it == drawnMeshes_.end()) return false;  // came into the room
    ++kept;
    const DrawnMesh& was = it->second;
    const Mesh& mesh = *r->gameObject()->GetComponent<MeshFilter>()->mesh;
    if (LookOf(*r) == was.look && mesh.version() == was.meshVersion) continue;
    const glm::ivec4 b = IntersectBox(was.box, view);
    if (!Empty(b)) area += Area(b);
  }
  if (kept != drawnMeshes_.size()) return false;  // something left the room or was hidden
  return area <= kMostPatched * double(width) * double(height);
}

void GlRenderer::PatchLayer(const DrawList& list, const FrameTargets& t) {
  if (!layer_.fullSize) {
    // Stretched from a smaller picture (after a zoom, say): made whole at full size once, which
    // the next frames can patch; a room whose movers never rest would otherwise stay blurred.
    RefineLayer(list, t);
    bandRows_ = glm::ivec4(0, 0, t.width, t.height);
    return;
  }
  glm::ivec4 changed(0);
  bool any = false;
  patchedFrame_ = frame_;
  const bool fromBackdrop = ReadyBackdrop(t);
  for (const GridRect& r : patchRects_) {
    if (fromBackdrop) PatchFromBackdrop(list, r, t);
    else RenderIntoRing(list, r, t);
    glm::ivec4 frame(r.x0 - layer_.viewX, r.y0 - layer_.viewY, r.x1 - layer_.viewX, r.y1 - layer_.viewY);
    layerChanged_.push_back(frame);
    if (t.multisampleFbo) {
      const glm::ivec2 rows(std::clamp(frame.y, 0, t.height), std::clamp(frame.w, 0, t.height));
      if (rows.y > rows.x)
        layer_.patched = layer_.patched.y > layer_.patched.x
                             ? glm::ivec2(std::min(layer_.patched.x, rows.x), std::max(layer_.patched.y, rows.y))
                             : rows;
    }
    changed = any ? Union(changed, frame) : frame;
    any = true;
  }
  // A layer not yet antialiased goes on being so, a band a frame, while things move on it: on
  // the frame the movers wait, when nothing that changed reaches the band's rows (so no frame
  // pays for both), else with them. Never twice in a row, should the next frame not wait.
  const bool banding = !layer_.refined && !RefineWaits(list, t);
  const bool bandWaits = banding && moverFrameInterval > 1 && reuseAllowed_ && bandLeftFrame_ != frame_ - 1 &&
                         EffectsLetMoversWait(list) && NextBandClearOfChanges(list, t);
  if (bandWaits) bandLeftFrame_ = frame_;
  if (banding && !bandWaits) {
    RefineLayer(list, t);
    if (!Empty(bandRows_)) {
      layerChanged_.push_back(bandRows_);
      changed = any ? Union(changed, bandRows_) : bandRows_;
      any = true;
    }
  }
  bandRows_ = any ? changed : glm::ivec4(0);
}

bool GlRenderer::ReadyBackdrop(const FrameTargets&) {
  if (!backdropPatches) return false;
  Backdrop& b = backdrop_;
  // It holds pixels of one grid, seen from one place, under one shadow map.
  FrameHasher grid;
  grid.Add(anchorings_);
  grid.Add(layer_.viewX);
  grid.Add(layer_.viewY);
  if (grid.h != b.grid) {
    ReleaseBackdrop();
    b.grid = grid.h;
    b.shadows = shadowSignature_;
  }
  if (shadowSignature_ != b.shadows) {
    // Shadows changed only where this frame's patches go (they take in the ground under every
    // caster that changed): the pieces there are drawn again, the others hold.
    if (patchShadows_) {
      for (const glm::ivec4& box : patchShadowBoxes_) DropBackdropPieces(GridRect{box.x, box.y, box.z, box.w});
    } else {
      DropBackdropPieces();
      b.movers.clear();
    }
    b.shadows = shadowSignature_;
  }
  // Whatever changed is a mover from now on; one that was still so far is in the pixels of the
  // pieces it lay in, which are drawn again without it.
  for (const MeshRenderer* r : patchChanged_) {
    if (!b.movers.insert(r).second) continue;
    auto it = drawnMeshes_.find(r);
    if (it != drawnMeshes_.end()) {
      const glm::ivec4& box = it->second.box;
      DropBackdropPieces(GridRect{box.x, box.y, box.z, box.w});
    }
  }
  // A shadow that changed falls on the room behind the movers too: this frame draws it as it is.
  return !patchShadows_;
}

void GlRenderer::PatchFromBackdrop(const DrawList& list, const GridRect& r, const FrameTargets& t) {
  Backdrop& b = backdrop_;
  const int w = t.width, h = t.height;
  auto piece = std::find_if(b.pieces.begin(), b.pieces.end(), [&](const Backdrop::Piece& p) {
    return p.rect.x0 <= r.x0 && p.rect.y0 <= r.y0 && p.rect.x1 >= r.x1 && p.rect.y1 >= r.y1;
  });
  if (piece == b.pieces.end()) {
    if (b.pieces.size() >= kMostHeld) DropBackdropPieces();
    Backdrop::Piece p;
    p.rect = {std::max(r.x0 - kBackdropMargin, layer_.viewX), std::max(r.y0 - kBackdropMargin, layer_.viewY),
              std::min(r.x1 + kBackdropMargin, layer_.viewX + w), std::min(r.y1 + kBackdropMargin, layer_.viewY + h)};
    const int pw = p.rect.x1 - p.rect.x0, ph = p.rect.y1 - p.rect.y0;
    glGenFramebuffers(1, &p.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, p.fbo);
    glGenRenderbuffers(1, &p.color);
    glBindRenderbuffer(GL_RENDERBUFFER, p.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pw, ph);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, p.color);
    // As the layer's: a blit of depths needs the same format on both sides.
    glGenRenderbuffers(1, &p.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, p.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, pw, ph);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, p.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      ReportOnce("backdrop", "Renderer: the room behind moving things cannot be kept here; all under them is drawn again");
      b.pieces.push_back(p);
      backdropPatches = false;
      ReleaseBackdrop();
      RenderIntoRing(list, r, t);
      return;
    }
    RenderGridRect(list, p.rect, 0, 0, w, h, MeshPass::Backdrop);
    b.pieces.push_back(p);
    piece = b.pieces.end() - 1;
  }
  // The room behind, its depths with it, then what moves (and what is see-through) over it.
  const GridRect& from = piece->rect;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, piece->fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.layerFbo);
  ForEachRingPiece(r.x0, r.y0, r.x1, r.y1, w, h, [&](int gx, int gy, int pw, int ph, int rx, int ry) {
    const int sx = gx - from.x0, sy = gy - from.y0;
    glBlitFramebuffer(sx, sy, sx + pw, sy + ph, rx, ry, rx + pw, ry + ph,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
  });
  glBindFramebuffer(GL_FRAMEBUFFER, t.layerFbo);
  ForEachRingPiece(r.x0, r.y0, r.x1, r.y1, w, h, [&](int gx, int gy, int pw, int ph, int rx, int ry) {
    RenderGridRect(list, {gx, gy, gx + pw, gy + ph}, rx, ry, w, h, MeshPass::Movers);
  });
}

void GlRenderer::DropBackdropPieces() { DropBackdropPieces(GridRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}); }

void GlRenderer::DropBackdropPieces(const GridRect& r) {
  std::vector<Backdrop::Piece>& pieces = backdrop_.pieces;
  auto overlaps = [&](const Backdrop::Piece& p) {
    return p.rect.x0 < r.x1 && r.x0 < p.rect.x1 && p.rect.y0 < r.y1 && r.y0 < p.rect.y1;
  };
  for (Backdrop::Piece& p : pieces)
    if (overlaps(p)) {
      glDeleteFramebuffers(1, &p.fbo);
      glDeleteRenderbuffers(1, &p.color);
      glDeleteRenderbuffers(1, &p.depth);
    }
  pieces.erase(std::remove_if(pieces.begin(), pieces.end(), overlaps), pieces.end());
}

void GlRenderer::ReleaseBackdrop() {
  DropBackdropPieces();
  backdrop_ = {};
}

}  // namespace kh
