// Fonts with the game's Quicksand: loading errors, UTF-8, rich-text tags, wrapping, alignment,
// glyph rasterising at the drawn pixel size, and label caches.
#include "platform/ui/font.h"

#include <fstream>

#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "tests/platform/ui/ui_fixture.h"

namespace kh::testing {
namespace {

// Loads a real font and checks each stage of drawing text with it. Tagged text is parsed into
// styled characters, measured and wrapped into lines, then laid out as quads that point into a
// glyph atlas. The label tests at the end put a component on top of this and check when its cached
// layout is rebuilt. This helper loads one face straight from its file, so the font has no bold
// face, unlike the default font. It returns null after recording a failure, so callers must assert
// on the result before using it.
std::shared_ptr<Font> Quicksand() {
  std::string error;
  auto f = Font::Load(std::string(KEYHOLE_FONT_DIR) + "/Quicksand-Medium.ttf", &error);
  EXPECT_TRUE(f) << error;
  return f;
}

// Drops colour and size so that a whole parse can be compared as one string.
std::u32string Codepoints(const std::vector<StyledChar>& chars) {
  std::u32string s;
  for (auto& c : chars) s.push_back(c.codepoint);
  return s;
}

TEST(FontTest, MissingOrBrokenFontFilesSayWhichFile) {
  std::string error;
  EXPECT_EQ(Font::Load("/no/such/dir/Missing.ttf", &error), nullptr);
  EXPECT_NE(error.find("/no/such/dir/Missing.ttf"), std::string::npos) << error;

  std::string junk = ::testing::TempDir() + "not_a_font.ttf";
  // The temporary stream closes at the end of the statement, so the text is on disk before Load
  // opens the file.
  std::ofstream(junk) << "this is plain text, not a font file at all";
  // Cleared so that the message from the first failure cannot satisfy the checks below.
  error.clear();
  EXPECT_EQ(Font::Load(junk, &error), nullptr);
  EXPECT_NE(error.find(junk), std::string::npos) << error;
  EXPECT_NE(error.find("not a TrueType"), std::string::npos) << error;

  std::string empty = ::testing::TempDir() + "empty.ttf";
  // The braces matter: with parentheses this line would declare a new stream variable called empty
  // instead of creating the file.
  std::ofstream{empty};
  EXPECT_EQ(Font::Load(empty, &error), nullptr);
}

TEST(FontTest, DefaultFontsLoadOnceFromTheInstalledFolder) {
  auto regular = Font::Default();
  auto bold = Font::Default(true);
  ASSERT_TRUE(regular);
  ASSERT_TRUE(bold);
  EXPECT_NE(regular->path().find("Quicksand-Medium.ttf"), std::string::npos);
  EXPECT_NE(bold->path().find("Quicksand-Bold.ttf"), std::string::npos);
  // Compares the pointers, so a second call must return the same font object and not an equal
  // copy.
  EXPECT_EQ(Font::Default(), regular);
}

TEST(FontTest, RichTextTagsAndUtf8) {
  TextStyle st;
  st.fontSize = 40;
  st.color = {1, 1, 1, 1};
  struct Case {
    const char* name;
    std::string text;
    std::u32string shown;
  };
  // A tag that is not understood stays as plain text, but a known closing tag vanishes even when
  // its opening tag was rejected, as in the bad colour case. Each undecodable byte becomes one
  // U+FFFD, so the overlong pair gives two. The bad-bytes literal is split because \xFF followed
  // directly by b would be read as one longer hex escape.
  const Case cases[] = {
      {"plain", "Red cup", U"Red cup"},
      {"bold and italic vanish", "<b>Red</b> <i>cup</i>", U"Red cup"},
      {"colour", "a <color=#FF000080>red</color> cup", U"a red cup"},
      {"size", "<size=60>big</size>", U"big"},
      {"break", "one<br>two", U"one\ntwo"},
      {"unknown tag stays", "<u>under</u>", U"<u>under</u>"},
      {"bad colour stays", "<color=red>x</color>", U"<color=red>x"},
      {"lone angle", "a < b", U"a < b"},
      {"utf-8", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82", U"caf\u00E9 \u20AC \U0001F642"},
      {"bad bytes",
       "a\xFF"
       "b\xC3",
       U"a\uFFFDb\uFFFD"},
      {"overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(Codepoints(ParseRichText(c.text, st)), c.shown) << c.name;

  // Covers nesting: b takes the colour, c takes the size and keeps the colour, and d is back to
  // the base style after both tags close. The last two hex digits are alpha, so 80 gives 128/255,
  // about 0.5.
  auto chars = ParseRichText("a<color=#FF000080>b<size=60>c</size></color>d", st);
  ASSERT_EQ(chars.size(), 4u);
  EXPECT_EQ(chars[0].color, glm::vec4(1, 1, 1, 1));
  EXPECT_NEAR(chars[1].color.r, 1.0f, 1e-6f);
  EXPECT_NEAR(chars[1].color.g, 0.0f, 1e-6f);
  EXPECT_NEAR(chars[1].color.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(chars[2].size, 60.0f);
  EXPECT_EQ(chars[2].color, chars[1].color);
  EXPECT_FLOAT_EQ(chars[3].size, 40.0f);
  EXPECT_EQ(chars[3].color, glm::vec4(1, 1, 1, 1));

  // With rich text off, the tags are ordinary characters.
  st.richText = false;
  EXPECT_EQ(Codepoints(ParseRichText("<b>x</b>", st)), U"<b>x</b>");
}

TEST(FontTest, WrappingBreaksAtSpacesAndSplitsOverlongWords) {
  auto font = Quicksand();
  ASSERT_TRUE(font);
  TextStyle st;
  st.fontSize = 40;
  float line = font->LineHeight(40);
  EXPECT_GT(line, 40.0f);
  std::string text = "Find the little red cup on the shelf";
  // A width of 0 means no limit, so this is the natural length of the text on one line.
  glm::vec2 one = font->Measure(text, 0, st);
  EXPECT_FLOAT_EQ(one.y, line);
  // Two lines of 55% hold 110% of the text, which leaves some slack for breaking at a space
  // instead of mid-word.
  glm::vec2 wrapped = font->Measure(text, one.x * 0.55f, st);
  EXPECT_FLOAT_EQ(wrapped.y, 2 * line);
  EXPECT_LE(wrapped.x, one.x * 0.55f);
  // A word longer than the line is cut where it must.
  glm::vec2 word = font->Measure("Supercalifragilistic", 100, st);
  EXPECT_GT(word.y, 2 * line);
  EXPECT_LE(word.x, 100.0f + 1e-3f);
  // Explicit breaks, empty text, and no wrapping when it is switched off.
  EXPECT_FLOAT_EQ(font->Measure("a\nb<br>c", 0, st).y, 3 * line);
  // Empty text has no height, not the height of one blank line.
  EXPECT_EQ(font->Measure("", 300, st), glm::vec2(0.0f));
  st.wrap = false;
  EXPECT_FLOAT_EQ(font->Measure(text, 50, st).y, line);
  // Line spacing adds to every line after the first.
  st.wrap = true;
  st.lineSpacing = 1.5f;
  // The first line counts once and the second 1.5 times, which makes 2.5 line heights.
  EXPECT_FLOAT_EQ(font->Measure("a\nb", 0, st).y, line * 2.5f);
}

TEST(FontTest, BoldTagsDrawWithTheBoldFaceFromTheSameAtlas) {
  auto font = Font::Default();
  ASSERT_TRUE(font);
  TextStyle st;
  st.fontSize = 40;
  float regular = font->Measure("Bedside lamp", 0, st).x;
  float bold = font->Measure("<b>Bedside lamp</b>", 0, st).x;
  // The bold face has wider letters, so a greater width shows that the tag really changed the face
  // and was not just removed.
  EXPECT_GT(bold, regular + 1.0f);
  TextLayout mixed = font->Layout("a <b>lamp</b>", {0, 0}, st);
  // The text shows six characters but gives five quads, because the space draws nothing.
  EXPECT_EQ(mixed.quads.size(), 5u);
  EXPECT_EQ(mixed.atlas, font->Layout("x", {0, 0}, st).atlas);
  // A font without a bold face draws the tag's text regular.
  auto plain = Quicksand();
  ASSERT_TRUE(plain);
  EXPECT_FLOAT_EQ(plain->Measure("<b>Bedside lamp</b>", 0, st).x,
                  plain->Measure("Bedside lamp", 0, st).x);
}

TEST(FontTest, KerningTightensPairsThatNeedIt) {
  auto font = Quicksand();
  ASSERT_TRUE(font);
  TextStyle st;
  // A large size makes the kerning of the pair far bigger than the one-unit margin below.
  st.fontSize = 100;
  float pair = font->Measure("AV", 0, st).x;
  float apart = font->Measure("A", 0, st).x + font->Measure("V", 0, st).x;
  EXPECT_LT(pair, apart - 1.0f);
}

TEST(FontTest, LayoutPlacesQuadsByAlignmentInsideTheBox) {
  auto font = Quicksand();
  ASSERT_TRUE(font);
  TextStyle st;
  st.fontSize = 40;
  glm::vec2 box{600, 300};
  struct Case {
    TextAlignment alignment;
    float expectLeft, expectTop;  // of the text's extent, measured into the box
  };
  // The extent is measured first so that the expected corners come from the font itself and not
  // from fixed numbers.
  glm::vec2 size = font->Measure("Clue", 0, st);
  const Case cases[] = {
      {TextAlignment::TopLeft, 0, 0},
      {TextAlignment::Center, (600 - size.x) / 2, (300 - size.y) / 2},
      {TextAlignment::BottomRight, 600 - size.x, 300 - size.y},
  };
  for (const Case& c : cases) {
    // The style holds the alignment as a plain int, hence the cast.
    st.alignment = int(c.alignment);
    TextLayout l = font->Layout("Clue", box, st);
    ASSERT_EQ(l.quads.size(), 4u);
    ASSERT_TRUE(l.atlas);
    EXPECT_EQ(l.lineCount, 1);
    // Extreme starting values, so that the first quad replaces them. Layout y is 0 at the top of
    // the box and falls downwards, which is why expectTop is negated below. For BottomRight the
    // lowest allowed ink is -(300 - size.y) - size.y = -300, the bottom of the box, less one unit
    // of tolerance.
    float minX = 1e9f, maxY = -1e9f, minY = 1e9f;
    for (auto& q : l.quads) {
      minX = std::min(minX, q.min.x);
      maxY = std::max(maxY, q.max.y);
      minY = std::min(minY, q.min.y);
      EXPECT_LT(q.uvMin.x, q.uvMax.x);
      EXPECT_LT(q.uvMin.y, q.uvMax.y);
    }
    // Glyph ink starts a little inside the pen position and below the line's top.
    EXPECT_NEAR(minX, c.expectLeft, 6.0f) << int(c.alignment);
    EXPECT_LE(maxY, -c.expectTop + 1.0f) << int(c.alignment);
    EXPECT_GE(minY, -c.expectTop - size.y - 1.0f) << int(c.alignment);
  }
}

TEST(FontTest, GlyphsAreRasterisedAtTheOnScreenPixelSize) {
  auto font = Quicksand();
  ASSERT_TRUE(font);
  TextStyle st;
  st.fontSize = 40;
  // Lays out one H at the given scale and returns its height in atlas texels without the padding.
  // The quad's expected height in canvas units is about 0.7 of the font size, 28 here, plus two
  // texels of padding converted to units, which at a raster size of 40 would be 2 more.
  auto inkHeight = [&](float pixelScale) {
    st.pixelScale = pixelScale;
    TextLayout l = font->Layout("H", {0, 0}, st);
    const GlyphQuad& q = l.quads.at(0);
    // Quads are the same size in canvas units whatever the raster size...
    EXPECT_NEAR(q.max.y - q.min.y,
                40.0f * 0.7f + 2.0f * 40.0f / float(Font::RasterPixelSize(40 * pixelScale)), 4.0f);
    // ...but cover more atlas texels when drawn bigger.
    return (q.uvMax.y - q.uvMin.y) * float(l.atlas->height()) - 2.0f;  // less the padding
  };
  float small = inkHeight(0.5f), large = inkHeight(3.0f);
  // Scales 0.5 and 3 ask for 20 and 120 pixels. The ratio is taken between the rounded raster
  // sizes, since those are what the glyphs are really drawn at.
  EXPECT_NEAR(large / small, float(Font::RasterPixelSize(120)) / float(Font::RasterPixelSize(20)),
              0.25f);
  // Sizes are rounded up to the next step, and a size already on a step stays there.
  EXPECT_EQ(Font::RasterPixelSize(41), 48);
  EXPECT_EQ(Font::RasterPixelSize(40), 40);

  // The atlas is white with coverage in alpha.
  st.pixelScale = 1.0f;
  TextLayout l = font->Layout("H", {0, 0}, st);
  const GlyphQuad& q = l.quads[0];
  int x = int((q.uvMin.x + q.uvMax.x) * 0.5f * l.atlas->width());
  // The row through the middle of an H crosses its stems even where it misses the bar, so scanning
  // 20 texels to each side should meet full coverage.
  int ymid = int((q.uvMin.y + q.uvMax.y) * 0.5f * l.atlas->height());
  int maxAlpha = 0;
  for (int dx = -20; dx <= 20; ++dx)
    maxAlpha = std::max(maxAlpha, int(l.atlas->GetPixel(x + dx, ymid).a));
  EXPECT_EQ(maxAlpha, 255);
  // Red is read at the centre without looking at its alpha, because the colour is white whatever
  // the coverage.
  EXPECT_EQ(l.atlas->GetPixel(x, ymid).r, 255);
}

// Supplies the canvas and rectangle that a label needs to resolve its width and font. Text, size
// and wrap are plain fields, so these tests change them directly and expect the next query to
// notice.
class LabelTest : public UiFixture {};

TEST_F(LabelTest, PreferredHeightWrapsAtTheRectangleWidth) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 10});
  auto* label = rt->gameObject()->AddComponent<Label>();
  label->fontSize = 40;
  label->text = "A <b>red</b> cup on the shelf by the window";
  float line = label->resolvedFont()->LineHeight(40);
  EXPECT_FLOAT_EQ(label->preferredHeight(), line);
  // This width ignores the rectangle, which lets it serve below both for choosing a narrower box
  // and for checking that it does not change.
  float unwrapped = label->preferredWidth();
  rt->SetSizeDelta({unwrapped * 0.6f, 10});
  EXPECT_FLOAT_EQ(label->preferredHeight(), 2 * line);
  rt->SetSizeDelta({120, 10});
  EXPECT_GE(label->preferredHeight(), 3 * line);
  // The rectangle is still 120 wide, so getting back to one line comes from the flag alone.
  label->wrap = false;
  EXPECT_FLOAT_EQ(label->preferredHeight(), line);
  EXPECT_FLOAT_EQ(label->preferredWidth(), unwrapped);
  label->text = "";
  EXPECT_FLOAT_EQ(label->preferredHeight(), 0.0f);
}

TEST_F(LabelTest, LayoutIsCachedUntilSomethingChanges) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100});
  auto* label = rt->gameObject()->AddComponent<Label>();
  label->text = "Lamp";
  const TextLayout* first = &label->GetLayout(1.0f);
  // The address of the quad storage is used to detect a rebuild: while the cache holds, repeated
  // calls return the same buffer.
  const GlyphQuad* quads = first->quads.data();
  EXPECT_EQ(label->GetLayout(1.0f).quads.data(), quads);
  EXPECT_EQ(label->GetLayout(0.99f).quads.data(), quads);  // same raster step
  label->text = "Lamps";
  EXPECT_EQ(label->GetLayout(1.0f).quads.size(), 5u);
  rt->SetSizeDelta({200, 100});
  // Taken after the resize, so the difference checked below can come only from the new alignment.
  float before = label->GetLayout(1.0f).quads[0].min.x;
  label->alignment = TextAlignment::Left;
  EXPECT_NE(label->GetLayout(1.0f).quads[0].min.x, before);
}

TEST_F(LabelTest, AutoSizeShrinksUntilTheTextFits) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("title", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 60});
  auto* label = rt->gameObject()->AddComponent<Label>();
  label->text = "Grand Hotel";
  label->fontSize = 80;
  // With wrapping off, the text must fit the 200 units of width on one line, so shrinking is the
  // only way to make it fit.
  label->wrap = false;
  label->autoSize = true;
  label->fontSizeMin = 10;
  float size = label->resolvedFontSize();
  EXPECT_LT(size, 80.0f);
  EXPECT_GE(size, 10.0f);
  TextStyle st = label->MakeStyle();
  st.fontSize = size;
  EXPECT_LE(label->resolvedFont()->Measure(label->text, 0, st).x, 200.0f);
  // One unit larger must overflow in width or height. That shows the search stopped near the
  // largest size that fits, not merely at some size that does.
  st.fontSize = size + 1;
  glm::vec2 bigger = label->resolvedFont()->Measure(label->text, 0, st);
  EXPECT_TRUE(bigger.x > 200.0f || bigger.y > 60.0f);
}

}  // namespace
}  // namespace kh::testing
