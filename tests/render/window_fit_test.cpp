// The window made to fit a display when no size was asked for: the phone-shaped default on
// desktop screens of every common size.
#include <gtest/gtest.h>

#include "platform/backends/sdl_gl/sdl_gl_backend.h"

namespace kh {
namespace {

TEST(WindowFit, AWindowTooLargeForTheDisplayShrinksKeepingItsShape) {
  struct Case {
    const char* what;
    glm::ivec2 asked, usable, made;
  };
  const Case cases[] = {
      {"a screen made for it", {720, 1280}, {720, 1280}, {720, 1280}},
      {"a 1440p desktop", {720, 1280}, {2560, 1400}, {720, 1280}},
      {"Xvfb's own 1280 x 1024", {720, 1280}, {1280, 1024}, {540, 960}},
      {"a 1080p desktop with a panel", {720, 1280}, {1920, 1040}, {549, 976}},
      {"a 768-line laptop: no smaller than the least layout", {720, 1280}, {1366, 740}, {480, 853}},
      {"landscape asked, a narrow screen", {1280, 720}, {1024, 768}, {960, 540}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const glm::ivec2 made = FitWindowToDisplay(c.asked, c.usable);
    EXPECT_EQ(made.x, c.made.x);
    EXPECT_EQ(made.y, c.made.y);
    // The shape is kept to a pixel.
    EXPECT_NEAR(float(made.x) / float(made.y), float(c.asked.x) / float(c.asked.y), 0.003f);
  }
}

}  // namespace
}  // namespace kh
