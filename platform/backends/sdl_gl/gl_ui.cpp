// The UI half of the renderer: canvases in sorting order, each walked in hierarchy order, with
// images (simple, nine-slice, filled), labels from the font's glyph quads, particles inside
// canvases, stencil masks and the spotlight overlay material.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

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

// FNV-1a over everything a canvas draw reads, so an unchanged UI need not be drawn again.
struct UiHasher {
  std::uint64_t h = 1469598103934665603ull;
  bool live = false;  // something animates by itself (particles): never the same twice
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

  void Node(const Transform& node, const Canvas& root) {
    const GameObject* o = node.gameObject();
    Add(o->activeSelf());
    if (!o->activeSelf() || o->pendingDestroy()) return;
    if (auto* nested = o->GetComponent<Canvas>(); nested && nested != &root && nested->enabled() && nested->overrideSorting)
      return;
    Add(node.localToWorldMatrix());
    for (auto& c : o->components()) {
      const Component* comp = c.get();
      Add(comp->enabled());
      if (!comp->enabled()) continue;
      if (auto* g = dynamic_cast<const Graphic*>(comp)) {
        Add(g->color);
        Add(g->EffectiveAlpha());
        if (g->material) Add(*g->material);
        if (RectTransform* rt = g->rectTransform()) Add(rt->rect());
      }
      if (auto* img = dynamic_cast<const Image*>(comp)) {
        Add(img->sprite.get());
        Add(img->type);
        Add(img->fillMethod);
        Add(img->fillAmount);
        Add(img->fillOrigin);
        Add(img->preserveAspect);
        Add(img->pixelsPerUnitMultiplier);
      } else if (auto* l = dynamic_cast<const Label*>(comp)) {
        Add(l->text);
        Add(static_cast<const void*>(l->font.get()));
        Add(l->fontSize);
        Add(l->bold);
        Add(l->alignment);
        Add(l->wrap);
        Add(l->richText);
        Add(l->lineSpacing);
        Add(l->autoSize);
        Add(l->fontSizeMin);
        Add(l->outlineColor);
        Add(l->outlineWidth);
      } else if (auto* m = dynamic_cast<const Mask*>(comp)) {
        Add(m->showMaskGraphic);
      } else if (auto* ps = dynamic_cast<const ParticleSystem*>(comp)) {
        if (!ps->particles().empty()) live = true;
      }
    }
    for (const Transform* child : node.children()) Node(*child, root);
  }
};

}  // namespace

std::uint64_t GlRenderer::UiSignature(const DrawList& list, int width, int height) {
  UiHasher h;
  h.Add(width);
  h.Add(height);
  // What the 3D layer shows through the view (a camera drifting by less than a pixel shows
  // nothing new).
  h.Add(layer_.version);
  h.Add(layer_.viewX);
  h.Add(layer_.viewY);
  for (Canvas* c : list.canvases) {
    h.Add(c);
    h.Add(c->sortingOrder);
    h.Add(c->renderMode);
    if (const Camera* cam = c->eventCamera()) h.Add(cam->viewProjection());
    h.Node(c->gameObject()->transform(), *c);
  }
  // A glyph atlas that grew or was rebuilt moves the glyphs of unchanged labels.
  for (auto& [label, cached] : layouts_)
    if (cached->layout.atlas) h.Add(cached->layout.atlas->version());
  if (h.live) h.Add(frame_);
  return h.h;
}

void GlRenderer::DrawCanvases(
const DrawList& list, int width, int height) {
  std::vector<Canvas*> canvases = list.canvases;
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glViewport(0, 0, width, height);
  if (!canvases.empty()) {
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
  }
  glm::mat4 screen = glm::ortho(0.0f, float(width), 0.0f, float(height), -100000.0f, 100000.0f);
  for (Canvas* c : canvases) {
    const Camera* cam = c->eventCamera();
    uiViewProjection_ = cam ? cam->viewProjection() : screen;
    stencilDepth_ = 0;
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
      if (!o->GetComponent<Mask>() || !o->GetComponent<Mask>()->enabled()) EmitImage(*img);
    } else if (auto* label = dynamic_cast<Label*>(comp)) {
      EmitLabel(*label);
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
  if (mask) PushMask(*mask);
  for (Transform* child : node.children()) DrawUiNode(*child, root);
  if (mask) PopMask(*mask);
}

void GlRenderer::PushMask(Mask& mask) {
  auto* img = mask.gameObject()->GetComponent<Image>();
  batch_->Flush();
  if (!img) {
    // Nothing to clip by: the children draw unclipped.
    return;
  }
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, stencilDepth_, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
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
  glStencilFunc(GL_EQUAL, stencilDepth_, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GlRenderer::PopMask(Mask& mask) {
  auto* img = mask.gameObject()->GetComponent<Image>();
  batch_->Flush();
  if (!img) return;
  glStencilFunc(GL_EQUAL, stencilDepth_, 0xFF);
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
  glStencilFunc(GL_EQUAL, stencilDepth_, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  if (stencilDepth_ == 0) glDisable(GL_STENCIL_TEST);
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
  batch_->SetTexture(TextureOrWhite(sprite ? sprite->texture.get() : nullptr));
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
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
        batch_->Quad(V(xs[i], ys[j], us[i], vs[j]), V(xs[i], ys[j + 1], us[i], vs[j + 1]),
                     V(xs[i + 1], ys[j + 1], us[i + 1], vs[j + 1]), V(xs[i + 1], ys[j], us[i + 1], vs[j]));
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

  batch_->Quad(V(r.x, r.y, su.uv0.x, su.uv0.y), V(r.x, r.y + r.height, su.uv0.x, su.uv1.y),
               V(r.x + r.width, r.y + r.height, su.uv1.x, su.uv1.y), V(r.x + r.width, r.y, su.uv1.x, su.uv0.y));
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
  UiVertex a{f.P(r.x, r.y), {0, 0}, color}, b{f.P(r.x, r.y + r.height), {0, 1}, color},
      c{f.P(r.x + r.width, r.y + r.height), {1, 1}, color}, d{f.P(r.x + r.width, r.y), {1, 0}, color};
  UiVertex v[6] = {a, b, c, a, c, d};
  batch_->DrawImmediate(v, 6);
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
  // Screen pixels per canvas unit where the label is drawn, so glyphs are rasterised crisp.
  glm::vec4 a = uiViewProjection_ * glm::vec4(f.P(0, 0), 1.0f);
  glm::vec4 b = uiViewProjection_ * glm::vec4(f.P(0, 1), 1.0f);
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  glm::vec2 pa = glm::vec2(a) / a.w, pb = glm::vec2(b) / b.w;
  float pixelScale = glm::length((pb - pa) * glm::vec2(vp[2], vp[3]) * 0.5f);
  if (!(pixelScale > 0.0f)) pixelScale = 1.0f;
  const TextLayout* layout = LayoutFor(label, pixelScale, label.fontSize);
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
