// The UI sprites: each is drawn, anti-aliased, and the nine-slice ones keep borders that fit.
#include "content/ui_style.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/render/texture.h"

namespace kh {
namespace {

TEST(UiStyle, EverySpriteIsDrawnWithSoftEdges) {
  const UiSprites& art = UiArt();
  auto all = art.All();
  ASSERT_GE(all.size(), 20u);
  for (auto& sprite : all) {
    ASSERT_NE(sprite, nullptr);
    SCOPED_TRACE(sprite->name);
    ASSERT_NE(sprite->texture, nullptr);
    const Texture2D& t = *sprite->texture;
    ASSERT_EQ(t.pixels().size(), size_t(t.width()) * size_t(t.height()) * 4);
    int opaque = 0, partial = 0;
    for (size_t i = 3; i < t.pixels().size(); i += 4) {
      if (t.pixels()[i] == 255)
        ++opaque;
      else if (t.pixels()[i] > 0)
        ++partial;
    }
    EXPECT_GT(opaque + partial, 0);
    EXPECT_GT(partial, 0);  // anti-aliased, not hard pixel steps
    EXPECT_EQ(sprite->rect, glm::vec4(0, 0, t.width(), t.height()));
    glm::vec4 b = sprite->border;
    EXPECT_LE(b.x + b.z, float(t.width()));
    EXPECT_LE(b.y + b.w, float(t.height()));
    EXPECT_EQ(art.Find(sprite->name), sprite);
  }
  EXPECT_GT(art.roundedRect->border.x, 0.0f);
  EXPECT_GT(art.panel->border.w, 0.0f);
  EXPECT_NE(art.checkboxEmpty->texture->pixels(), art.checkboxTicked->texture->pixels());
}

// Start-up draws the sprites side by side on worker threads: each must come out pixel for pixel
// as it does when they are drawn one after another.
TEST(UiStyle, SpritesDrawnInParallelEqualThoseDrawnInOrder) {
  std::thread worker([] { UiArt(); });  // the game's own set, asked for from two threads
  UiSprites serial = DrawUiSprites(1);
  const UiSprites parallel = DrawUiSprites(7);
  const UiSprites& game = UiArt();
  worker.join();
  for (const UiSprites* drawn : {&game, &parallel}) {
    auto a = serial.All(), b = drawn->All();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      ASSERT_NE(b[i], nullptr);
      SCOPED_TRACE(a[i]->name);
      EXPECT_EQ(b[i]->name, a[i]->name);
      EXPECT_EQ(b[i]->border, a[i]->border);
      EXPECT_EQ(b[i]->texture->pixels(), a[i]->texture->pixels());
    }
  }
}

TEST(UiStyle, TintableShapesAreWhite) {
  for (auto& sprite : {UiArt().roundedRect, UiArt().circle, UiArt().pill}) {
    const Texture2D& t = *sprite->texture;
    glm::u8vec4 mid = t.GetPixel(t.width() / 2, t.height() / 2);
    EXPECT_EQ(mid, glm::u8vec4(255, 255, 255, 255)) << sprite->name;
  }
}

TEST(UiStyle, TheFontIsInstalled) {
  for (const char* weight : {"Regular", "Medium", "Bold"})
    EXPECT_TRUE(std::ifstream(UiFontPath(weight)).good()) << UiFontPath(weight);
}

}  // namespace
}  // namespace kh
