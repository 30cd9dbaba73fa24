// Graphics: the registry the event system hits against, canvas-group alpha, and label text
// metrics with caches so unchanged text is never laid out twice.
#include "platform/ui/graphic.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_lookup.h"

namespace kh {

// Tracks which graphics exist and which are enabled, combines canvas-group settings up the parent
// chain, and measures and lays out label text. A label first settles its font and size:
// resolvedFontSize tries sizes against the rectangle, and GetLayout builds its quads at the size
// that comes back. The three label caches hold one entry each and compare the inputs they were
// filled from on every call, so the public fields can be written directly without marking anything
// dirty.
CanvasGroup::State CanvasGroup::StateAt(const GameObject* object) {
  State s;
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (const auto& c : t->gameObject()->components()) {
      Component* p = c.get();
      // The static_cast below relies on this exact type test.
      if (!ui_lookup::IsExactly<CanvasGroup>(p) || !*p->lifeToken()) continue;
      auto* g = static_cast<CanvasGroup*>(p);
      if (!g->enabled() || g->gameObject()->pendingDestroy()) continue;
      s.alpha *= g->alpha;
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      // The walk ends after this object's remaining components, so a group that ignores its
      // parents still applies its own values: with alpha 0.5 under a parent group of 0.2, the 0.2
      // stays out of the product.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return s;
}

namespace {
std::unordered_set<const Graphic*>& LiveGraphics() {
  // Built on first use, so a graphic constructed during static initialisation already finds the
  // set.
  static std::unordered_set<const Graphic*> live;
  return live;
}
}  // namespace

Graphic::Graphic() { LiveGraphics().insert(this); }
Graphic::~Graphic() { LiveGraphics().erase(this); }
// Looks the address up without dereferencing it, so a pointer to a destroyed graphic may be
// passed.
bool Graphic::IsAlive(const Graphic* g) { return g && LiveGraphics().count(g) > 0; }

RectTransform* Graphic::rectTransform() const {
  return ui_lookup::Exact<RectTransform>(gameObject());
}
Canvas* Graphic::canvas() const { return ui_lookup::InParent<Canvas>(gameObject()); }

float Graphic::EffectiveAlpha() const { return CanvasGroup::StateAt(gameObject()).alpha; }

void Graphic::OnEnable() {
  // Enabling twice keeps one entry and its first place in the order.
  if (std::find(all_.begin(), all_.end(), this) == all_.end()) all_.push_back(this);
}
void Graphic::OnDisable() { Unregister(); }
void Graphic::OnDestroy() { Unregister(); }
// Removing an absent pointer does nothing, so disabling and then destroying is fine.
void Graphic::Unregister() { all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end()); }

// --- Label ---------------------------------------------------------------------------------

std::shared_ptr<Font> Label::resolvedFont() const { return font ? font : Font::Default(bold); }

// Carries the plain fontSize; callers that draw or measure at another size overwrite it
// afterwards.
TextStyle Label::MakeStyle(float pixelScale) const {
  TextStyle st;
  st.fontSize = fontSize;
  st.pixelScale = pixelScale;
  st.bold = bold;
  st.wrap = wrap;
  st.richText = richText;
  st.lineSpacing = lineSpacing;
  st.color = color;
  st.alignment = int(alignment);
  return st;
}

float Label::PreferredHeightAt(float width) const {
  std::shared_ptr<Font> f = resolvedFont();
  if (!f) return 0.0f;
  // What the text needs at the size it wants: a row laid out by it grows to take larger text.
  const float size = autoSize ? resolvedFontSize() : fontSize * textScale;
  // Remembers the last question only, so alternating between two widths measures each time.
  MeasureCache& c = measure_;
  if (c.font == f.get() && c.width == width && c.size == size && c.lineSpacing == lineSpacing &&
      c.bold == bold && c.wrap == wrap && c.richText == richText && c.text == text)
    return c.height;
  TextStyle st = MakeStyle();
  st.fontSize = size;
  c.height = f->Measure(text, wrap ? width : 0.0f, st).y;
  c.text = text;
  c.width = width;
  c.size = size;
  c.lineSpacing = lineSpacing;
  c.bold = bold;
  c.wrap = wrap;
  c.richText = richText;
  c.font = f.get();
  return c.height;
}

float Label::preferredHeight() const {
  RectTransform* rt = rectTransform();
  // Without a rectangle the width is 0, which Measure takes as unwrapped.
  return PreferredHeightAt(rt ? rt->rect().width : 0.0f);
}

float Label::preferredWidth() const {
  std::shared_ptr<Font> f = resolvedFont();
  if (!f) return 0.0f;
  TextStyle st = MakeStyle();
  st.fontSize = resolvedFontSize();
  return f->Measure(text, 0.0f, st).x;
}

float Label::resolvedFontSize() const {
  if (!autoSize && textScale == 1.0f) return fontSize;
  std::shared_ptr<Font> f = resolvedFont();
  RectTransform* rt = rectTransform();
  if (!f || !rt) return fontSize;
  glm::vec2 box = rt->rect().size();
  AutoSizeCache& c = autoSize_;
  const float wanted = fontSize * textScale;
  if (c.font == f.get() && c.box == box && c.fontSize == wanted && c.min == fontSizeMin &&
      c.lineSpacing == lineSpacing && c.wrap == wrap && c.richText == richText && c.bold == bold &&
      c.text == text && c.autoSize == autoSize)
    return c.result;
  TextStyle st = MakeStyle();
  // The floor that is accepted even if the text does not fit. With fontSize 40, textScale 1.5 and
  // no autoSize, 60, 59 and so on down to 41 are measured, and 40 is taken unmeasured. With
  // textScale below 1 both ends are equal and the loop does not run.
  const float low = autoSize ? std::min(fontSizeMin, wanted) : std::min(fontSize, wanted);
  float result = low;
  // Whole canvas units are fine steps for a shrinking title.
  for (float size = wanted; size > low; size = std::ceil(size) - 1.0f) {
    st.fontSize = size;
    glm::vec2 need = f->Measure(text, wrap ? box.x : 0.0f, st);
    // The small tolerance keeps rounding from shrinking text that exactly fits.
    if (need.y <= box.y + 1e-3f && need.x <= box.x + 1e-3f) {
      result = size;
      break;
    }
  }
  // Positional: the values must follow the field order of AutoSizeCache.
  c = {text, box, wanted, fontSizeMin, lineSpacing, wrap, richText, bold, f.get(), result, autoSize};
  return result;
}

const TextLayout& Label::GetLayout(float pixelScale) const {
  LayoutCache& c = layout_;
  std::shared_ptr<Font> f = resolvedFont();
  if (!f) {
    // Clears the old quads too, so a label without a font returns an empty layout.
    c = LayoutCache{};
    return c.layout;
  }
  RectTransform* rt = rectTransform();
  glm::vec2 box = rt ? rt->rect().size() : glm::vec2(0.0f);
  TextStyle st = MakeStyle(pixelScale);
  st.fontSize = resolvedFontSize();
  int step = Font::RasterPixelSize(st.fontSize * pixelScale);
  const TextStyle& o = c.style;
  // The raster step is compared instead of pixelScale, so small zoom changes within a step reuse
  // the quads. Colour counts because each quad carries its own.
  bool same = c.font == f.get() && c.box == box && c.rasterStep == step && c.text == text &&
              o.fontSize == st.fontSize && o.bold == st.bold && o.wrap == st.wrap &&
              o.richText == st.richText && o.lineSpacing == st.lineSpacing && o.color == st.color &&
              o.alignment == st.alignment;
  if (same) return c.layout;
  c.layout = f->Layout(text, box, st);
  c.text = text;
  c.box = box;
  c.style = st;
  c.rasterStep = step;
  c.font = f.get();
  return c.layout;
}

}  // namespace kh
