// Fonts through stb_truetype: glyph metrics for layout (headless too) and a glyph atlas texture
// that the renderer samples. Glyphs are rasterised at the pixel size they are drawn at on screen
// (rounded to a few steps), so text stays crisp at every canvas scale.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace kh {

class Texture2D;

// One glyph to draw: a quad in the label's local space and its place in the atlas.
struct GlyphQuad {
  glm::vec2 min, max;      // local canvas units, y up
  glm::vec2 uvMin, uvMax;  // in the atlas texture
  glm::vec4 color;
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  std::shared_ptr<Texture2D> atlas;
  glm::vec2 size{0.0f};  // extent of the laid-out text
  int lineCount = 0;
};

struct TextStyle {
  float fontSize = 40.0f;   // canvas units
  float pixelScale = 1.0f;  // screen pixels per canvas unit, for rasterising at the drawn size
  bool bold = false;
  bool wrap = true;
  bool richText = true;
  float lineSpacing = 1.0f;
  glm::vec4 color{1.0f};
  int alignment = 4;  // TextAlignment as int: 0 top-left ... 4 centre ... 8 bottom-right
};

class Font {
 public:
  // Loads a TrueType file. Null with an error naming the file when it is missing or unreadable.
  static std::shared_ptr<Font> Load(const std::string& path, std::string* error);
  // The game's font (regular and bold), loaded once from the installed font folder.
  static std::shared_ptr<Font> Default(bool bold = false);
  // Where Default looks; set before the first use to load from elsewhere.
  static void SetDefaultPaths(std::string regular, std::string bold);

  virtual ~Font() = default;
  const std::string& path() const { return path_; }
  float LineHeight(float fontSize) const;
  // Lays the text out in a box of this width (0 or less: no wrapping), origin at the box's
  // top-left, and places it by the alignment within boxSize.
  TextLayout Layout(const std::string& utf8, glm::vec2 boxSize, const TextStyle& style);
  // Size the text needs, wrapped to width (0 or less: unwrapped).
  glm::vec2 Measure(const std::string& utf8, float width, const TextStyle& style);
  // Text tagged <b> is drawn with this face, which then shares this font's glyph atlas; with
  // none it is drawn with this one. The game's default regular font has its bold face set.
  void SetBoldFace(std::shared_ptr<Font> bold);
  // Screen pixel size glyphs of this on-screen size are rasterised at (a few fixed steps).
  static int RasterPixelSize(float screenPixels);

 protected:
  Font() = default;
  std::string path_;
};

// One character of text after UTF-8 decoding and rich-text tags, with its style.
struct StyledChar {
  char32_t codepoint;
  glm::vec4 color;
  float size;  // canvas units
  bool bold, italic;
};
// Decodes UTF-8 (bad bytes become U+FFFD) and, when richText, applies <b>, <i>,
// <color=#RRGGBB[AA]>, <size=N> and <br>; any other tag stays in the text as written.
// Line breaks come out as '\n'.
std::vector<StyledChar> ParseRichText(const std::string& utf8, const TextStyle& style);

}  // namespace kh
