// The input snapshot: presses and releases, and the first touch driving the primary button.
#include <gtest/gtest.h>

#include "platform/core/input.h"

namespace kh {
namespace {

// Builds input events and feeds them to the static Input class one frame at a time, reading the
// state back after each BeginFrame. Since that state is shared by the whole process, a test calls
// Input::Reset before its first frame. Each BeginFrame call stands for one frame, so "down" and
// "up" answers hold for that call alone, while held buttons and keys carry over to the next.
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

  // The new finger's event comes before the first finger's move, yet the pointer follows finger 3.
  // Its x goes from 100 to 110, hence the delta of 10.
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

TEST(InputTest, KeysAreDownOnlyOnTheirFirstFrame) {
  Input::Reset();
  InputEvent k;
  k.type = InputEvent::Type::KeyDown;
  k.key = 'r';
  Input::BeginFrame({k});
  EXPECT_TRUE(Input::GetKeyDown('r'));
  // No KeyUp came in between, so the second KeyDown leaves the key held without counting as a new
  // press.
  Input::BeginFrame({k});  // key repeat
  EXPECT_FALSE(Input::GetKeyDown('r'));
  EXPECT_TRUE(Input::GetKey('r'));
}

}  // namespace
}  // namespace kh
