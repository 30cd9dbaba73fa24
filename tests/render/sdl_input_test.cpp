// SDL events as the engine sees them: bottom-left pixels, touches apart from the mouse, keys.
#include <gtest/gtest.h>

#include "platform/backends/sdl_gl/sdl_input.h"

namespace kh {
namespace {

// Feeds hand-built SDL events to TranslateSdlEvent and TranslateSdlKey and checks the engine
// events and key codes that come back, without opening a window. The first test is a table: small
// lambdas build the events, and one loop translates each into a fresh vector and compares count,
// type and position. The second checks key codes and that an auto-repeated key press yields no
// event.
TEST(SdlInput, EventsBecomeEngineEventsInDrawablePixels) {
  // A high-DPI window: 360 x 640 points, 720 x 1280 pixels.
  PixelMapping map{2.0f, 2.0f, 720, 1280};
  // Rows with kept false must yield no event, so their type and position are never read. Kept rows
  // compare both, so the focus rows also demand a zero position.
  struct Case {
    const char* what;
    SDL_Event event;
    bool kept;
    InputEvent::Type type;
    glm::vec2 position;
  };
  // SDL_Event is a union, so the coordinates must go into the member that matches the type: motion
  // for moves, button for presses.
  auto mouse = [](Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  };
  // Finger coordinates are fractions of the window from its top-left, so they scale by the pixel
  // size: (0.25, 0.75) gives x = 0.25 * 720 = 180 and y = (1 - 0.75) * 1280 = 320.
  auto finger = [](Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = 3;
    return e;
  };
  auto window = [](Uint8 ev) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = ev;
    return e;
  };
  // Mouse rows scale points by 2 and then flip y: (100, 600) becomes (200, 1200) from the top, so
  // y = 1280 - 1200 = 80.
  Case cases[] = {
      {"press top-left", mouse(SDL_MOUSEBUTTONDOWN, 0, 0, 0), true, InputEvent::Type::MouseDown, {0, 1280}},
      {"move", mouse(SDL_MOUSEMOTION, 0, 100, 600), true, InputEvent::Type::MouseMove, {200, 80}},
      {"touch-made press", mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 5, 5), false, {}, {}},
      {"touch-made move", mouse(SDL_MOUSEMOTION, SDL_TOUCH_MOUSEID, 5, 5), false, {}, {}},
      {"finger down", finger(SDL_FINGERDOWN, 0.25f, 0.75f), true, InputEvent::Type::TouchDown, {180, 320}},
      {"finger up", finger(SDL_FINGERUP, 1.0f, 0.0f), true, InputEvent::Type::TouchUp, {720, 1280}},
      {"focus lost", window(SDL_WINDOWEVENT_FOCUS_LOST), true, InputEvent::Type::FocusLost, {}},
      {"minimised", window(SDL_WINDOWEVENT_MINIMIZED), true, InputEvent::Type::FocusLost, {}},
      {"restored", window(SDL_WINDOWEVENT_RESTORED), true, InputEvent::Type::FocusGained, {}},
      {"resized", window(SDL_WINDOWEVENT_SIZE_CHANGED), true, InputEvent::Type::Resize, {720, 1280}},
  };
  for (const Case& c : cases) {
    std::vector<InputEvent> out;
    TranslateSdlEvent(c.event, map, out);
    // ASSERT rather than EXPECT, because the checks below read out[0], which an empty vector does
    // not have.
    ASSERT_EQ(out.size(), c.kept ? 1u : 0u) << c.what;
    if (!c.kept) continue;
    EXPECT_EQ(out[0].type, c.type) << c.what;
    EXPECT_EQ(out[0].position, c.position) << c.what;
  }
}

TEST(SdlInput, KeysAreLowerCaseLettersAndEngineCodes) {
  EXPECT_EQ(TranslateSdlKey(SDLK_r), 'r');
  EXPECT_EQ(TranslateSdlKey(SDLK_ESCAPE), Keys::Escape);
  EXPECT_EQ(TranslateSdlKey(SDLK_F1), Keys::F1);
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.repeat = 1;
  repeat.key.keysym.sym = SDLK_c;
  std::vector<InputEvent> out;
  TranslateSdlEvent(repeat, {}, out);
  EXPECT_TRUE(out.empty()) << "held keys repeat in SDL, not in the engine";
}

}  // namespace
}  // namespace kh
