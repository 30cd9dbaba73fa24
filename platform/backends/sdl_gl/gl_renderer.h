// The GL ES 3 scene renderer of the window back end. Per frame: a shadow map for the key light,
// then every enabled camera in depth order (opaque meshes, then sprites, trails, particles and
// blended meshes back to front, into the screen or the camera's render texture), then the UI
// canvases in sorting order over the picture. Limits: one directional key light; no per-pixel
// lights beyond it; canvases are drawn once, on the screen target.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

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
  int shadowTexels = 0;  // of the shadow map, drawn again this frame
  int scissorMasks = 0;  // masks that clipped by the scissor, not the stencil
  bool wholeAtRest = false;  // the room drawn whole and sharp at once (a camera's rest after a zoom)
  bool band = false;  // a band of the room antialiased
};

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  bool Init(std::string* error);
  void Shutdown();

  struct FrameTargets {
    // A band of the picture (full width, bandHeight rows), multisampled, and a single-sampled
    // band of the same size it is resolved into; 0: no antialiasing.
    GLuint multisampleFbo = 0, resolveFbo = 0;
    int bandHeight = 0;
    int motionWidth = 0, motionHeight = 0;  // the smaller picture of frames in motion
    GLuint layerFbo = 0;   // the 3D picture (colour and depth), kept from frame to frame
    GLuint layerTexture = 0;  // its colour, sampled scaled while the camera moves; 0: none
    GLuint frameFbo = 0;   // the finished picture: the layer with the UI over it (stencil only)
    int width = 0, height = 0;
  };
  // Draws a frame. The 3D layer is kept from frame to frame:
  // - Nothing it shows changed: it is reused as it is.
  // - Only the camera moved, across the view (a pan): the picture slides. The layer is a ring
  //   whose rows and columns wrap around; only the strips that came into view are drawn, on the
  //   same pixel grid, and the ring is copied out in up to four pieces. The view is placed on
  //   whole pixels of that grid (at most half a pixel from the camera's true place).
  // - The camera zoomed, or panned while small things moved: the kept picture is drawn into the
  //   frame scaled and shifted (what moved stands still until the camera does). Where the kept
  //   picture does not reach (a zoom out), a picture wider than the view is drawn, smaller.
  // - Anything else changed (a renderer's placement, mesh, material or sprite, live particles
  //   or trails): it is drawn again, smaller and without multisampling while things move
  //   (motion hides both, and a software rasteriser pays for every pixel and sample), then
  //   stretched.
  // Once the picture holds still after any of these, it is drawn once more at its best: at full
  // size first if it was stretched, then antialiased, one band a frame (a frame stays cheap, and
  // the multisampled target is one band). The shadow map is drawn only when a shadow caster
  // changed; the UI every frame.
  // With reuseAllowed, a frame that would come out exactly as the last one (same 3D layer, same
  // UI state) is not drawn at all: frameFbo still holds it. Returns whether anything was drawn.
  bool RenderFrame(Scene& scene, const FrameTargets& targets, bool reuseAllowed = false);
  // Forces the next frame to redraw everything (new targets after a resize).
  void InvalidateCaches() {
    layer_ = {};
    frameValid_ = false;
    shadowSignature_ = 0;
    shadowCasters_.clear();
    ++anchorings_;
  }
  // What the last frame did to the 3D layer.
  enum class LayerWork { Reused, Scrolled, Redrawn, Refined, Patched, Scaled };
  LayerWork layerWork() const { return layerWork_; }
  bool layerRedrawn() const { return layerWork_ != LayerWork::Reused; }
  // Draws meshes lit by the key light without shadows into the bound framebuffer (icons).
  void DrawMeshesForIcon(const std::vector<MeshRenderer*>& renderers, const glm::mat4& viewProjection);

  const RenderStats& stats() const { return stats_; }
  // Small changes over a still room drawn again alone (see PlanPatch); off: redrawn whole.
  bool patchMovers = true;
  // Patches start from the room behind the movers and draw only them again (see
  // PatchFromBackdrop); off: everything under a patch is drawn again.
  bool backdropPatches = true;
  // When shadow casters change inside the box round them all, only the part of the shadow map
  // under them is drawn again (see PatchShadowMap); off: the whole map.
  bool shadowPatches = true;
  // A pan over moving things slides the picture with them standing still on it, when none of
  // them lies in the strips that come into view (see PlanSlideOverMovers); off: it is scaled.
  bool slideOverMovers = true;
  // A moving camera shown by scaling the kept picture (see PlanScaled); off: redrawn whole.
  bool scaleInMotion = true;
  // Things moving on their own over a still room (a fan, a curtain, a pulse) are drawn every
  // this many frames, the UI over them whenever it changes; 1: every frame.
  int moverFrameInterval = 2;
  // A mask that is a plain rectangle on the screen clips by the scissor (see PushMask); off:
  // every mask writes its shape into the stencil.
  bool scissorMasks = true;
  // A spotlight overlay is shaded only in the ring round its hole, plain beyond it (see
  // DrawSpotlight); off: its shader runs over all of it.
  bool plainDim = true;
  // Frames the room's picture holds still, after the camera moved, before it is antialiased
  // band by band (see RefineWaits); 0: from the first still frame.
  int refineDelayFrames = 10;
  // The key light, pointing from the scene towards the light.
  glm::vec3 lightDirection;
  int shadowMapSize = 1536;

 private:
  struct DrawList;
  struct TransparentItem;
  class UiBatch;

  // The 3D layer kept between frames (see RenderFrame).
  struct LayerCache {
    bool valid = false;
    bool refined = false;       // all of it drawn at its best (full size; antialiased if possible)
    // With refined: frame rows left unantialiased under the UI's opaque cover (nobody sees them).
    glm::ivec4 unrefined{0};
    // Without refined: the frame rows the next sweep antialiases, when only those are left
    // (rows the cover no longer hides); empty: all of them.
    glm::ivec2 sweep{0};
    // Frame rows that patches drew single-sampled since the last sweep: once what moved there
    // rests, they are antialiased again (a sweep of those rows alone).
    glm::ivec2 patched{0};
    bool fullSize = false;      // drawn at full size (not stretched from a smaller picture)
    bool scrollable = false;    // one camera, laid out on the anchor's pixel grid
    std::uint64_t scene = 0;    // what it shows, the camera's position left out
    std::uint64_t full = 0;     // the same with the camera's position: last frame's
    std::uint64_t version = 0;  // counts changes to the layer's pixels
    const Camera* camera = nullptr;
    glm::vec3 anchor{0.0f};     // the camera's position the pixel grid is laid from
    glm::mat4 anchorViewProjection{1.0f};
    glm::mat4 anchorProjection{1.0f};  // the camera's zoom the grid was laid at
    int viewX = 0, viewY = 0;   // the view's bottom-left on that grid; held at (view mod size)
    // The frame shows the layer scaled (the camera moves): the layer is not the camera's view.
    bool scaled = false;
    // With scaled, the layer may hold a picture wider than the view, smaller, in its corner:
    // its size in pixels (0: the ring as it is, on the anchor's grid).
    int cornerWidth = 0, cornerHeight = 0;
  };
  // A scaled frame: where the frame's corners fall in the layer's texture, and whether a wider
  // picture must be drawn first.
  struct ScaledPlan {
    bool widen = false;
    glm::vec2 uv[4];  // frame corners bottom-left, bottom-right, top-right, top-left
  };
  struct GridRect {
    int x0, y0, x1, y1;  // pixels on the anchor's grid, [x0, x1) x [y0, y1)
  };
  // What a view of the room draws: everything; the backdrop (all but the movers, opaque only);
  // or the movers and everything see-through over what the target holds (nothing cleared).
  enum class MeshPass { All, Backdrop, Movers };
  // The room behind the things moving on it, in pieces round where they move, on the layer's
  // grid: a patch starts from its pixels and depths and draws only the movers again (see
  // gl_layer_patch.cpp).
  struct Backdrop {
    struct Piece {
      GridRect rect;
      GLuint fbo = 0, color = 0, depth = 0;  // the rectangle's pixels and depths, its corner at 0, 0
    };
    std::uint64_t grid = 0;     // the layer's anchoring and view it was drawn on
    std::uint64_t shadows = 0;  // the shadow map it was drawn with
    std::unordered_set<const MeshRenderer*> movers;  // left out of it
    std::vector<Piece> pieces;
  };

  void Gather(Scene& scene, DrawList& list);
  // What the 3D layer shows, the cameras' positions left out.
  std::uint64_t LayerSignature(const DrawList& list, int width, int height) const;
  bool ScrollOffset(const DrawList& list, int width, int height, int* viewX, int* viewY) const;
  void Anchor(Camera& cam);
  // Draws a rectangle of the anchor's grid at (x, y) of the bound framebuffer.
  void RenderGridRect(const DrawList& list, const GridRect& r, int x, int y, int width, int height,
                      MeshPass pass = MeshPass::All);
  // Draws a rectangle of the grid into the layer where the ring holds it (split where it wraps).
  void RenderIntoRing(const DrawList& list, const GridRect& r, const FrameTargets& t);
  void RefineLayer(const DrawList& list, const FrameTargets& t);
  // Whether antialiasing waits a little longer: the camera moved a moment ago and may move
  // again (a player's pan stops and starts, a flight ends with a tap and the next begins).
  bool RefineWaits(const DrawList& list, const FrameTargets& t) const;
  // The picture was drawn again, wholly or in part: refined or not, and any sweep to come
  // antialiases all of it from its first band.
  void SweepAllAgain(bool refined);
  // Cuts the rows into this sweep's bands, thinner where more is drawn (PlanBands).
  void PlanRefineBands(const FrameTargets& t);
  // Moves the next band to antialias past those under the UI's opaque cover; true: none is left.
  bool SkipCoveredBands(const DrawList& list, const FrameTargets& t);
  void RedrawLayer(const DrawList& list, const FrameTargets& t);
  // Small things moving over a still room (a fan turning, a robot and the floor it cleans): when
  // only some meshes changed, the camera held still and what changed covers little of the view,
  // the rectangles around them (where they were and where they are) are planned into
  // patchRects_ and drawn again alone. See gl_layer_patch.cpp.
  bool PlanPatch(const DrawList& list, int width, int height);
  void PatchLayer(const DrawList& list, const FrameTargets& t);
  // Whether this frame's patches may start from the backdrop; readies it for them.
  bool ReadyBackdrop(const FrameTargets& t);
  // A patch from the backdrop: its pixels copied into the ring, the movers drawn over them.
  void PatchFromBackdrop(const DrawList& list, const GridRect& r, const FrameTargets& t);
  void DropBackdropPieces();  // their targets with them: the room in them is out of date
  void DropBackdropPieces(const GridRect& r);  // those overlapping the rectangle
  void ReleaseBackdrop();     // all of it
  // A camera moving in its own plane or zooming, over a room where nothing but small movers
  // changed: the frame is the kept picture scaled and shifted (see gl_layer_scale.cpp).
  bool PlanScaled(const DrawList& list, const FrameTargets& t, ScaledPlan* plan);
  void ScaleLayer(const DrawList& list, const FrameTargets& t, const ScaledPlan& plan);
  // A pan while only meshes changed: the picture slides and they stand still on it until the
  // camera rests, as on a scaled picture; the strips are drawn as the room is now. One in the
  // strips that only moved is drawn there where the picture has it; one that changed more (its
  // shape, its look, or it is see-through) is drawn again as it is now, where it was and where it
  // is (slidePatches_). Fills slideFrozen_ with what the picture still shows as it was.
  bool PlanSlideOverMovers(const DrawList& list, int width, int height, int* viewX, int* viewY);
  // The grid rectangles a slide of the view to (viewX, viewY) brings into view: columns on the
  // side it moved to, then rows.
  std::vector<glm::ivec4> SlideStrips(int viewX, int viewY, int width, int height) const;
  // Whether only movers changed since the layer was drawn, covering under kMostPatched of it.
  bool OnlySmallMoversChanged(const DrawList& list, int width, int height) const;
  // Whether a patch of movers alone may wait a frame (see moverFrameInterval).
  bool MoversMayWait(const DrawList& list) const;
  // Whether the effects over the picture let movers wait a frame (they are drawn over it apart).
  bool EffectsLetMoversWait(const DrawList& list) const;
  // Whether the next antialiasing band of a sweep under way lies clear of everything this
  // frame's patches are for (patchRects_, their shadows): it may be drawn over the picture as it
  // is, the movers where it shows them.
  bool NextBandClearOfChanges(const DrawList& list, const FrameTargets& t) const;
  bool reuseAllowed_ = false;  // this frame's
  long bandLeftFrame_ = -2;    // the last patch frame that left its band to the frame after
  // Whether the UI would show exactly what it showed.
  bool UiUnchanged(const DrawList& list, int width, int height);
  long moverFrame_ = -1;  // the last frame that patched movers, -1: the last did something else
  long patchedFrame_ = -1;  // the last frame that patched anything
  // Remembers where each mesh was drawn, for the next frame's plan.
  void RecordDrawn(const DrawList& list, int width, int height);
  // Copies the view out of the ring into frameFbo: all of it, or a rectangle of the frame.
  void CopyRingToFrame(const FrameTargets& t);
  void CopyRingToFrame(const FrameTargets& t, int x0, int y0, int x1, int y1);
  // The same for pieces of the frame that do not overlap; with drawSmall, small ones drawn
  // from the layer's texture in one draw instead of blitted.
  void CopyRingToFrame(const FrameTargets& t, const std::vector<glm::ivec4>& pieces, bool drawSmall);
  bool ringCopyTried_ = false;  // its program was built (or failed to be)
  std::uint64_t ShadowSignature(const DrawList& list) const;
  // Live particles and trails over one camera's picture are drawn into the frame after it,
  // over everything in the room and under the UI: the picture is kept while they move.
  static bool EffectsOver(const DrawList& list);
  static bool HasEffects(const DrawList& list);
  // Sprites over one camera's picture are drawn with the effects, after it and over all of the
  // room (they float above it: a locked room's overlay, its caption and lock), so a sprite that
  // fades draws only itself again, not the room under it. Elsewhere they are part of the room.
  static const std::vector<SpriteRenderer*>& LayerSprites(const DrawList& list);
  // What the sprites drawn over the picture look like and where; 0 when none is.
  static std::uint64_t SpritesOverSignature(const DrawList& list);
  // Frame pixels each sprite drawn over the picture covers.
  static void SpritesOverBoxes(const DrawList& list, int width, int height, std::vector<glm::ivec4>* out);
  static bool Empty(glm::ivec4 box);
  // Frame pixels they cover; with pieces, also in the few places they fall in.
  glm::ivec4 EffectsBox(const DrawList& list, int width, int height, std::vector<glm::ivec4>* pieces = nullptr) const;
  void DrawEffects(const DrawList& list, int width, int height);  // into the bound framebuffer
  void RenderShadowMap(const DrawList& list);
  void RenderCamera(Camera& cam, const DrawList& list, GLuint screenFbo, int width, int height);
  // Clears the current viewport (within the scissor) as the camera asks, then draws what the
  // camera sees through viewProjection: opaque meshes in view, then the blended things.
  void DrawCameraView(Camera& cam, const DrawList& list, const glm::mat4& viewProjection,
                      MeshPass pass = MeshPass::All);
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
  // layerChanged: boxes of the frame where the layer's pixels changed (with partial).
  // kept (with partial): the only place where the frame still holds the last picture; round it
  // the frame holds this frame's layer and the UI is drawn whole.
  void DrawUi(const DrawList& list, const FrameTargets& t, bool partial, const std::vector<glm::ivec4>& layerChanged = {},
              glm::ivec4 kept = glm::ivec4(0));
  void DrawCanvases(const DrawList& list, int width, int height);
  void CollectUi(const DrawList& list, int width, int height);
  static std::vector<Canvas*> SortedCanvases(const DrawList& list);
  static glm::mat4 CanvasViewProjection(Canvas& c, int width, int height);
  float LabelPixelScale(const glm::mat4& model, glm::vec2 viewport) const;
  int StencilValue(int depth) const;  // what the stencil holds inside `depth` masks
  void DrawUiNode(Transform& node, Canvas& root);
  void EmitImage(Image& img);
  // The same, leaving out where a later opaque graphic paints over it (UiDamage::hidden).
  void EmitImageUncovered(Image& img);
  void EmitLabel(Label& label);
  void PushMask(Mask& mask);
  void PopMask(Mask& mask);
  void DrawSpotlight(Image& img, Material& m);
  const TextLayout* LayoutFor(Label& label, float pixelScale, float fontSize);
  GLuint TextureOrWhite(const Texture2D* t);
  // Whether every texel a filtered draw of the region may read (one round it) is the same
  // colour, and which: such a region is drawn in plain colour.
  bool Flat(const Texture2D& t, glm::ivec4 texels, glm::vec4* colour);
  struct FlatRegion {
    bool flat;
    glm::vec4 colour;
  };
  TexelRegionMemo<FlatRegion> flatRegions_;
  gl::Program* ProgramFor(const Material* m);

  gl::Program lit_, unlit_, floorDirt_, depth_, ui_, uiClip_, uiFlat_, uiFlatClip_, spotlight_, ringCopy_;
  std::unique_ptr<UiBatch> batch_;
  std::shared_ptr<Texture2D> white_, softDot_;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowAllocated_ = 0;
  glm::mat4 shadowMatrix_{1.0f};
  bool shadowsValid_ = false;
  std::uint64_t shadowSignature_ = 0;
  mutable long shadowSignatureFrame_ = -1;  // the frame shadowSignatureNow_ was worked out in
  mutable std::uint64_t shadowSignatureNow_ = 0;
  // The casters the map holds, and the box the light's view was fitted round.
  struct ShadowCaster {
    std::uint64_t look = 0;  // its mesh and placement
    Bounds world;
  };
  std::unordered_map<const MeshRenderer*, ShadowCaster> shadowCasters_;
  Bounds shadowFit_;
  glm::mat4 lightViewProjection_{1.0f};
  // Draws the part of the map under the casters that changed; false: the whole map must be.
  bool PatchShadowMap(const std::vector<MeshRenderer*>& casters);
  void DrawShadowCasters(const std::vector<MeshRenderer*>& casters, glm::ivec4 texels);
  // The map's texels a box's shadow depths may fall in.
  glm::ivec4 ShadowTexels(const Bounds& b) const;
  LayerCache layer_;
  struct DrawnMesh {
    std::uint64_t look = 0;         // placement, material, mesh object: all but its version
    std::uint64_t meshVersion = 0;
    glm::ivec4 box{0};              // grid pixels it covered, [x0, y0, x1, y1)
    Bounds world;                   // where it stood
    bool cast = false;              // it cast a shadow
    bool seen = false;              // still in this frame's list
    std::uint64_t appearance = 0;   // the look but for its placement
    glm::mat4 model{1.0f};          // its placement
    int triangles = 0;              // set up again by every antialiasing band that reaches it
  };
  // The box round every shadow caster when the layer was last drawn: the shadow map is fitted
  // to it, so while it stays the same a caster's shadow changes only below the caster.
  Bounds drawnCasters_;
  bool drawnCastersValid_ = false;
  std::unordered_map<const MeshRenderer*, DrawnMesh> drawnMeshes_;
  // Meshes the slid picture shows as they were (their record as drawn; none: not in it).
  std::vector<std::pair<const MeshRenderer*, std::optional<DrawnMesh>>> slideFrozen_;
  std::vector<GridRect> slidePatches_;  // drawn again as the room is now after the slide's strips
  bool slidOverMovers_ = false;
  // Meshes drawn where they were drawn before (placement and box), not where they are: movers
  // that only moved, in the strips a slide over them draws.
  std::unordered_map<const MeshRenderer*, const DrawnMesh*> drawnAsWas_;
  std::uint64_t drawnRest_ = 0;    // everything else the layer showed, cameras' places left out
  std::uint64_t drawnLook_ = 0;    // the same, the cameras' projections left out too
  glm::mat4 shownViewProjection_{0.0f};  // the camera's view the last frame showed
  glm::mat4 shownProjection_{0.0f};      // and its projection
  int projectionHeld_ = 0;               // frames that projection had been the same before
  bool drawnValid_ = false;
  std::vector<GridRect> patchRects_;
  std::vector<const MeshRenderer*> patchChanged_;  // the meshes this frame's patches are for
  bool patchShadows_ = false;                       // and their shadows changed
  std::vector<glm::ivec4> patchShadowBoxes_;        // where those shadows fall, grid pixels
  Backdrop backdrop_;
  std::uint64_t anchorings_ = 0;  // counts the layer's grids: a new one each anchoring
  LayerWork layerWork_ = LayerWork::Reused;
  bool frameHoldsLayer_ = false;  // this frame's redraw already left the layer in frameFbo
  long redrawnFrame_ = -2;         // the last frame the layer was drawn again whole
  bool sharpen_ = false;          // the next redraw replaces a picture zoomed too far: full size
  int refineBand_ = 0;            // the next band to antialias while the picture holds still
  std::vector<int> bandStarts_;   // this sweep's bands: their first rows, then the last row's end
  long motionFrame_ = 0;          // the last frame the camera's move drew the layer
  glm::ivec4 bandRows_{0};        // the frame rows this frame antialiased; empty: none
  glm::ivec4 effectsShown_{0};    // where the last frame drew effects over the picture
  std::vector<glm::ivec4> effectsShownPieces_;  // the same in pieces (ScreenBox::Pieces)
  std::uint64_t spritesShown_ = 0;  // the sprites the frame shows over the picture (SpritesOverSignature)
  std::vector<glm::ivec4> spritesShownBoxes_;  // and where
  std::vector<glm::ivec4> layerChanged_;  // frame boxes whose layer pixels this frame changed
  std::uint64_t frameSignature_ = 0;
  bool frameValid_ = false;
  std::uint64_t UiSignature(const DrawList& list, int width, int height);
  UiDamage uiDamage_;
  glm::mat4 uiViewProjection_{1.0f};
  int stencilDepth_ = 0;
  // The outermost mask clipping by the scissor now, and its pixels; null: none.
  const Mask* scissorMask_ = nullptr;
  glm::ivec4 scissorMaskBox_{0};
  // The pixels the UI may draw into now: the patch (or the viewport), inside the scissor mask.
  glm::ivec4 UiScissorBox() const;
  // Sets the scissor to UiScissorBox, or turns it off where nothing clips.
  void ApplyUiScissor();
  // The pixels a plain rectangle image covers, when it lies square on the screen.
  bool SquareOnScreen(const Image& img, glm::ivec4* pixels) const;
  RenderStats stats_;
  long frame_ = 0;

  struct CachedLayout;
  std::unordered_map<const Label*, std::unique_ptr<CachedLayout>> layouts_;
  std::unordered_map<std::string, bool> reported_;  // asset errors already logged once
  void ReportOnce(const std::string& key, const std::string& message);
};

}  // namespace kh
