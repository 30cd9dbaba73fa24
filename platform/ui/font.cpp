// TrueType text through stb_truetype: rich-text parsing, greedy word wrapping, alignment and a
// glyph atlas per font. Metrics come from the font's units at the requested size, so layout is
// the same headless and on screen; only rasterising depends on the on-screen pixel size.
#include "platform/ui/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/render/texture.h"

#ifndef KEYHOLE_FONT_DIR
// Used when the build sets no directory of its own; DefaultFonts appends the file names.
#define KEYHOLE_FONT_DIR "/usr/share/fonts/truetype/quicksand"
#endif

namespace kh {

// --- UTF-8 and rich text -------------------------------------------------------------------

namespace {

// Reads one code point at i and advances i; malformed sequences give U+FFFD and skip one byte.
char32_t DecodeUtf8(const std::string& s, size_t& i) {
  auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  // The lead byte tells how many bytes follow. 0xC0 and 0xC1 could begin only overlong forms and
  // 0xF5 upwards only values past U+10FFFF, so they count as malformed, as does a stray
  // continuation byte.
  int extra = (c >= 0xC2 && c < 0xE0)   ? 1
              : (c >= 0xE0 && c < 0xF0) ? 2
              : (c >= 0xF0 && c < 0xF5) ? 3
                                        : -1;
  // The last byte needed is s[i + extra]. In a string of 5 bytes, a three-byte lead at 3 would
  // need index 5, so it is cut short.
  if (extra < 0 || i + size_t(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for one, two or three more bytes. E2 82
  // AC gives 0x2, then 0x82, then 0x20AC.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    auto n = static_cast<unsigned char>(s[i + size_t(k)]);
    if ((n & 0xC0) != 0x80) {
      // Skipping just the lead lets the byte that broke the sequence be read afresh: C3 41 gives
      // U+FFFD and then 'A'.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (n & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += size_t(extra) + 1;
  return cp;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseColor(std::string_view v, glm::vec4& out) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  // Takes #RRGGBB or #RRGGBBAA. Anything else, a colour name included, fails, and the caller then
  // shows the tag as text.
  if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return false;
  // Alpha starts at 1, so the six-digit form is opaque: #FF8000 gives 1, 0.502, 0 and 1.
  float ch[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (size_t k = 0; k < (v.size() - 1) / 2; ++k) {
    int hi = HexDigit(v[1 + 2 * k]), lo = HexDigit(v[2 + 2 * k]);
    if (hi < 0 || lo < 0) return false;
    ch[k] = float(hi * 16 + lo) / 255.0f;
  }
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

// A percentage is relative to base, for which the caller passes the size in force: 50% inside 24
// gives 12, and another 50% inside that gives 6.
bool ParseSize(std::string_view v, float base, float& out) {
  if (v.empty()) return false;
  bool percent = v.back() == '%';
  if (percent) v.remove_suffix(1);
  if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
  if (v.empty() || v.size() > 16) return false;
  // strtof needs a terminated string, which a view into the text does not offer.
  std::string text(v);
  char* end = nullptr;
  float n = std::strtof(text.c_str(), &end);
  // The whole text must be a number, so 12abc fails; zero, negative and infinite sizes fail too,
  // which keeps later divisions by the size valid.
  if (end != text.c_str() + text.size() || !std::isfinite(n) || n <= 0.0f) return false;
  out = percent ? base * n / 100.0f : n;
  return true;
}

}  // namespace

std::vector<StyledChar> ParseRichText(const std::string& s, const TextStyle& style) {
  std::vector<StyledChar> out;
  out.reserve(s.size());
  // The style's own values stay at the bottom of both stacks, so back() is valid even after
  // surplus closing tags.
  std::vector<glm::vec4> colors{style.color};
  std::vector<float> sizes{style.fontSize};
  // Counters rather than flags let tags nest. With a bold style the count does not fall below 1,
  // so a closing tag cannot turn that off.
  int bold = style.bold ? 1 : 0, italic = 0;
  auto push = [&](char32_t cp) {
    out.push_back({cp, colors.back(), sizes.back(), bold > 0, italic > 0});
  };
  size_t i = 0;
  while (i < s.size()) {
    // Dropping carriage returns makes a CR LF pair a single line break.
    if (s[i] == '\r') {
      ++i;
      continue;
    }
    if (style.richText && s[i] == '<') {
      size_t close = s.find('>', i + 1);
      size_t nextOpen = s.find('<', i + 1);
      // In "a < b <b>" another '<' comes before the '>', so the first is plain text. With no
      // further '<', nextOpen is npos, the largest value, and the test holds.
      if (close != std::string::npos && close < nextOpen) {
        std::string_view tag(s.data() + i + 1, close - i - 1);
        bool known = true;
        glm::vec4 c;
        float n;
        if (tag == "b")
          ++bold;
        else if (tag == "/b")
          bold = std::max(style.bold ? 1 : 0, bold - 1);
        else if (tag == "i")
          ++italic;
        else if (tag == "/i")
          italic = std::max(0, italic - 1);
        else if (tag == "br" || tag == "br/" || tag == "br /")
          push(U'\n');
        else if (tag.substr(0, 6) == "color=" && ParseColor(tag.substr(6), c))
          colors.push_back(c);
        else if (tag == "/color") {
          if (colors.size() > 1) colors.pop_back();
        } else if (tag.substr(0, 5) == "size=" && ParseSize(tag.substr(5), sizes.back(), n))
          sizes.push_back(n);
        else if (tag == "/size") {
          if (sizes.size() > 1) sizes.pop_back();
        } else
          known = false;
        // An unknown tag leaves i where it is, so its '<' is pushed below and the rest follows as
        // ordinary text.
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    push(DecodeUtf8(s, i));
  }
  return out;
}

// --- the font ------------------------------------------------------------------------------

namespace {

constexpr int kAtlasSize = 1024;
constexpr int kGlyphPad = 1;  // empty texels around each glyph so filtering never bleeds

struct GlyphMetrics {
  int index = 0;
  int advance = 0;  // font units
};

struct AtlasGlyph {
  // Stays true for glyphs with nothing to draw, such as a space.
  bool empty = true;
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};
  // Bitmap box in raster pixels relative to the pen on the baseline, y down, padding included.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct LineInfo {
  size_t begin = 0, end = 0;  // chars [begin, end), trailing spaces excluded
  float width = 0.0f;
  float ascent = 0.0f;
  float height = 0.0f;  // full line height of the largest size on the line
};

// The glyph texture of a font family: its faces (regular, bold) rasterise into one atlas, so
// that a line mixing them still draws from a single texture.
struct GlyphAtlas {
  std::shared_ptr<Texture2D> texture;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs;  // by face, glyph and pixel size
  int shelfX = 0, shelfY = 0, shelfH = 0;                // packing cursor, rows from the top
  bool dirty = false;
  // Goes up with each Reset, which is how Layout notices that the texture changed under it.
  std::uint64_t generation = 0;
  std::string name;

  void Reset() {
    // Coverage only: white glyphs, tinted by the label's colour as they are drawn.
    texture = std::make_shared<Texture2D>(kAtlasSize, kAtlasSize, Texture2D::Format::Alpha8);
    texture->name = name;
    // Clearing ends the references Rasterise has handed out, so a caller must finish with one
    // before asking for the next.
    glyphs.clear();
    shelfX = shelfY = shelfH = 0;
    dirty = true;
    ++generation;
  }
  const std::shared_ptr<Texture2D>& Texture() {
    if (!texture) Reset();
    return texture;
  }
  // Runs texture->Apply() only if pixels changed, so a layout whose glyphs were all present costs
  // nothing here.
  void Apply() {
    if (dirty && texture) texture->Apply();
    dirty = false;
  }
};

class TrueTypeFont final : public Font {
 public:
  bool Init(const std::string& path, std::vector<unsigned char> data, std::string* error) {
    path_ = path;
    // stb_truetype keeps a pointer into these bytes instead of copying them, so data_ must stay
    // unchanged for the font's lifetime.
    data_ = std::move(data);
    int offset = data_.size() >= 12 ? stbtt_GetFontOffsetForIndex(data_.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&info_, data_.data(), offset)) {
      if (error) *error = "Font file '" + path + "' is not a TrueType or OpenType font";
      return false;
    }
    stbtt_GetFontVMetrics(&info_, &ascent_, &descent_, &lineGap_);
    // The scale for an em of one pixel is 1 / units per em, so its inverse gives back the units,
    // for instance 1000.
    unitsPerEm_ = 1.0f / stbtt_ScaleForMappingEmToPixels(&info_, 1.0f);
    static std::uint64_t nextFace = 1;
    // Regular and bold share an atlas, and this number keeps their glyph keys apart.
    faceId_ = nextFace++;
    atlas_->name = "glyphs:" + path;
    return true;
  }

  // Turns font units into canvas units: at 1000 units per em and size 20, an advance of 550
  // becomes 11.
  float Scale(float size) const { return size / unitsPerEm_; }
  // stb_truetype reports the descent as negative, so subtracting adds it: 1000 - (-250) + 0 gives
  // 1250 units.
  float LineUnits() const { return float(ascent_ - descent_ + lineGap_); }

  const GlyphMetrics& Metrics(char32_t cp) {
    // A tab takes the glyph and advance of a single space; there are no tab stops.
    if (cp == U'\t') cp = U' ';
    auto it = metrics_.find(cp);
    if (it != metrics_.end()) return it->second;
    GlyphMetrics m;
    // A character the font lacks gives index 0, its missing-glyph shape, which is measured and
    // drawn like any other.
    m.index = stbtt_FindGlyphIndex(&info_, int(cp));
    int lsb = 0;
    stbtt_GetGlyphHMetrics(&info_, m.index, &m.advance, &lsb);
    return metrics_.emplace(cp, m).first->second;
  }

  int Kern(int a, int b) {
    // The left glyph fills the upper half and the right one the lower, as the kerning of a pair
    // depends on its order.
    std::uint64_t key = (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b);
    auto it = kerning_.find(key);
    if (it != kerning_.end()) return it->second;
    int k = stbtt_GetGlyphKernAdvance(&info_, a, b);
    kerning_.emplace(key, k);
    return k;
  }

  // Without a linked bold face, bold text is measured and drawn with this one.
  TrueTypeFont* FaceFor(const StyledChar& c) { return c.bold && bold_ ? bold_.get() : this; }
  // Pen advance of chars[i] alone, and the kerning between it and the character before it on
  // the same line (none across sizes or faces).
  float BareAdvance(const std::vector<StyledChar>& chars, size_t i) {
    TrueTypeFont* face = FaceFor(chars[i]);
    return float(face->Metrics(chars[i].codepoint).advance) * face->Scale(chars[i].size);
  }
  // The first character of a line has no kerning, so an advance depends on where its line begins;
  // BreakLines measures again after each wrap for this reason.
  float Kerning(const std::vector<StyledChar>& chars, size_t i, size_t lineBegin) {
    if (i <= lineBegin) return 0.0f;
    const StyledChar &a = chars[i - 1], &b = chars[i];
    TrueTypeFont* face = FaceFor(b);
    if (a.size != b.size || FaceFor(a) != face || a.codepoint == U'\n') return 0.0f;
    return float(face->Kern(face->Metrics(a.codepoint).index, face->Metrics(b.codepoint).index)) *
           face->Scale(b.size);
  }
  float Advance(const std::vector<StyledChar>& chars, size_t i, size_t lineBegin) {
    return Kerning(chars, i, lineBegin) + BareAdvance(chars, i);
  }

  // Greedy wrapping: words move to the next line whole; a word wider than the line is split.
  std::vector<LineInfo> BreakLines(const std::vector<StyledChar>& chars, float width,
                                   float baseSize);
  const AtlasGlyph& Rasterise(int glyph, int px);
  GlyphAtlas& atlas() { return *atlas_; }
  void LinkBold(std::shared_ptr<TrueTypeFont> bold) {
    bold_ = std::move(bold);
    // The bold face gives up its own atlas for this one. Linking a font to itself needs no change.
    if (bold_ && bold_.get() != this) bold_->atlas_ = atlas_;
  }
  std::unordered_map<std::string, glm::vec2> measureCache;

 private:
  std::vector<unsigned char> data_;
  stbtt_fontinfo info_{};
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
  float unitsPerEm_ = 1000.0f;
  std::uint64_t faceId_ = 0;
  std::unordered_map<char32_t, GlyphMetrics> metrics_;
  std::unordered_map<std::uint64_t, int> kerning_;
  std::shared_ptr<GlyphAtlas> atlas_ = std::make_shared<GlyphAtlas>();
  std::shared_ptr<TrueTypeFont> bold_;
};

// The no-break space U+00A0 is not listed, so a line neither breaks at it nor has it trimmed.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

std::vector<LineInfo> TrueTypeFont::BreakLines(const std::vector<StyledChar>& chars, float width,
                                               float baseSize) {
  std::vector<LineInfo> lines;
  // A width of zero or less turns wrapping off, leaving newlines as the only breaks.
  const bool wrap = width > 0.0f;
  size_t begin = 0;
  float pen = 0.0f;
  size_t lastSpace = std::string::npos;  // the space a line may break at
  // Closes the line at end and starts the following one at next; characters between the two, such
  // as the newline or the space broken at, belong to neither.
  auto finish = [&](size_t end, size_t next) {
    LineInfo line;
    line.begin = begin;
    line.end = end;
    while (line.end > line.begin && IsSpace(chars[line.end - 1].codepoint)) --line.end;
    float maxSize = 0.0f;
    for (size_t k = line.begin; k < line.end; ++k) {
      line.width += Advance(chars, k, line.begin);
      maxSize = std::max(maxSize, chars[k].size);
    }
    // An empty line takes its height from the character it starts at, usually its own newline, so
    // a size tag still counts. After a final newline there is no such character and baseSize
    // serves.
    if (maxSize <= 0.0f) maxSize = begin < chars.size() ? chars[begin].size : baseSize;
    // The metrics come from this face even where characters are bold, so mixing weights does not
    // shift the baseline.
    line.ascent = float(ascent_) * Scale(maxSize);
    line.height = LineUnits() * Scale(maxSize);
    lines.push_back(line);
    begin = next;
    lastSpace = std::string::npos;
  };
  for (size_t i = 0; i < chars.size(); ++i) {
    char32_t cp = chars[i].codepoint;
    if (cp == U'\n') {
      finish(i, i + 1);
      pen = 0.0f;
      continue;
    }
    float adv = Advance(chars, i, begin);
    // Spaces may hang over the edge, as they are trimmed anyway. Requiring i > begin gives a line
    // at least one character, however narrow the box, and the small tolerance keeps text from
    // wrapping at its own measured width.
    if (wrap && !IsSpace(cp) && i > begin && pen + adv > width + 1e-3f) {
      // With width 50 and characters 10 wide, "abc defg" overflows at 'e': the line ends at the
      // space, index 3, and the next begins at 'd'. A word with no space before it on the line is
      // split here instead.
      if (lastSpace != std::string::npos && lastSpace > begin)
        finish(lastSpace, lastSpace + 1);
      else
        finish(i, i);
      while (begin < i && IsSpace(chars[begin].codepoint)) ++begin;
      // The characters already moved to the new line are measured again from its start: in that
      // example 'd' gives a pen of 10 before 'e' is added.
      pen = 0.0f;
      for (size_t k = begin; k < i; ++k) pen += Advance(chars, k, begin);
      adv = Advance(chars, i, begin);
    }
    if (IsSpace(cp)) lastSpace = i;
    pen += adv;
  }
  if (!chars.empty()) finish(chars.size(), chars.size());  // no text at all: no line
  return lines;
}

const AtlasGlyph& TrueTypeFont::Rasterise(int glyph, int px) {
  GlyphAtlas& a = *atlas_;
  // The key packs the face above bit 40, the glyph into the 24 bits below and the pixel size into
  // the lowest 16, so one glyph at two sizes has two entries.
  std::uint64_t key = (faceId_ << 40) | (std::uint64_t(std::uint32_t(glyph) & 0xFFFFFF) << 16) |
                      std::uint32_t(px & 0xFFFF);
  // Called for its side effect: the first use creates the texture, and that also clears the glyph
  // map, so it must come before the lookup.
  a.Texture();
  auto it = a.glyphs.find(key);
  if (it != a.glyphs.end()) return it->second;
  AtlasGlyph g;
  float s = stbtt_ScaleForMappingEmToPixels(&info_, float(px));
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBox(&info_, glyph, s, s, &x0, &y0, &x1, &y1);
  int w = x1 - x0, h = y1 - y0;
  // Blank glyphs and those too big for the atlas are remembered as empty, so they are not tried
  // again; Layout draws nothing for them but still moves the pen.
  if (w <= 0 || h <= 0 || w + 2 * kGlyphPad > kAtlasSize || h + 2 * kGlyphPad > kAtlasSize)
    return a.glyphs.emplace(key, g).first->second;
  int cw = w + 2 * kGlyphPad, ch = h + 2 * kGlyphPad;
  // Glyphs fill rows from left to right. At shelfX 1000 a cell 30 wide would reach 1030, past
  // 1024, so a new row starts below the tallest cell of this one.
  if (a.shelfX + cw > kAtlasSize) {
    a.shelfY += a.shelfH;
    a.shelfX = 0;
    a.shelfH = 0;
  }
  if (a.shelfY + ch > kAtlasSize) {
    // Full: start a fresh texture. Layouts made earlier keep the old one alive with their uvs.
    a.Reset();
  }
  // Read after the possible Reset, which puts the cursor back at the corner.
  int ax = a.shelfX, ay = a.shelfY;
  a.shelfX += cw;
  a.shelfH = std::max(a.shelfH, ch);
  std::vector<unsigned char> bitmap(size_t(w) * size_t(h));
  stbtt_MakeGlyphBitmap(&info_, bitmap.data(), w, h, w, s, s, glyph);
  auto& pixels = a.texture->pixels();
  for (int row = 0; row < h; ++row) {
    // The bitmap runs downwards and the texture upwards: with ay = 0, bitmap row 0 lands in
    // texture row 1022, leaving row 1023 as padding.
    int texRow = kAtlasSize - 1 - (ay + kGlyphPad + row);  // texture row 0 is the bottom
    for (int col = 0; col < w; ++col)
      pixels[size_t(texRow) * kAtlasSize + size_t(ax + kGlyphPad + col)] = bitmap[size_t(row) * size_t(w) + size_t(col)];
  }
  a.dirty = true;
  g.empty = false;
  // The box grows by the same padding as the uvs below, so the glyph keeps its true size and
  // place.
  g.x0 = x0 - kGlyphPad;
  g.y0 = y0 - kGlyphPad;
  g.x1 = x1 + kGlyphPad;
  g.y1 = y1 + kGlyphPad;
  // Flipped like the rows: a cell 32 high at ay = 0 runs from 992 / 1024 = 0.96875 up to 1.
  g.uvMin = {float(ax) / kAtlasSize, float(kAtlasSize - ay - ch) / kAtlasSize};
  g.uvMax = {float(ax + cw) / kAtlasSize, float(kAtlasSize - ay) / kAtlasSize};
  return a.glyphs.emplace(key, g).first->second;
}

// Holds just what can change the measured size. Colour, alignment and pixel scale are left out, so
// labels differing in those share an entry.
std::string MeasureKey(const std::string& text, float width, const TextStyle& st) {
  std::string key = text;
  float f[3] = {width, st.fontSize, st.lineSpacing};
  key.push_back('\0');
  key.append(reinterpret_cast<const char*>(f), sizeof f);
  key.push_back(char(st.richText ? 1 : 0) | char(st.wrap ? 2 : 0) | char(st.bold ? 4 : 0));
  return key;
}

struct DefaultFonts {
  std::string regularPath = std::string(KEYHOLE_FONT_DIR) + "/Quicksand-Medium.ttf";
  std::string boldPath = std::string(KEYHOLE_FONT_DIR) + "/Quicksand-Bold.ttf";
  std::shared_ptr<Font> regular, bold;
  bool regularFailed = false, boldFailed = false;
};
DefaultFonts& Defaults() {
  static DefaultFonts d;
  return d;
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "Font file '" + path + "' could not be opened: " + std::strerror(errno);
    return nullptr;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) {
    if (error) *error = "Font file '" + path + "' could not be read";
    return nullptr;
  }
  auto font = std::shared_ptr<TrueTypeFont>(new TrueTypeFont());
  if (!font->Init(path, std::move(data), error)) return nullptr;
  return font;
}

std::shared_ptr<Font> Font::Default(bool bold) {
  DefaultFonts& d = Defaults();
  auto load = [](const std::string& path, std::shared_ptr<Font>& slot, bool& failed) {
    // A slot is tried once, whether it loads or fails, until SetDefaultPaths starts over.
    if (slot || failed) return;
    std::string error;
    slot = Load(path, &error);
    if (!slot) {
      failed = true;  // said once; text then measures as empty
      Log::Error("{0}", error);
    }
  };
  // Both faces load together so that <b> in regular text draws bold from the shared atlas.
  bool fresh = !d.regular && !d.regularFailed;
  load(d.regularPath, d.regular, d.regularFailed);
  load(d.boldPath, d.bold, d.boldFailed);
  // Linked on the first load alone. If the bold file is missing, bold tags in regular text draw
  // with the regular face.
  if (fresh && d.regular && d.bold) d.regular->SetBoldFace(d.bold);
  return bold ? d.bold : d.regular;
}

void Font::SetBoldFace(std::shared_ptr<Font> bold) {
  // The casts rely on Load, which creates every font as a TrueTypeFont. A null bold removes the
  // link.
  static_cast<TrueTypeFont*>(this)->LinkBold(
      std::static_pointer_cast<TrueTypeFont>(std::move(bold)));
}

void Font::SetDefaultPaths(std::string regular, std::string bold) {
  DefaultFonts& d = Defaults();
  // Drops the loaded fonts and the failure flags together, so the next Default() tries the new
  // paths; holders of the old fonts keep them alive.
  d = DefaultFonts{};
  d.regularPath = std::move(regular);
  d.boldPath = std::move(bold);
}

// Rounds up to a step, so few sizes fill the atlas and glyphs are shrunk rather than enlarged: 33
// gives 36. Above the last step, 300 gives 256 and is enlarged.
int Font::RasterPixelSize(float screenPixels) {
  static constexpr int kSteps[] = {8,  10, 12, 14, 16, 18, 20,  24,  28,  32,  36,  40,
                                   48, 56, 64, 72, 80, 96, 112, 128, 160, 192, 224, 256};
  for (int s : kSteps)
    if (float(s) >= screenPixels) return s;
  return kSteps[std::size(kSteps) - 1];
}

float Font::LineHeight(float fontSize) const {
  auto* f = static_cast<const TrueTypeFont*>(this);
  return f->LineUnits() * f->Scale(fontSize);
}

namespace {
// Spacing scales the lines after the first: three lines of 25 at 1.2 give 25 + 30 + 30 = 85.
// Layout steps down by the same amounts.
float TextHeight(const std::vector<LineInfo>& lines, float lineSpacing) {
  float h = 0.0f;
  for (size_t k = 0; k < lines.size(); ++k)
    h += k == 0 ? lines[k].height : lines[k].height * lineSpacing;
  return h;
}
float TextWidth(const std::vector<LineInfo>& lines) {
  float w = 0.0f;
  for (const LineInfo& l : lines) w = std::max(w, l.width);
  return w;
}
}  // namespace

glm::vec2 Font::Measure(const std::string& utf8, float width, const TextStyle& style) {
  auto* f = static_cast<TrueTypeFont*>(this);
  // Without wrapping the width has no effect; zeroing it lets all box widths share one cache
  // entry.
  if (!style.wrap) width = 0.0f;
  std::string key = MeasureKey(utf8, width, style);
  auto it = f->measureCache.find(key);
  if (it != f->measureCache.end()) return it->second;
  std::vector<StyledChar> chars = ParseRichText(utf8, style);
  std::vector<LineInfo> lines = f->BreakLines(chars, width, style.fontSize);
  glm::vec2 size{TextWidth(lines), TextHeight(lines, style.lineSpacing)};
  // The cache is emptied outright once it passes 2048 entries, which bounds its memory without
  // tracking use.
  if (f->measureCache.size() > 2048) f->measureCache.clear();
  f->measureCache.emplace(std::move(key), size);
  return size;
}

TextLayout Font::Layout(const std::string& utf8, glm::vec2 box, const TextStyle& style) {
  auto* f = static_cast<TrueTypeFont*>(this);
  TextLayout out;
  std::vector<StyledChar> chars = ParseRichText(utf8, style);
  std::vector<LineInfo> lines = f->BreakLines(chars, style.wrap ? box.x : 0.0f, style.fontSize);
  out.lineCount = int(lines.size());
  out.size = {TextWidth(lines), TextHeight(lines, style.lineSpacing)};
  // Alignment counts three columns per row from the top left: 5 gives column 2 and row 1, right
  // and middle. Values outside 0 to 8 are clamped.
  int col = std::clamp(style.alignment, 0, 8) % 3, row = std::clamp(style.alignment, 0, 8) / 3;
  // The box's top is y = 0 and y falls downwards. Text 40 high in a box of 100 starts at 0, -30 or
  // -60; taller text in the middle sticks out equally at both ends.
  float top = row == 0 ? 0.0f : row == 1 ? -(box.y - out.size.y) * 0.5f : -(box.y - out.size.y);
  float pixelScale = style.pixelScale > 0.0f ? style.pixelScale : 1.0f;
  // A full atlas is replaced mid-way at most once; the glyphs are then placed again so that
  // every quad points into the same texture.
  GlyphAtlas& atlas = f->atlas();
  for (int attempt = 0; attempt < 2; ++attempt) {
    atlas.Texture();
    std::uint64_t generation = atlas.generation;
    // On a second pass this discards quads whose uvs belong to the replaced texture.
    out.quads.clear();
    out.quads.reserve(chars.size());
    float y = top;
    for (size_t li = 0; li < lines.size(); ++li) {
      const LineInfo& line = lines[li];
      float baseline;
      if (li == 0) {
        baseline = y - line.ascent;
        y -= line.height;
      } else {
        // Extra line spacing goes above the line.
        y -= line.height * style.lineSpacing;
        // With height 25, ascent 20 and spacing 1.2, y goes from -25 to -55 and the baseline sits
        // at -50, 5 lower than with a spacing of 1.
        baseline = y + (line.height - line.ascent);
      }
      float x = col == 0 ? 0.0f : col == 1 ? (box.x - line.width) * 0.5f : box.x - line.width;
      for (size_t k = line.begin; k < line.end; ++k) {
        const StyledChar& c = chars[k];
        // Kerning goes before the glyph and the bare advance after it; together they equal the
        // Advance that BreakLines summed, so the drawn line matches its measured width.
        x += f->Kerning(chars, k, line.begin);
        TrueTypeFont* face = f->FaceFor(c);
        int px = RasterPixelSize(c.size * pixelScale);
        const AtlasGlyph& g = face->Rasterise(face->Metrics(c.codepoint).index, px);
        if (!g.empty) {
          // Derived from the rounded px, not from pixelScale: size 20 at scale 1.5 wants 30, is
          // rasterised at 32, and has 1.6 pixels per unit.
          float perUnit = float(px) / c.size;  // raster pixels per canvas unit
          GlyphQuad q;
          // Glyph boxes run downwards and the canvas upwards, so the lower edge y1 gives the
          // minimum.
          q.min = {x + float(g.x0) / perUnit, baseline - float(g.y1) / perUnit};
          q.max = {x + float(g.x1) / perUnit, baseline - float(g.y0) / perUnit};
          q.uvMin = g.uvMin;
          q.uvMax = g.uvMax;
          q.color = c.color;
          out.quads.push_back(q);
        }
        x += f->BareAdvance(chars, k);
      }
    }
    // An unchanged generation means that all the quads point into the current texture.
    if (atlas.generation == generation) break;
  }
  out.atlas = atlas.Texture();
  // Done once after all glyphs are in, rather than for each new one.
  atlas.Apply();
  return out;
}

}  // namespace kh
