// The UI half of the renderer: canvases in sorting order, each walked in hierarchy order, with
// images (simple, nine-slice, filled), labels from the font's glyph quads, particles inside
// canvases, stencil masks and the spotlight overlay material.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/backends/sdl_gl/gl_renderer.h"
#include "platform/backends/sdl_gl/gl_renderer_internal.h"
#include "platform/core/game_object.h"
#include "platform/fx/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh {

namespace {

bool IsSpotlightShader(const std::string& name) {
  return name == "spotlight" || name.find("CircleHoleOverlay") != std::string::npos;
}

struct Frame {
  glm::mat4 m;
  Rect r;
  glm::vec3 P(float x, float y) const { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); }
};

struct SpriteUv {
  glm::vec2 uv0{0.0f}, uv1{1.0f};
  glm::vec2 px{1.0f};  // sprite size in pixels
};

SpriteUv UvOf(const Sprite* s) {
  SpriteUv u;
  if (!s || !s->texture) return u;
  glm::vec2 ts(float(s->texture->width()), float(s->texture->height()));
  u.uv0 = glm::vec2(s->rect.x, s->rect.y) / ts;
  u.uv1 = glm::vec2(s->rect.x + s->rect.z, s->rect.y + s->rect.w) / ts;
  u.px = glm::max(glm::vec2(s->rect.z, s->rect.w), glm::vec2(1.0f));
  return u;
}

// FNV-1a over everything a graphic's pixels depend on.
struct UiHasher {
  std::uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& v) { Bytes(&v, sizeof v); }
  void Add(const std::string& s) {
    Add(s.size());
    Bytes(s.data(), s.size());
  }
  void Add(const Material& m) {
    Add(m.shader);
    for (auto& [k, v] : m.floats) {
      Add(k);
      Add(v);
    }
    for (auto& [k, v] : m.vectors) {
      Add(k);
      Add(v);
    }
  }
  void Add(const Sprite* s) {
    Add(static_cast<const void*>(s));
    if (!s) return;
    Add(s->rect);
    Add(s->border);
    Add(s->pixelsPerUnit);
    Add(static_cast<const void*>(s->texture.get()));
    if (s->texture) Add(s->texture->version());
  }
  void Add(const Image& img) {
    Add(img.color);
    Add(img.EffectiveAlpha());
    if (img.material) Add(*img.material);
    if (RectTransform* rt = img.rectTransform()) Add(rt->rect());
    Add(static_cast<const Sprite*>(img.sprite.get()));  // not the pointer alone: its art too
    Add(img.type);
    Add(img.fillMethod);
    Add(img.fillAmount);
    Add(img.fillOrigin);
    Add(img.preserveAspect);
    Add(img.pixelsPerUnitMultiplier);
  }
  void Add(const Label& l) {
    Add(l.color);
    Add(l.EffectiveAlpha());
    if (l.material) Add(*l.material);
    if (RectTransform* rt = l.rectTransform()) Add(rt->rect());
    Add(l.text);
    Add(static_cast<const void*>(l.font.get()));
    Add(l.fontSize * Label::textScale);
    Add(l.bold);
    Add(l.alignment);
    Add(l.wrap);
    Add(l.richText);
    Add(l.lineSpacing);
    Add(l.autoSize);
    Add(l.fontSizeMin);
    Add(l.outlineColor);
    Add(l.outlineWidth);
  }
};

// Only where masks draw, and what they clip: elsewhere the stencil is never looked at.
void ClearStencil(UiDamage& d) {
  d.stencilNext = 1;
  glm::ivec4 clear = d.stencil;
  if (d.patching)
    clear = IntersectBox(clear, d.patch);
  if (clear.z <= clear.x || clear.w <= clear.y) return;
  glStencilMask(0xFF);
  glClearStencil(0);
  glEnable(GL_SCISSOR_TEST);
  glScissor(clear.x, clear.y, clear.z - clear.x, clear.w - clear.y);
  glClear(GL_STENCIL_BUFFER_BIT);
  if (d.patching) glScissor(d.patch.x, d.patch.y, d.patch.z - d.patch.x, d.patch.w - d.patch.y);
  else glDisable(GL_SCISSOR_TEST);
}


// Where the UI's pixels may differ between the picture shown and the one to draw, graphic by
// graphic: the old and new boxes of those that changed, came or went. A graphic that kept its
// place among the others but moved against them in the drawing order counts as changed too:
// those that did not move keep their order, so any pixel whose graphics were stacked otherwise
// lies in the box of one that moved. False where the walk cannot tell (a graphic twice).
bool ChangedBoxes(const std::vector<UiDamage::Entry>& shown, const std::vector<UiDamage::Entry>& next,
                  std::vector<glm::ivec4>* out) {
  std::unordered_map<const void*, size_t> at;
  at.reserve(shown.size());
  for (size_t i = 0; i < shown.size(); ++i)
    if (!at.emplace(shown[i].id, i).second) return false;
  std::vector<bool> matched(shown.size(), false);
  std::unordered_map<const void*, bool> seen;
  seen.reserve(next.size());
  size_t last = 0;
  bool any = false;
  auto where = [out](const UiDamage::Entry& e) {
    if (e.pieces.empty()) out->push_back(e.box);
    else out->insert(out->end(), e.pieces.begin(), e.pieces.end());
  };
  for (const UiDamage::Entry& now : next) {
    if (!seen.emplace(now.id, true).second) return false;
    auto it = at.find(now.id);
    if (it == at.end()) {
      where(now);  // came
      continue;
    }
    const UiDamage::Entry& was = shown[it->second];
    matched[it->second] = true;
    const bool inOrder = !any || it->second > last;
    if (inOrder) {
      last = it->second;
      any = true;
    }
    if (!inOrder || was.hash != now.hash || was.box != now.box || was.pieces != now.pieces) {
      where(was);
      where(now);
    }
  }
  for (size_t i = 0; i < shown.size(); ++i)
    if (!matched[i]) where(shown[i]);  // went
  return true;
}

// Joins boxes that overlap (a place drawn twice over a picture already holding the layer would
// blend its UI twice), and boxes close together where one pass over both costs less than two.
void JoinBoxes(std::vector<glm::ivec4>& boxes) {
  // About what drawing the UI once more costs, in pixels drawn.
  constexpr double kPassPixels = 32768.0;
  auto area = [](const glm::ivec4& b) { return double(std::max(b.z - b.x, 0)) * double(std::max(b.w - b.y, 0)); };
  boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](const glm::ivec4& b) { return b.z <= b.x || b.w <= b.y; }),
              boxes.end());
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < boxes.size() && !joined; ++i)
      for (size_t j = i + 1; j < boxes.size() && !joined; ++j) {
        const glm::ivec4 &a = boxes[i], &b = boxes[j];
        const bool overlap = a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
        const glm::ivec4 both = UnionBox(a, b);
        if (overlap || area(both) <= area(a) + area(b) + kPassPixels) {
          boxes[i] = both;
          boxes.erase(boxes.begin() + long(j));
          joined = true;
        }
      }
  }
}
}  // namespace

// Walks the canvases exactly as DrawCanvases draws them and notes, for every graphic, what its
// pixels depend on and the screen box they may fall in.
struct GlRenderer::UiCollector {
  GlRenderer& r;
  std::vector<UiDamage::Entry>& out;
  int width, height;
  glm::mat4 viewProjection{1.0f};
  std::uint64_t clip = 0;  // the masks a graphic is drawn inside
  glm::ivec4 clipBox{0};   // with clip: the pixels those masks certainly let through
  const Image* dim = nullptr;  // the last spotlight overlay, while later graphics may cover it
  std::vector<std::pair<const Image*, glm::ivec4>> images{};  // drawn so far, with their boxes

  glm::ivec4 Full() const { return {0, 0, width, height}; }

  // Whether every texel a draw of the region may sample (one around it, for filtering) is opaque.
  bool Opaque(const Texture2D& t, glm::ivec4 texels) {
    texels = glm::clamp(texels + glm::ivec4(-1, -1, 1, 1), glm::ivec4(0), glm::ivec4(t.width(), t.height(), t.width(), t.height()));
    if (const bool* known = r.uiDamage_.opacity.Find(&t, t.version(), texels)) return *known;
    bool opaque = texels.z > texels.x && texels.w > texels.y && !t.mipmaps;
    for (int y = texels.y; y < texels.w && opaque; ++y)
      for (int x = texels.x; x < texels.z && opaque; ++x) opaque = t.GetPixel(x, y).a == 255;
    r.uiDamage_.opacity.Remember(&t, t.version(), texels, opaque);
    return opaque;
  }

  // The whole pixels a fully opaque image certainly paints (inside its masks, those they let
  // through), or an empty box.
  glm::ivec4 OpaqueBox(const Image& img, const glm::mat4& m) {
    glm::ivec4 box = UnclippedOpaqueBox(img, m);
    if (clip == 0) return box;
    box = IntersectBox(box, clipBox);
    return box.z > box.x && box.w > box.y ? box : glm::ivec4(0);
  }

  glm::ivec4 UnclippedOpaqueBox(const Image& img, const glm::mat4& m) {
    RectTransform* rt = img.rectTransform();
    if (!rt || img.material || img.color.a * img.EffectiveAlpha() < 1.0f) return glm::ivec4(0);
    if (img.type == Image::Type::Filled || img.preserveAspect) return glm::ivec4(0);
    Rect rr = rt->rect();
    glm::vec2 lo = rr.min(), hi = rr.max();
    if (const Sprite* sp = img.sprite.get()) {
      if (!sp->texture) return glm::ivec4(0);
      glm::ivec4 texels(int(sp->rect.x), int(sp->rect.y), int(sp->rect.x + sp->rect.z), int(sp->rect.y + sp->rect.w));
      bool sliced = img.type == Image::Type::Sliced && (sp->border.x > 0 || sp->border.y > 0 || sp->border.z > 0 || sp->border.w > 0);
      if (sliced) {
        // Only the middle of a nine-slice: its corners are usually rounded.
        float k = 100.0f / std::max(sp->pixelsPerUnit, 1e-3f) / std::max(img.pixelsPerUnitMultiplier, 1e-3f);
        glm::vec4 b = sp->border * k;
        if (b.x + b.z >= rr.width || b.y + b.w >= rr.height) return glm::ivec4(0);
        glm::ivec4 whole = texels;
        lo += glm::vec2(b.x, b.y);
        hi -= glm::vec2(b.z, b.w);
        texels += glm::ivec4(int(std::ceil(sp->border.x)), int(std::ceil(sp->border.y)), -int(std::ceil(sp->border.z)), -int(std::ceil(sp->border.w)));
        if (!Opaque(*sp->texture, texels)) return glm::ivec4(0);
        // A side whose border is opaque along the middle (a panel's straight edge between its
        // rounded corners) counts too, but for a rim of a few see-through texels at the very
        // edge: first the left and right, then the bottom and top across what they took.
        const glm::vec4 perTexel(b.x / std::max(sp->border.x, 1e-3f), b.y / std::max(sp->border.y, 1e-3f),
                                 b.z / std::max(sp->border.z, 1e-3f), b.w / std::max(sp->border.w, 1e-3f));
        for (int side : {0, 2, 1, 3}) {
          const bool low = side < 2;
          const int axis = side % 2;
          const int edge = low ? whole[axis] : whole[axis + 2];
          const int inner = low ? texels[axis] : texels[axis + 2];
          for (int rim = 0; rim <= 3; ++rim) {
            const int from = low ? edge + rim : edge - rim;
            if (low ? from >= inner : from <= inner) break;
            glm::ivec4 band = texels;
            band[low ? axis : axis + 2] = from;
            if (!Opaque(*sp->texture, band)) continue;
            const float gained = float(std::abs(inner - from)) * perTexel[side];
            if (low) lo[axis] -= gained;
            else hi[axis] += gained;
            texels = band;
            break;
          }
        }
      }
      if (!Opaque(*sp->texture, texels)) return glm::ivec4(0);
    }
    // Axis-aligned on screen, then shrunk to the whole pixels inside.
    glm::mat4 to = viewProjection * m;
    if (std::abs(to[0][1]) > 1e-6f || std::abs(to[1][0]) > 1e-6f || std::abs(to[0][3]) > 1e-6f || std::abs(to[1][3]) > 1e-6f)
      return glm::ivec4(0);
    glm::vec4 a = to * glm::vec4(lo, 0, 1), c = to * glm::vec4(hi, 0, 1);
    glm::vec2 pa = (glm::vec2(a) / a.w * 0.5f + 0.5f) * glm::vec2(width, height);
    glm::vec2 pc = (glm::vec2(c) / c.w * 0.5f + 0.5f) * glm::vec2(width, height);
    glm::vec2 mn = glm::min(pa, pc), mx = glm::max(pa, pc);
    glm::ivec4 box(int(std::ceil(mn.x)) + 1, int(std::ceil(mn.y)) + 1, int(std::floor(mx.x)) - 1, int(std::floor(mx.y)) - 1);
    return box.z > box.x && box.w > box.y ? box : glm::ivec4(0);
  }

  // Pixels the rectangle (in the node's local units) may cover, with a pixel to spare.
  glm::ivec4 BoxOf(const glm::mat4& m, glm::vec2 lo, glm::vec2 hi) const {
    if (!(hi.x > lo.x) || !(hi.y > lo.y)) return glm::ivec4(0);
    glm::vec2 mn(1e30f), mx(-1e30f);
    const glm::vec2 corners[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    for (glm::vec2 c : corners) {
      glm::vec4 p = viewProjection * (m * glm::vec4(c, 0.0f, 1.0f));
      if (!(p.w > 1e-6f)) return Full();  // behind the eye: anything may show
      glm::vec2 s = (glm::vec2(p) / p.w * 0.5f + 0.5f) * glm::vec2(width, height);
      mn = glm::min(mn, s);
      mx = glm::max(mx, s);
    }
    mn = glm::clamp(mn - 2.0f, glm::vec2(0.0f), glm::vec2(width, height));
    mx = glm::clamp(mx + 2.0f, glm::vec2(0.0f), glm::vec2(width, height));
    return {int(std::floor(mn.x)), int(std::floor(mn.y)), int(std::ceil(mx.x)), int(std::ceil(mx.y))};
  }

  void Push(const void* id, UiHasher& h, glm::ivec4 box) {
    h.Add(clip);
    h.Add(viewProjection);
    out.push_back({id, h.h, box, {}});
  }

  void AddImage(const Image& img, int kind) {
    UiHasher h;
    h.Add(kind);
    h.Add(img);
    const glm::mat4& m = img.gameObject()->transform().localToWorldMatrix();
    h.Add(m);
    glm::ivec4 box(0);
    if (RectTransform* rt = img.rectTransform()) box = BoxOf(m, rt->rect().min(), rt->rect().max());
    Push(&img, h, box);
    if (kind != 0) return;
    if (img.material && IsSpotlightShader(img.material->shader)) {
      dim = &img;
    } else {
      glm::ivec4 cover = OpaqueBox(img, m);
      glm::ivec4 area = cover - glm::ivec4(0, 0, cover.x, cover.y);
      if (area.z * area.w <= 0) {
        images.push_back({&img, box});
        return;
      }
      // What was drawn before and lies mostly under it need not be drawn there.
      for (const auto& [earlier, was] : images) {
        glm::ivec4 under = IntersectBox(was, cover);
        double hiddenArea = double(std::max(under.z - under.x, 0)) * double(std::max(under.w - under.y, 0));
        double wasArea = double(was.z - was.x) * double(was.w - was.y);
        if (wasArea <= 0.0 || hiddenArea < 0.25 * wasArea) continue;
        auto [it, fresh] = r.uiDamage_.hidden.try_emplace(earlier, under);
        glm::ivec4 best = it->second;
        if (!fresh && double(best.z - best.x) * double(best.w - best.y) < hiddenArea) it->second = under;
      }
      images.push_back({&img, box});
      glm::ivec4 best = r.uiDamage_.cover;
      if ((best.z - best.x) * (best.w - best.y) < area.z * area.w) r.uiDamage_.cover = cover;
      if (!dim) return;
      auto& covered = r.uiDamage_.covered;
      if (!covered.empty() && covered.back().first == dim) {
        glm::ivec4 was = covered.back().second;
        if ((was.z - was.x) * (was.w - was.y) < area.z * area.w) covered.back().second = cover;
      } else {
        covered.push_back({dim, cover});
      }
    }
  }

  void AddLabel(Label& label) {
    UiHasher h;
    h.Add(label);
    const glm::mat4& m = label.gameObject()->transform().localToWorldMatrix();
    h.Add(m);
    glm::ivec4 box(0);
    RectTransform* rt = label.rectTransform();
    float alpha = label.color.a * label.EffectiveAlpha();
    if (rt && !label.text.empty() && alpha > 0.0f) {
      // The same layout EmitLabel will draw (it is cached), so the box is that of the glyphs.
      float pixelScale = r.LabelPixelScale(m, glm::vec2(width, height));
      if (const TextLayout* layout = r.LayoutFor(label, pixelScale, label.resolvedFontSize()); layout && layout->atlas) {
        h.Add(static_cast<const void*>(layout->atlas.get()));
        h.Add(layout->atlas->version());
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (const GlyphQuad& q : layout->quads) {
          lo = glm::min(lo, glm::min(q.min, q.max));
          hi = glm::max(hi, glm::max(q.min, q.max));
        }
        float w = label.outlineColor.a > 0.0f && label.outlineWidth > 0.0f ? label.outlineWidth : 0.0f;
        Rect rr = rt->rect();
        glm::vec2 origin(rr.x, rr.y + rr.height);
        if (!layout->quads.empty()) box = BoxOf(m, origin + lo - w, origin + hi + w);
      }
    }
    Push(&label, h, box);
  }

  void Node(Transform& node, Canvas& root) {
    GameObject* o = node.gameObject();
    if (!o->activeSelf() || o->pendingDestroy()) return;
    if (auto* nested = o->GetComponent<Canvas>(); nested && nested != &root && nested->enabled() && nested->overrideSorting)
      return;
    Mask* mask = nullptr;
    for (auto& c : o->components()) {
      Component* comp = c.get();
      if (!comp->enabled()) continue;
      if (auto* m = dynamic_cast<Mask*>(comp)) {
        mask = m;
      } else if (auto* img = dynamic_cast<Image*>(comp)) {
        if (!o->GetComponent<Mask>() || !o->GetComponent<Mask>()->enabled()) AddImage(*img, 0);
      } else if (auto* label = dynamic_cast<Label*>(comp)) {
        AddLabel(*label);
      } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
        if (!ps->particles().empty()) {
          // Live particles move every frame: drawn again each frame, where they were and are.
          UiHasher h;
          h.Add(r.frame_);
          ScreenBox box(viewProjection, width, height);
          box.Add(*ps, true);
          Push(ps, h, box.Pixels());
          box.Pieces(&out.back().pieces);
        }
      }
    }
    std::uint64_t outer = clip;
    const glm::ivec4 outerBox = clipBox;
    size_t first = out.size();
    bool clipping = false;
    if (mask) {
      if (auto* img = o->GetComponent<Image>()) {
        clipping = true;
        UiHasher h;
        h.Add(mask->showMaskGraphic);
        AddImage(*img, 1 + int(mask->showMaskGraphic));
        // Where its shape certainly lets pixels through: where it is opaque (a hidden mask
        // graphic counts at full alpha, as it is drawn into the stencil).
        glm::vec4 keep = img->color;
        if (!mask->showMaskGraphic) img->color.a = 1.0f;
        glm::ivec4 shape = OpaqueBox(*img, img->gameObject()->transform().localToWorldMatrix());
        img->color = keep;
        // Whatever is drawn inside depends on the shape it is clipped by.
        h.Add(clip);
        h.Add(out.back().hash);
        clip = h.h;
        clipBox = shape;
      }
    }
    for (Transform* child : node.children()) Node(*child, root);
    if (clipping && outer == 0)
      for (size_t i = first; i < out.size(); ++i) r.uiDamage_.stencil = UnionBox(r.uiDamage_.stencil, out[i].box);
    clip = outer;
    clipBox = outerBox;
  }
};

float GlRenderer::LabelPixelScale(const glm::mat4& m, glm::vec2 viewport) const {
  // Screen pixels per canvas unit where the label is drawn, so glyphs are rasterised crisp.
  glm::vec4 a = uiViewProjection_ * (m * glm::vec4(0, 0, 0, 1));
  glm::vec4 b = uiViewProjection_ * (m * glm::vec4(0, 1, 0, 1));
  glm::vec2 pa = glm::vec2(a) / a.w, pb = glm::vec2(b) / b.w;
  float pixelScale = glm::length((pb - pa) * viewport * 0.5f);
  return pixelScale > 0.0f ? pixelScale : 1.0f;
}

std::vector<Canvas*> GlRenderer::SortedCanvases(const DrawList& list) {
  std::vector<Canvas*> canvases = list.canvases;
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

glm::mat4 GlRenderer::CanvasViewProjection(Canvas& c, int width, int height) {
  const Camera* cam = c.eventCamera();
  return cam ? cam->viewProjection() : glm::ortho(0.0f, float(width), 0.0f, float(height), -100000.0f, 100000.0f);
}

void GlRenderer::CollectUi(const DrawList& list, int width, int height) {
  UiDamage& d = uiDamage_;
  d.next.clear();
  d.covered.clear();
  d.hidden.clear();
  d.cover = d.stencil = glm::ivec4(0);
  d.collectedFrame = frame_;
  UiCollector collect{*this, d.next, width, height};
  glm::mat4 keep = uiViewProjection_;
  for (Canvas* c : SortedCanvases(list)) {
    collect.viewProjection = uiViewProjection_ = CanvasViewProjection(*c, width, height);
    collect.clip = 0;
    collect.clipBox = glm::ivec4(0);
    collect.Node(c->gameObject()->transform(), *c);
  }
  uiViewProjection_ = keep;
}

std::uint64_t GlRenderer::UiSignature(const DrawList& list, int width, int height) {
  CollectUi(list, width, height);
  UiHasher h;
  h.Add(width);
  h.Add(height);
  // What the 3D layer shows through the view (a camera drifting by less than a pixel shows
  // nothing new).
  h.Add(layer_.version);
  h.Add(layer_.viewX);
  h.Add(layer_.viewY);
  for (const UiDamage::Entry& e : uiDamage_.next) {
    h.Add(e.id);
    h.Add(e.hash);
  }
  return h.h;
}

void GlRenderer::DrawUi(const DrawList& list, const FrameTargets& t, bool partial,
                        const std::vector<glm::ivec4>& layerChanged, glm::ivec4 kept) {
  UiDamage& d = uiDamage_;
  if (d.collectedFrame != frame_) CollectUi(list, t.width, t.height);
  partial = partial && d.shownValid && d.frameFbo == t.frameFbo && d.width == t.width && d.height == t.height;
  const glm::ivec4 screen(0, 0, t.width, t.height);
  std::vector<glm::ivec4> boxes;
  if (partial) partial = ChangedBoxes(d.shown, d.next, &boxes);
  if (partial) {
    // Each place the picture changed is drawn again on its own: a fan near the top of the room
    // and a goal slot pulsing at the bottom do not make everything between them be drawn again.
    for (glm::ivec4 b : layerChanged) boxes.push_back(b);
    JoinBoxes(boxes);
    if (!Empty(kept)) {
      // Everything round the kept place is new; in it, only what changed.
      for (glm::ivec4& b : boxes)
        b = IntersectBox(b, kept);
      for (const glm::ivec4& piece : AroundHole(screen, kept))
        if (!Empty(piece)) boxes.push_back(piece);
    }
  }
  if (!partial) boxes = {screen};
  d.shown.swap(d.next);
  d.shownValid = true;
  d.frameFbo = t.frameFbo;
  d.width = t.width;
  d.height = t.height;
  for (glm::ivec4& box : boxes) box = IntersectBox(box, screen);
  if (!frameHoldsLayer_) {
    // The layer under every box at once (they do not overlap), but not under an opaque graphic,
    // which paints its pixels whatever lay beneath. A redraw in motion already left the
    // (stretched) layer in the frame.
    std::vector<glm::ivec4> under;
    for (const glm::ivec4& box : boxes)
      if (!Empty(box))
        for (const glm::ivec4& piece : AroundHole(box, d.cover))
          if (!Empty(piece)) under.push_back(piece);
    // Drawn rather than blitted only between the UI's changes: a picture drawn whole (the
    // first of all among them) blits, and needs no program of its own.
    CopyRingToFrame(t, under, partial);
  }
  for (const glm::ivec4& box : boxes) {
    if (Empty(box)) continue;  // nothing that shows changed there
    bool whole = box == screen;
    glBindFramebuffer(GL_FRAMEBUFFER, t.frameFbo);
    if (!whole) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(box.x, box.y, box.z - box.x, box.w - box.y);
      d.patching = true;
      d.patch = box;
      d.boxes.clear();
      for (const UiDamage::Entry& e : d.shown) d.boxes[e.id] = e.box;
    }
    DrawEffects(list, t.width, t.height);
    DrawCanvases(list, t.width, t.height);
    d.patching = false;
    glDisable(GL_SCISSOR_TEST);
  }
}

void GlRenderer::DrawCanvases(const DrawList& list, int width, int height) {
  std::vector<Canvas*> canvases = SortedCanvases(list);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glViewport(0, 0, width, height);
  if (!canvases.empty()) ClearStencil(uiDamage_);
  for (Canvas* c : canvases) {
    uiViewProjection_ = CanvasViewProjection(*c, width, height);
    stencilDepth_ = 0;
    scissorMask_ = nullptr;
    glDisable(GL_STENCIL_TEST);
    batch_->Begin(&ui_, &uiClip_, uiViewProjection_);
    DrawUiNode(c->gameObject()->transform(), *c);
    batch_->Flush();
  }
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  batch_->SetAdditive(false);
  for (auto it = layouts_.begin(); it != layouts_.end();)
    it = frame_ - it->second->lastFrame > 60 ? layouts_.erase(it) : std::next(it);
}

void GlRenderer::DrawUiNode(Transform& node, Canvas& root) {
  GameObject* o = node.gameObject();
  if (!o->activeSelf() || o->pendingDestroy()) return;
  if (auto* nested = o->GetComponent<Canvas>(); nested && nested != &root && nested->enabled() && nested->overrideSorting)
    return;  // drawn in its own turn
  Mask* mask = nullptr;
  for (auto& c : o->components()) {
    Component* comp = c.get();
    if (!comp->enabled()) continue;
    if (auto* m = dynamic_cast<Mask*>(comp)) {
      mask = m;
    } else if (auto* img = dynamic_cast<Image*>(comp)) {
      if ((!o->GetComponent<Mask>() || !o->GetComponent<Mask>()->enabled()) && !uiDamage_.Outside(img))
        EmitImageUncovered(*img);
    } else if (auto* label = dynamic_cast<Label*>(comp)) {
      if (!uiDamage_.Outside(label)) EmitLabel(*label);
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
      if (!ps->particles().empty()) {
        glm::vec3 right(1, 0, 0), up(0, 1, 0);
        if (Camera* cam = root.eventCamera()) {
          right = cam->gameObject()->transform().right();
          up = cam->gameObject()->transform().up();
        }
        EmitParticles(*ps, right, up, true);
        batch_->SetAdditive(false);
      }
    }
  }
  if (mask) {
    // What a mask clips shows only inside it.
    if (auto* img = o->GetComponent<Image>(); img && uiDamage_.Outside(img)) return;
    PushMask(*mask);
  }
  for (Transform* child : node.children()) DrawUiNode(*child, root);
  if (mask) PopMask(*mask);
}

glm::ivec4 GlRenderer::UiScissorBox() const {
  const UiDamage& d = uiDamage_;
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  glm::ivec4 box = d.patching ? d.patch : glm::ivec4(vp[0], vp[1], vp[0] + vp[2], vp[1] + vp[3]);
  if (scissorMask_) box = IntersectBox(box, scissorMaskBox_);
  return box;
}

void GlRenderer::ApplyUiScissor() {
  if (!uiDamage_.patching && !scissorMask_) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const glm::ivec4 box = UiScissorBox();
  glEnable(GL_SCISSOR_TEST);
  glScissor(box.x, box.y, std::max(box.z - box.x, 0), std::max(box.w - box.y, 0));
}

bool GlRenderer::SquareOnScreen(const Image& img, glm::ivec4* pixels) const {
  RectTransform* rt = img.rectTransform();
  if (!rt) return false;
  glm::vec3 c[4];  // bottom-left, top-left, top-right, bottom-right
  rt->GetWorldCorners(c);
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  glm::vec2 p[4];
  for (int i = 0; i < 4; ++i) {
    const glm::vec4 clip = uiViewProjection_ * glm::vec4(c[i], 1.0f);
    if (!(clip.w > 1e-6f)) return false;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    p[i] = {float(vp[0]) + (ndc.x * 0.5f + 0.5f) * float(vp[2]), float(vp[1]) + (ndc.y * 0.5f + 0.5f) * float(vp[3])};
  }
  constexpr float kSquare = 1e-3f;
  if (std::abs(p[0].x - p[1].x) > kSquare || std::abs(p[2].x - p[3].x) > kSquare ||
      std::abs(p[0].y - p[3].y) > kSquare || std::abs(p[1].y - p[2].y) > kSquare)
    return false;
  // The pixels whose centres the rectangle holds, as the rasteriser fills it.
  const float x0 = std::min(p[0].x, p[2].x), x1 = std::max(p[0].x, p[2].x);
  const float y0 = std::min(p[0].y, p[2].y), y1 = std::max(p[0].y, p[2].y);
  auto edge = [](float v) { return int(std::ceil(v - 0.5f)); };
  *pixels = {edge(x0), edge(y0), std::max(edge(x1), edge(x0)), std::max(edge(y1), edge(y0))};
  return true;
}

void GlRenderer::PushMask(Mask& mask) {
  auto* img = mask.gameObject()->GetComponent<Image>();
  batch_->Flush();
  if (!img) {
    // Nothing to clip by: the children draw unclipped.
    return;
  }
  // An outermost mask that is a plain rectangle lying square on the screen (the clue list's)
  // clips by the scissor: no shape drawn into the stencil, and its children drawn without the
  // stencil test, which the rasteriser's quickest paths cannot take.
  glm::ivec4 square;
  const bool plainRectangle = !img->sprite && !img->material && img->type != Image::Type::Filled;
  if (scissorMasks && !scissorMask_ && stencilDepth_ == 0 && !mask.showMaskGraphic && plainRectangle &&
      img->EffectiveAlpha() > 0.0f && SquareOnScreen(*img, &square)) {
    scissorMask_ = &mask;
    scissorMaskBox_ = square;
    ++stats_.scissorMasks;
    ApplyUiScissor();
    return;
  }
  UiDamage& d = uiDamage_;
  glEnable(GL_STENCIL_TEST);
  if (stencilDepth_ == 0) {
    // An outermost mask: a fresh value over whatever earlier masks left.
    if (d.stencilNext > 255 - 32) {  // masks nest far less deep than that
      ClearStencil(d);
      ApplyUiScissor();
    }
    d.stencilBase = d.stencilNext;
    glStencilFunc(GL_ALWAYS, d.stencilBase, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  } else {
    glStencilFunc(GL_EQUAL, StencilValue(stencilDepth_), 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  }
  if (!mask.showMaskGraphic) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  batch_->SetClipping(true);
  // The mask's shape counts even where its graphic is see-through by colour.
  glm::vec4 keep = img->color;
  if (!mask.showMaskGraphic) img->color.a = 1.0f;
  EmitImage(*img);
  img->color = keep;
  batch_->SetClipping(false);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  ++stencilDepth_;
  d.stencilNext = std::max(d.stencilNext, StencilValue(stencilDepth_) + 1);
  glStencilFunc(GL_EQUAL, StencilValue(stencilDepth_), 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GlRenderer::PopMask(Mask& mask) {
  auto* img = mask.gameObject()->GetComponent<Image>();
  batch_->Flush();
  if (!img) return;
  if (scissorMask_ == &mask) {
    scissorMask_ = nullptr;
    ApplyUiScissor();
    return;
  }
  if (stencilDepth_ == 1) {
    // Its value stays behind; the next outermost mask writes one of its own.
    stencilDepth_ = 0;
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glDisable(GL_STENCIL_TEST);
    return;
  }
  glStencilFunc(GL_EQUAL, StencilValue(stencilDepth_), 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  batch_->SetClipping(true);
  glm::vec4 keep = img->color;
  img->color.a = 1.0f;
  EmitImage(*img);
  img->color = keep;
  batch_->SetClipping(false);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  --stencilDepth_;
  glStencilFunc(GL_EQUAL, StencilValue(stencilDepth_), 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

int GlRenderer::StencilValue(int depth) const { return depth == 0 ? 0 : uiDamage_.stencilBase + depth - 1; }

void GlRenderer::EmitImageUncovered(Image& img) {
  UiDamage& d = uiDamage_;
  auto it = d.hidden.find(&img);
  if (it == d.hidden.end()) {
    EmitImage(img);
    return;
  }
  // Drawn in up to four pieces round the box a later opaque graphic paints, each under its
  // scissor (inside the patch being drawn, if any).
  const glm::ivec4 c = it->second;
  const glm::ivec4 area = UiScissorBox();
  batch_->Flush();
  glEnable(GL_SCISSOR_TEST);
  for (const glm::ivec4& p : AroundHole(area, c)) {
    if (Empty(p)) continue;
    glScissor(p.x, p.y, p.z - p.x, p.w - p.y);
    EmitImage(img);
    batch_->Flush();
  }
  ApplyUiScissor();
}

void GlRenderer::EmitImage(Image& img) {
  RectTransform* rt = img.rectTransform();
  if (!rt) return;
  float alpha = img.color.a * img.EffectiveAlpha();
  if (alpha <= 0.0f) return;
  Frame f{img.gameObject()->transform().localToWorldMatrix(), rt->rect()};
  if (f.r.width <= 0.0f || f.r.height <= 0.0f) return;
  glm::vec4 color(glm::vec3(img.color), alpha);

  if (img.material && IsSpotlightShader(img.material->shader)) {
    DrawSpotlight(img, *img.material);
    return;
  }
  if (img.material) color *= img.material->GetVector("_Color", glm::vec4(1.0f));
  if (color.a <= 0.0f) return;
  const Sprite* sprite = img.sprite.get();
  if (sprite && !sprite->texture) {
    ReportOnce("sprite:" + sprite->name, "Renderer: sprite '" + sprite->name + "' has no texture");
    sprite = nullptr;
  }
  if (sprite) batch_->SetTexture(gl::TextureId(*sprite->texture));
  else batch_->SetFlat();
  SpriteUv su = UvOf(sprite);
  Rect r = f.r;
  if (img.preserveAspect && sprite && img.type != Image::Type::Sliced) {
    float sa = su.px.x / su.px.y, ra = r.width / r.height;
    if (sa > ra) {
      float h = r.width / sa;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    } else {
      float w = r.height * sa;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    }
  }
  auto V = [&](float x, float y, float u, float v) { return UiVertex{f.P(x, y), {u, v}, color}; };
  auto UvAt = [&](float x, float y) {
    return su.uv0 + (glm::vec2(x, y) - r.min()) / r.size() * (su.uv1 - su.uv0);
  };

  if (img.type == Image::Type::Sliced && sprite &&
      (sprite->border.x > 0 || sprite->border.y > 0 || sprite->border.z > 0 || sprite->border.w > 0)) {
    // Borders in canvas units: a sprite of 100 pixels per unit maps one pixel to one unit.
    float k = 100.0f / std::max(sprite->pixelsPerUnit, 1e-3f) / std::max(img.pixelsPerUnitMultiplier, 1e-3f);
    glm::vec4 b = sprite->border * k;  // left, bottom, right, top
    float sx = std::min(1.0f, r.width / std::max(b.x + b.z, 1e-3f));
    float sy = std::min(1.0f, r.height / std::max(b.y + b.w, 1e-3f));
    float xs[4] = {r.x, r.x + b.x * sx, r.x + r.width - b.z * sx, r.x + r.width};
    float ys[4] = {r.y, r.y + b.y * sy, r.y + r.height - b.w * sy, r.y + r.height};
    glm::vec2 d = su.uv1 - su.uv0;
    float us[4] = {su.uv0.x, su.uv0.x + sprite->border.x / su.px.x * d.x, su.uv1.x - sprite->border.z / su.px.x * d.x, su.uv1.x};
    float vs[4] = {su.uv0.y, su.uv0.y + sprite->border.y / su.px.y * d.y, su.uv1.y - sprite->border.w / su.px.y * d.y, su.uv1.y};
    // A middle all of one colour (a panel's) is drawn plain, after the rim round it.
    const glm::ivec4 middle(int(sprite->rect.x + std::ceil(sprite->border.x)), int(sprite->rect.y + std::ceil(sprite->border.y)),
                            int(sprite->rect.x + sprite->rect.z - std::ceil(sprite->border.z)),
                            int(sprite->rect.y + sprite->rect.w - std::ceil(sprite->border.w)));
    glm::vec4 plain;
    const bool flatMiddle = xs[2] > xs[1] && ys[2] > ys[1] && Flat(*sprite->texture, middle, &plain);
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j] || (flatMiddle && i == 1 && j == 1)) continue;
        batch_->Quad(V(xs[i], ys[j], us[i], vs[j]), V(xs[i], ys[j + 1], us[i], vs[j + 1]),
                     V(xs[i + 1], ys[j + 1], us[i + 1], vs[j + 1]), V(xs[i + 1], ys[j], us[i + 1], vs[j]));
      }
    if (flatMiddle) {
      batch_->SetFlat();
      color *= plain;
      batch_->Quad(V(xs[1], ys[1], 0, 0), V(xs[1], ys[2], 0, 0), V(xs[2], ys[2], 0, 0), V(xs[2], ys[1], 0, 0));
    }
    return;
  }

  if (img.type == Image::Type::Filled) {
    float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    if (img.fillMethod == Image::FillMethod::Radial360 && fill < 1.0f) {
      glm::vec2 c = r.center(), half = r.size() * 0.5f;
      float offset = float(std::clamp(img.fillOrigin, 0, 3)) * 1.5707964f;
      auto edge = [&](float a) {
        glm::vec2 d(std::sin(a + offset), std::cos(a + offset));
        float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f,
                           std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f);
        return c + d * t;
      };
      float sweep = fill * 6.2831853f;
      std::vector<float> angles{0.0f, sweep};
      glm::vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
      for (glm::vec2 k : corners) {
        glm::vec2 d = k - c;
        float a = std::atan2(d.x, d.y) - offset;  // clockwise from the origin direction
        while (a < 0.0f) a += 6.2831853f;
        while (a >= 6.2831853f) a -= 6.2831853f;
        if (a < sweep) angles.push_back(a);
      }
      std::sort(angles.begin(), angles.end());
      glm::vec2 uc = UvAt(c.x, c.y);
      for (size_t i = 0; i + 1 < angles.size(); ++i) {
        glm::vec2 p0 = edge(angles[i]), p1 = edge(angles[i + 1]);
        glm::vec2 u0 = UvAt(p0.x, p0.y), u1 = UvAt(p1.x, p1.y);
        UiVertex tri[3] = {V(c.x, c.y, uc.x, uc.y), V(p0.x, p0.y, u0.x, u0.y), V(p1.x, p1.y, u1.x, u1.y)};
        batch_->Add(tri, 3);
      }
      return;
    }
    Rect q = r;
    if (img.fillMethod == Image::FillMethod::Horizontal) {
      q.width = r.width * fill;
      if (img.fillOrigin == 1) q.x = r.x + r.width - q.width;
    } else if (img.fillMethod == Image::FillMethod::Vertical) {
      q.height = r.height * fill;
      if (img.fillOrigin == 1) q.y = r.y + r.height - q.height;
    }
    glm::vec2 a = UvAt(q.x, q.y), b = UvAt(q.x + q.width, q.y + q.height);
    batch_->Quad(V(q.x, q.y, a.x, a.y), V(q.x, q.y + q.height, a.x, b.y),
                 V(q.x + q.width, q.y + q.height, b.x, b.y), V(q.x + q.width, q.y, b.x, a.y));
    return;
  }

  glm::vec4 plain;
  if (sprite && Flat(*sprite->texture, glm::ivec4(int(sprite->rect.x), int(sprite->rect.y), int(sprite->rect.x + sprite->rect.z),
                                                  int(sprite->rect.y + sprite->rect.w)), &plain)) {
    batch_->SetFlat();
    color *= plain;
  }
  batch_->Quad(V(r.x, r.y, su.uv0.x, su.uv0.y), V(r.x, r.y + r.height, su.uv0.x, su.uv1.y),
               V(r.x + r.width, r.y + r.height, su.uv1.x, su.uv1.y), V(r.x + r.width, r.y, su.uv1.x, su.uv0.y));
}

bool GlRenderer::Flat(const Texture2D& t, glm::ivec4 texels, glm::vec4* colour) {
  texels = glm::clamp(texels + glm::ivec4(-1, -1, 1, 1), glm::ivec4(0), glm::ivec4(t.width(), t.height(), t.width(), t.height()));
  if (const FlatRegion* known = flatRegions_.Find(&t, t.version(), texels)) {
    *colour = known->colour;
    return known->flat;
  }
  bool flat = texels.z > texels.x && texels.w > texels.y && !t.mipmaps;
  const glm::u8vec4 first = flat ? t.GetPixel(texels.x, texels.y) : glm::u8vec4(0);
  for (int y = texels.y; y < texels.w && flat; ++y)
    for (int x = texels.x; x < texels.z && flat; ++x) {
      flat = t.GetPixel(x, y) == first;
    }
  const glm::vec4 c = glm::vec4(first) / 255.0f;
  flatRegions_.Remember(&t, t.version(), texels, {flat, c});
  *colour = c;
  return flat;
}

void GlRenderer::DrawSpotlight(Image& img, Material& m) {
  RectTransform* rt = img.rectTransform();
  Frame f{img.gameObject()->transform().localToWorldMatrix(), rt->rect()};
  glm::vec4 color(glm::vec3(img.color), img.color.a * img.EffectiveAlpha());
  glm::vec4 dim = m.GetVector("_Color", glm::vec4(0, 0, 0, 0.75f));
  if (color.a <= 0.0f || dim.a <= 0.0f) return;
  batch_->Flush();
  spotlight_.Use();
  spotlight_.Set("uViewProjection", uiViewProjection_);
  spotlight_.Set("_Color", dim);
  spotlight_.Set("_Center", m.GetVector("_Center", glm::vec4(100000.0f, 100000.0f, 0, 0)));
  spotlight_.Set("_Radius", m.GetFloat("_Radius", 180.0f));
  spotlight_.Set("_Softness", m.GetFloat("_Softness", 30.0f));
  spotlight_.Set("uRectSize", glm::vec2(f.r.width, f.r.height));
  bool normalized = m.shader.find("Normalized") != std::string::npos || m.GetFloat("_CenterNormalized", 0.0f) > 0.5f;
  spotlight_.Set("uNormalizedCenter", normalized ? 1.0f : 0.0f);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  Rect r = f.r;
  auto V = [&](float x, float y) {
    auto t = [](float v, float from, float size) {
      return v == from ? 0.0f : v == from + size ? 1.0f : (v - from) / size;
    };
    return UiVertex{f.P(x, y), {t(x, r.x, r.width), t(y, r.y, r.height)}, color};
  };
  std::vector<UiVertex> v;
  auto quad = [&](float x0, float y0, float x1, float y1) {
    if (x1 <= x0 || y1 <= y0) return;
    UiVertex a = V(x0, y0), b = V(x0, y1), c = V(x1, y1), d = V(x1, y0);
    v.insert(v.end(), {a, b, c, a, c, d});
  };
  // The pieces of the overlay to dim (round a later opaque graphic that covers it whole, if any),
  // then each split by the ring round the hole: only in the ring does the shader shape anything.
  // Beyond it the dim is one colour, drawn plain; inside the hole it is clear, not drawn.
  std::vector<glm::vec4> pieces;
  auto piece = [&](float x0, float y0, float x1, float y1) {
    if (x1 > x0 && y1 > y0) pieces.push_back({x0, y0, x1, y1});
  };
  glm::ivec4 cover(0);
  for (auto& [dimmed, box] : uiDamage_.covered)
    if (dimmed == &img) cover = box;
  // Screen pixels back to the overlay's own units (it lies square on the screen when it is
  // covered at all).
  glm::mat4 to = uiViewProjection_ * f.m;
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  glm::vec2 scale = glm::vec2(to[0][0], to[1][1]) * 0.5f * glm::vec2(vp[2], vp[3]);
  glm::vec2 offset = (glm::vec2(to[3]) * 0.5f + 0.5f) * glm::vec2(vp[2], vp[3]);
  bool square = to[0][1] == 0.0f && to[1][0] == 0.0f && to[0][3] == 0.0f && to[1][3] == 0.0f && to[3][3] == 1.0f;
  if (cover.z > cover.x && square && std::abs(scale.x) > 1e-6f && std::abs(scale.y) > 1e-6f) {
    glm::vec2 p0 = (glm::vec2(cover.x, cover.y) - offset) / scale, p1 = (glm::vec2(cover.z, cover.w) - offset) / scale;
    glm::vec2 lo = glm::max(glm::min(p0, p1), r.min()), hi = glm::min(glm::max(p0, p1), r.max());
    if (hi.x > lo.x && hi.y > lo.y) {
      piece(r.x, r.y, r.x + r.width, lo.y);
      piece(r.x, hi.y, r.x + r.width, r.y + r.height);
      piece(r.x, lo.y, lo.x, hi.y);
      piece(hi.x, lo.y, r.x + r.width, hi.y);
    } else {
      piece(r.x, r.y, r.x + r.width, r.y + r.height);
    }
  } else {
    piece(r.x, r.y, r.x + r.width, r.y + r.height);
  }
  const glm::vec4 centerParam = m.GetVector("_Center", glm::vec4(100000.0f, 100000.0f, 0, 0));
  const glm::vec2 size(r.width, r.height);
  const glm::vec2 ring = r.center() + (normalized ? (glm::vec2(centerParam) - 0.5f) * size : glm::vec2(centerParam));
  const float radius = m.GetFloat("_Radius", 180.0f);
  const float outer = radius + std::max(m.GetFloat("_Softness", 30.0f), 0.0001f);
  const float inner = std::max(radius, 0.0f) * 0.7071f;  // a square inside the clear hole
  const bool split = plainDim && std::isfinite(outer) && std::isfinite(ring.x) && std::isfinite(ring.y);
  const glm::vec4 plain(glm::vec3(dim) * glm::vec3(color), dim.a * color.a);
  bool anyPlain = false;
  auto empty = [](const glm::vec4& b) { return b.z <= b.x || b.w <= b.y; };
  for (const glm::vec4& p : pieces) {
    if (!split) {
      quad(p.x, p.y, p.z, p.w);
      continue;
    }
    const glm::vec4 ringBox(ring - outer, ring + outer), holeBox(ring - inner, ring + inner);
    for (const glm::vec4& b : AroundHole(p, ringBox)) {
      if (empty(b)) continue;
      if (!anyPlain) batch_->SetFlat();
      anyPlain = true;
      batch_->Quad(UiVertex{f.P(b.x, b.y), {0, 0}, plain}, UiVertex{f.P(b.x, b.w), {0, 0}, plain},
                   UiVertex{f.P(b.z, b.w), {0, 0}, plain}, UiVertex{f.P(b.z, b.y), {0, 0}, plain});
    }
    const glm::vec4 inRing(std::max(p.x, ringBox.x), std::max(p.y, ringBox.y), std::min(p.z, ringBox.z),
                           std::min(p.w, ringBox.w));
    if (empty(inRing)) continue;
    for (const glm::vec4& b : AroundHole(inRing, holeBox))
      if (!empty(b)) quad(b.x, b.y, b.z, b.w);
  }
  if (anyPlain) batch_->Flush();
  if (!v.empty()) {
    spotlight_.Use();
    batch_->DrawImmediate(v.data(), v.size());
  }
}

const TextLayout* GlRenderer::LayoutFor(Label& label, float pixelScale, float fontSize) {
  std::shared_ptr<Font> font = label.font ? label.font : Font::Default(label.bold);
  if (!font) {
    ReportOnce("font:default", "Renderer: no font to draw label '" + label.gameObject()->name() + "'");
    return nullptr;
  }
  glm::vec2 box = label.rectTransform()->size();
  auto& slot = layouts_[&label];
  if (!slot) slot = std::make_unique<CachedLayout>();
  CachedLayout& c = *slot;
  c.lastFrame = frame_;
  if (c.font == font.get() && c.text == label.text && c.box == box && c.fontSize == fontSize &&
      c.pixelScale == pixelScale && c.bold == label.bold && c.wrap == label.wrap &&
      c.rich == label.richText && c.alignment == int(label.alignment) && c.lineSpacing == label.lineSpacing)
    return &c.layout;
  TextStyle st;
  st.fontSize = fontSize;
  st.pixelScale = pixelScale;
  st.bold = label.bold;
  st.wrap = label.wrap;
  st.richText = label.richText;
  st.lineSpacing = label.lineSpacing;
  st.color = glm::vec4(1.0f);
  st.alignment = int(label.alignment);
  if (label.autoSize) {
    // Shrink until the text fits its rectangle.
    while (st.fontSize > label.fontSizeMin) {
      glm::vec2 need = font->Measure(label.text, label.wrap ? box.x : 0.0f, st);
      if (need.y <= box.y + 0.5f && need.x <= box.x + 0.5f) break;
      st.fontSize = std::max(label.fontSizeMin, st.fontSize - 1.0f);
    }
  }
  c.layout = font->Layout(label.text, box, st);
  c.font = font.get();
  c.text = label.text;
  c.box = box;
  c.fontSize = fontSize;
  c.pixelScale = pixelScale;
  c.bold = label.bold;
  c.wrap = label.wrap;
  c.rich = label.richText;
  c.alignment = int(label.alignment);
  c.lineSpacing = label.lineSpacing;
  return &c.layout;
}

void GlRenderer::EmitLabel(Label& label) {
  if (label.text.empty()) return;
  RectTransform* rt = label.rectTransform();
  if (!rt) return;
  float alpha = label.color.a * label.EffectiveAlpha();
  if (alpha <= 0.0f) return;
  Frame f{label.gameObject()->transform().localToWorldMatrix(), rt->rect()};
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  float pixelScale = LabelPixelScale(f.m, glm::vec2(vp[2], vp[3]));
  const TextLayout* layout = LayoutFor(label, pixelScale, label.resolvedFontSize());
  if (!layout || layout->quads.empty()) return;
  if (!layout->atlas) {
    ReportOnce("atlas:" + label.gameObject()->name(), "Renderer: the font gave no glyph atlas for label '" + label.gameObject()->name() + "'");
    return;
  }
  batch_->SetTexture(gl::TextureId(*layout->atlas));
  // Glyph quads are laid out from the top-left of the label's rectangle, y up.
  float ox = f.r.x, oy = f.r.y + f.r.height;
  auto emit = [&](glm::vec2 shift, const glm::vec4* override) {
    for (const GlyphQuad& q : layout->quads) {
      glm::vec4 c = override ? *override : glm::vec4(glm::vec3(q.color) * glm::vec3(label.color), q.color.a * alpha);
      float x0 = ox + q.min.x + shift.x, x1 = ox + q.max.x + shift.x;
      float y0 = oy + q.min.y + shift.y, y1 = oy + q.max.y + shift.y;
      batch_->Quad({f.P(x0, y0), {q.uvMin.x, q.uvMin.y}, c}, {f.P(x0, y1), {q.uvMin.x, q.uvMax.y}, c},
                   {f.P(x1, y1), {q.uvMax.x, q.uvMax.y}, c}, {f.P(x1, y0), {q.uvMax.x, q.uvMin.y}, c});
    }
  };
  if (label.outlineColor.a > 0.0f && label.outlineWidth > 0.0f) {
    glm::vec4 oc(glm::vec3(label.outlineColor), label.outlineColor.a * alpha);
    float w = label.outlineWidth;
    const glm::vec2 dirs[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
    for (glm::vec2 d : dirs) emit(d * w, &oc);
  }
  emit({0, 0}, nullptr);
}

}  // namespace kh
