// Drawable UI elements: images (plain, nine-slice, filled) and text labels.
#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/font.h"
#include "platform/ui/rect_transform.h"

namespace kh {

class Material;
class Sprite;
class Font;

class Graphic : public Component {
 public:
  Graphic();
  ~Graphic() override;
  // Whether this address holds a live graphic (lets plain pointer fields be checked safely).
  static bool IsAlive(const Graphic* graphic);
  glm::vec4 color{1.0f};
  std::shared_ptr<Material> material;  // null: the default UI material
  bool raycastTarget = true;           // hit by the event system
  RectTransform* rectTransform() const;
  // Product of the alphas of the canvas groups on this object and above it; the colour's own
  // alpha is not included (drawing multiplies the two).
  float EffectiveAlpha() const;
  Canvas* canvas() const;
  // Graphics on active objects whose component is enabled, in the order they were enabled.
  static const std::vector<Graphic*>& all() { return all_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Unregister();
  static inline std::vector<Graphic*> all_;
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  std::shared_ptr<Sprite> sprite;  // null draws a flat rectangle of the colour
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;  // share drawn of a filled image, in [0, 1]
  int fillOrigin = 0;       // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 top
  bool preserveAspect = false;
  float pixelsPerUnitMultiplier = 1.0f;  // scales nine-slice borders
};

enum class TextAlignment {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight
};

// UTF-8 text with wrapping and the few rich-text tags an authored description may carry:
// <b>, <i>, <color=#RRGGBB[AA]>, <size=N>, and <br>. Unknown tags are shown as written.
class Label : public Graphic {
 public:
  std::string text;
  std::shared_ptr<Font> font;  // null: the game's default font
  float fontSize = 40.0f;      // canvas units
  bool bold = false;
  TextAlignment alignment = TextAlignment::Center;
  bool wrap = true;
  bool richText = true;
  float lineSpacing = 1.0f;
  // Shrinks the size (down to fontSizeMin) until the text fits the rectangle.
  bool autoSize = false;
  // The player's text size: every label is drawn at fontSize times this. Where the larger text
  // would not fit its rectangle it shrinks to fit, never below fontSize (nor fontSizeMin with
  // autoSize); a label laid out by its preferred height grows to take the larger text.
  static inline float textScale = 1.0f;
  float fontSizeMin = 18.0f;
  glm::vec4 outlineColor{0.0f};  // alpha 0: no outline
  float outlineWidth = 0.0f;

  void SetText(std::string t) { text = std::move(t); }
  // Height the text needs at the rectangle's current width (wrapping as drawn).
  float preferredHeight() const;
  float preferredWidth() const;  // of the longest line, unwrapped
  // Height the text needs when wrapped to this width (cached while nothing changes).
  float PreferredHeightAt(float width) const;

  // The font drawn with: `font`, or the game's default (bold when `bold`).
  std::shared_ptr<Font> resolvedFont() const;
  // fontSize, or with autoSize the largest size down to fontSizeMin that fits the rectangle.
  float resolvedFontSize() const;
  TextStyle MakeStyle(float pixelScale = 1.0f) const;
  // The glyph quads for drawing, relative to the rectangle's top-left corner (y up), rasterised
  // for pixelScale screen pixels per canvas unit. Laid out again only when the text, its
  // settings, the rectangle's size or the raster step change.
  const TextLayout& GetLayout(float pixelScale) const;

 private:
  struct MeasureCache {
    std::string text;
    float width = -1, size = -1, lineSpacing = -1;
    bool bold = false, wrap = false, richText = false;
    const Font* font = nullptr;
    float height = 0;
  };
  struct LayoutCache {
    std::string text;
    glm::vec2 box{-1.0f};
    TextStyle style;
    int rasterStep = -1;
    const Font* font = nullptr;
    TextLayout layout;
  };
  struct AutoSizeCache {
    std::string text;
    glm::vec2 box{-1.0f};
    float fontSize = -1, min = -1, lineSpacing = -1;
    bool wrap = false, richText = false, bold = false;
    const Font* font = nullptr;
    float result = 0;
    bool autoSize = false;
  };
  mutable MeasureCache measure_;
  mutable AutoSizeCache autoSize_;
  mutable LayoutCache layout_;
};

}  // namespace kh
