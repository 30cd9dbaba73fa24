// The input snapshot: presses and releases, and the first touch driving the primary button.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/input.h"

namespace kh {
namespace {

// Feeds hand-made event lists to the static Input state, one BeginFrame at a time, and checks what
// a caller would read in that frame. Each test calls Input::Reset first, because the state is
// shared and buttons, touches or held events would otherwise carry over from the test before. An
// empty list still advances a frame, which is how ended touches leave and held-back events come
// out.
InputEvent Ev(InputEvent::Type t, float x, float y, int finger = 0) {
  InputEvent e;
  e.type = t;
  e.position = {x, y};
  e.fingerId = finger;
  return e;
}

TEST(InputTest, FirstTouchDrivesThePrimaryButtonAndASecondDoesNot) {
  Input::Reset();
  Input::BeginFrame({Ev(InputEvent::Type::TouchDown, 100, 200, 3)});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  // Finger 4 lands at x 300 before finger 3 moves, yet the pointer reads 110: it follows the
  // finger that pressed first. The delta of 10 is 110 - 100, against the previous frame.
  Input::BeginFrame({Ev(InputEvent::Type::TouchDown, 300, 200, 4), Ev(InputEvent::Type::TouchMove, 110, 190, 3)});
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 110.0f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 10.0f);

  Input::BeginFrame({Ev(InputEvent::Type::TouchUp, 300, 200, 4)});
  EXPECT_TRUE(Input::GetMouseButton(0)) << "lifting the second finger keeps the first pressed";
  Input::BeginFrame({Ev(InputEvent::Type::TouchUp, 110, 190, 3)});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Input::BeginFrame({});
  EXPECT_EQ(Input::touchCount(), 0) << "ended touches leave on the next frame";
}

// Sets the button explicitly, as Ev leaves it at the event's default.
InputEvent Mouse(InputEvent::Type t, float x, float y) {
  InputEvent e = Ev(t, x, y);
  e.button = 0;
  return e;
}

// A flick that begins and ends between two frames must not look like a press where it ended.
TEST(InputTest, APressThatMovesAwayWithinOneFrameIsSeenWhereItWasPressed) {
  using T = InputEvent::Type;
  struct Case {
    const char* what;
    std::vector<InputEvent> events;  // all before one frame
    bool releasedAtOnce;             // the release is seen in the press's frame
    // Pointer x in the press's frame, after any move small enough to stay there (103 for the
    // jitter), and x in the release's frame, read only when the release is held over.
    float pressedX, releasedX;
  };
  // A 3 pixel move stays in the press's frame and a 60 pixel one is held; the limit between them
  // is not pinned here.
  const Case cases[] = {
      {"a click in place", {Mouse(T::MouseDown, 100, 200), Mouse(T::MouseUp, 100, 200)}, true, 100, 100},
      {"a click with a hand's jitter", {Mouse(T::MouseDown, 100, 200), Mouse(T::MouseMove, 103, 200), Mouse(T::MouseUp, 103, 200)}, true, 103, 103},
      {"a flick", {Mouse(T::MouseDown, 100, 200), Mouse(T::MouseMove, 160, 260), Mouse(T::MouseUp, 220, 320)}, false, 100, 220},
      {"a release away without a move", {Mouse(T::MouseDown, 100, 200), Mouse(T::MouseUp, 220, 200)}, false, 100, 220},
      {"a finger's flick", {Ev(T::TouchDown, 100, 200, 5), Ev(T::TouchMove, 160, 200, 5), Ev(T::TouchUp, 220, 200, 5)}, false, 100, 220},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Input::Reset();
    Input::BeginFrame(c.events);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, c.pressedX);
    EXPECT_EQ(Input::GetMouseButtonUp(0), c.releasedAtOnce);
    if (c.events[0].type == T::TouchDown) {
      ASSERT_EQ(Input::touchCount(), 1);
      EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    }
    if (c.releasedAtOnce) continue;
    Input::BeginFrame({});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "the release comes the frame after";
    EXPECT_FLOAT_EQ(Input::mousePosition().x, c.releasedX);
    if (c.events[0].type == T::TouchDown) {
      ASSERT_EQ(Input::touchCount(), 1);
      EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
      // The held move to 160 and the release at 220 land in one frame, so the delta is the whole
      // 220 - 100.
      EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 120.0f);
    }
    Input::BeginFrame({});
    EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "released once";
  }
}

TEST(InputTest, EventsAfterAHeldMoveKeepTheirOrder) {
  using T = InputEvent::Type;
  Input::Reset();
  InputEvent key = Ev(T::KeyDown, 0, 0);
  key.key = 'r';
  // The move is 80 pixels from the press, so it waits, and the key, release and second press wait
  // behind it.
  Input::BeginFrame({Mouse(T::MouseDown, 10, 10), Mouse(T::MouseMove, 90, 10), key, Mouse(T::MouseUp, 90, 10),
                     Mouse(T::MouseDown, 300, 10)});
  EXPECT_FALSE(Input::GetKeyDown('r')) << "after the held move";
  // Held events run before this new move, which is 200 pixels from the second press and so is held
  // in turn.
  Input::BeginFrame({Mouse(T::MouseMove, 500, 10)});
  EXPECT_TRUE(Input::GetKeyDown('r'));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the second press, after the first's release";
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 300.0f) << "the second press moved away too: its move waits";
  Input::BeginFrame({});
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 500.0f);
  EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST(InputTest, KeysAreDownOnlyOnTheirFirstFrame) {
  Input::Reset();
  InputEvent k;
  k.type = InputEvent::Type::KeyDown;
  k.key = 'r';
  Input::BeginFrame({k});
  EXPECT_TRUE(Input::GetKeyDown('r'));
  // No KeyUp came between, so the key is still held and this is no new press.
  Input::BeginFrame({k});  // key repeat
  EXPECT_FALSE(Input::GetKeyDown('r'));
  EXPECT_TRUE(Input::GetKey('r'));
}

}  // namespace
}  // namespace kh
