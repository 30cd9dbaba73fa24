// Pan, pinch and wheel zoom, the zoom limits and the markers' bounds, driven by input events on
// a portrait screen.
#include "game/core/screen_area.h"
#include "platform/standard_systems.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "tests/game/clues/play_fixture.h"

namespace kh::testing {
namespace {

// Sets up a level and checks where the camera comes to rest after touch and wheel events or after
// a target set on the controller. The controller takes a target at once while the camera eases
// towards it, so tests let two seconds pass before they compare the camera with figures worked out
// by hand. Open-area rectangles are held by ScreenArea, outside the fixture, and the tests that
// set one clear it before they end.
class CameraTest : public PlayFixture {
 protected:
  void SetUp() override {
    BuildScene(false);
    BuildLevel(0, 4);
    Frames(2);
  }
  void Settle() { Seconds(2.0f); }
  // The cases read these local positions as world coordinates, which holds only while the markers
  // have no parent.
  void SetMarkers(float x0, float x1, float z0, float z1) {
    controller->xMin->localPosition = {x0, 0, 0};
    controller->xMax->localPosition = {x1, 0, 0};
    controller->zMin->localPosition = {0, 0, z0};
    controller->zMax->localPosition = {0, 0, z1};
  }
  // A one-finger drag from `from` by `by` pixels in `steps` moves.
  void Drag(glm::vec2 from, glm::vec2 by, int steps) {
    Push(InputEvent::Type::TouchDown, from);
    Frames(1);
    // Each move gets its own frame, so the controller sees a path and not one jump. The last step
    // lands exactly on from + by, and the release adds no movement.
    for (int i = 1; i <= steps; ++i) {
      Push(InputEvent::Type::TouchMove, from + by * (float(i) / float(steps)));
      Frames(1);
    }
    Push(InputEvent::Type::TouchUp, from + by);
    Frames(1);
  }
};

TEST_F(CameraTest, TheLevelsMarkersBecomeTheBounds) {
  EXPECT_TRUE(controller->hasBounds());
  EXPECT_EQ(controller->xMin->parent(), nullptr) << "detached so the bounds stay put";
}

TEST_F(CameraTest, TargetSizeIsClampedToTheZoomRange) {
  struct Case {
    float asked, expected;
  };
  // The clamp shows on the target before a frame has run; the camera's own size follows only after
  // settling.
  Case cases[] = {{1.0f, 2.5f}, {20.0f, 12.0f}, {2.5f, 2.5f}, {7.0f, 7.0f}, {12.0f, 12.0f}};
  for (const Case& c : cases) {
    controller->SetTargetOrthoSize(c.asked);
    EXPECT_FLOAT_EQ(controller->targetOrthoSize, c.expected) << c.asked;
    Settle();
    EXPECT_FLOAT_EQ(camera->orthographicSize, c.expected) << c.asked;
    EXPECT_FALSE(controller->isZoomAnimating);
  }
}

TEST_F(CameraTest, BoundsNarrowerThanTheViewCentreTheCamera) {
  // Size 5 on 720x1280: the view is 5.625 wide and 10 deep.
  struct Case {
    float x0, x1, z0, z1;
    glm::vec3 asked, expected;
  };
  // Half the view is 2.8125 by 5 units. Bounds wider than the view hold the camera that far
  // inside: x 30 stops at 10 - 2.8125 = 7.1875 and z -30 at -10 + 5 = -5. Each axis is judged by
  // itself, so in the first two cases the roomy axis keeps the asked value. The asked height of 0
  // does not reach the camera, which stays at 20.
  Case cases[] = {
      {-1, 3, -20, 20, {10, 0, 4}, {1, 20, 4}},      // 4 wide on x: the midpoint
      {-20, 20, 2, 6, {-8, 0, -9}, {-8, 20, 4}},     // 4 deep on z
      {-10, 10, -10, 10, {30, 0, -30}, {10 - 2.8125f, 20, -5}},  // wide: held inside
  };
  for (const Case& c : cases) {
    SetMarkers(c.x0, c.x1, c.z0, c.z1);
    controller->SetTargetPosition(c.asked);
    Settle();
    glm::vec3 p = camera->transform().position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-3) << c.x0 << ".." << c.x1;
    EXPECT_NEAR(p.y, c.expected.y, 1e-3);
    EXPECT_NEAR(p.z, c.expected.z, 1e-3) << c.z0 << ".." << c.z1;
  }
}

TEST_F(CameraTest, DraggingMovesTheWorldWithTheFingerOnBothAxes) {
  struct Case {
    glm::vec2 by;
  };
  Case cases[] = {{{200, 0}}, {{0, -300}}, {{-150, 120}}};
  for (const Case& c : cases) {
    glm::vec2 from(360, 640);
    // Depth 20 is the camera's height, so this is the floor point under the finger. It is taken
    // anew for each case because the camera stays where the last drag left it.
    glm::vec3 grabbed = camera->ScreenToWorldPoint({from.x, from.y, 20.0f});
    Drag(from, c.by, 10);
    Settle();
    glm::vec3 under = camera->WorldToScreenPoint(grabbed);
    EXPECT_NEAR(under.x, from.x + c.by.x, 0.05) << "the grabbed point stays under the finger";
    EXPECT_NEAR(under.y, from.y + c.by.y, 0.05);
  }
}

TEST_F(CameraTest, AfterADragTheCameraArrivesAndStopsWithinASecond) {
  // The easing would creep towards the target for seconds by fractions of a pixel, each frame
  // of it a new picture; within a quarter of a pixel it is there, and then it holds still.
  Drag({360, 640}, {240, -180}, 10);
  const glm::vec3 target = controller->targetPosition;
  int moving = 0;
  glm::vec3 last = camera->transform().position();
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    const glm::vec3 now = camera->transform().position();
    if (now != last) moving = i + 1;
    last = now;
  }
  EXPECT_EQ(last, target);
  EXPECT_GT(moving, 20) << "it eases in, it does not jump";
  EXPECT_LE(moving, 60);
  // The last step was no bigger than a quarter of a pixel.
  Drag({360, 640}, {3, 0}, 1);
  float pixel = 2.0f * camera->orthographicSize / float(camera->pixelHeight());
  glm::vec3 before = camera->transform().position();
  for (int i = 0; i < 120 && camera->transform().position() != controller->targetPosition; ++i) {
    before = camera->transform().position();
    Frames(1);
  }
  EXPECT_EQ(camera->transform().position(), controller->targetPosition);
  EXPECT_LE(glm::length(controller->targetPosition - before), pixel * 0.25f * 1.25f);
}

TEST_F(CameraTest, SmallMovesPanNothingButStillMoveTheReference) {
  glm::vec3 start = camera->transform().position();
  Push(InputEvent::Type::TouchDown, {300, 300});
  Frames(1);
  for (int i = 1; i <= 20; ++i) {
    // Twenty moves of 0.05 pixels add up to one pixel, 1 / 128 = 0.0078 units, far over the
    // tolerance. Measured from the press, the offset would keep growing; it stays tiny only if
    // each ignored move becomes the reference for the next.
    Push(InputEvent::Type::TouchMove, {300.0f + 0.05f * float(i), 300});
    Frames(1);
  }
  Push(InputEvent::Type::TouchUp, {301, 300});
  Frames(1);
  Settle();
  EXPECT_NEAR(camera->transform().position().x, start.x, 1e-5);
}

TEST_F(CameraTest, PinchAndWheelZoom) {
  // Spreading two fingers 100 pixels apart zooms in by 100 x 0.1 x 0.5 = 5 units.
  controller->SetTargetOrthoSize(10.0f);
  Settle();
  Push(InputEvent::Type::TouchDown, {300, 600}, 0);
  Push(InputEvent::Type::TouchDown, {400, 600}, 1);
  Frames(1);
  EXPECT_FALSE(controller->isDragging) << "two fingers stop a drag";
  Push(InputEvent::Type::TouchMove, {250, 600}, 0);
  Push(InputEvent::Type::TouchMove, {450, 600}, 1);
  Frames(1);
  EXPECT_NEAR(controller->targetOrthoSize, 5.0f, 1e-4);
  Push(InputEvent::Type::TouchUp, {250, 600}, 0);
  Push(InputEvent::Type::TouchUp, {450, 600}, 1);
  Frames(1);
  Settle();
  EXPECT_NEAR(camera->orthographicSize, 5.0f, 1e-4);

  struct Case {
    float wheel, expected;
  };
  // The cases run on from each other, starting at size 5. A wheel step of 1 takes off 0.5, giving
  // 4.5; 0.01 is ignored, as even a change of 0.005 would break the tolerance; -3 adds 1.5 for 6;
  // -40 would give 26 and stops at 12.
  Case wheels[] = {{1.0f, 4.5f}, {0.01f, 4.5f}, {-3.0f, 6.0f}, {-40.0f, 12.0f}};
  for (const Case& c : wheels) {
    InputEvent e;
    e.type = InputEvent::Type::Wheel;
    e.wheel = {0, c.wheel};
    engine.Inject(e);
    Frames(1);
    EXPECT_NEAR(controller->targetOrthoSize, c.expected, 1e-4) << c.wheel;
  }
}

TEST_F(CameraTest, LockedControlsHoldTheCameraStill) {
  glm::vec3 start = camera->transform().position();
  controller->SetTargetPosition(start + glm::vec3(3, 0, 0));
  controller->SetControlsLocked(true);
  Drag({360, 640}, {200, 200}, 5);
  Settle();
  EXPECT_EQ(camera->transform().position(), start);
  // Resting at start.x + 3 also shows that the drag made under the lock was dropped, not stored up
  // for later.
  controller->SetControlsLocked(false);
  Settle();
  EXPECT_NEAR(camera->transform().position().x, start.x + 3, 1e-3) << "eases to the old target";
}

TEST_F(CameraTest, EnablingAgainReanchorsOnTheCamera) {
  controller->SetEnabled(false);
  // Enabling must take this position and size as the new targets; with the old ones kept, settling
  // would pull the camera back. A lock, by contrast, keeps its target.
  camera->transform().SetPosition({2, 20, 3});
  camera->orthographicSize = 7.0f;
  controller->SetEnabled(true);
  Settle();
  EXPECT_NEAR(camera->transform().position().x, 2.0f, 1e-4);
  EXPECT_NEAR(camera->transform().position().z, 3.0f, 1e-4);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 7.0f);
}

// The UI covers part of the screen; the room's edges can still be brought into the part left
// open, on whichever side the UI stands, and the open part never shows past them.
TEST_F(CameraTest, TheRoomsEdgesCanComeOutFromUnderTheUi) {
  // Size 5 on 720x1280: 128 pixels a world unit.
  struct Case {
    const char* ui;
    ScreenRect open;
    glm::vec3 asked;
    float expectedX, expectedZ;  // the camera's resting place
  };
  SetMarkers(-20, 20, -8, 8);
  // Rectangles are x, y, width and height in pixels from the bottom left. A stop moves by what is
  // covered on its side: the bar hides 1280 - 1152 = 128 pixels, one unit, so the far stop goes
  // from 3 to 4; the side panel hides 256, two units, so the right stop goes from 17.1875 to
  // 19.1875.
  const Case cases[] = {
      // A panel over the bottom 384 pixels: without it the camera stops at z -8 + 5 = -3; with it
      // the near edge may come up to the panel's top, 3 units further.
      {"panel below", {0, 384, 720, 896}, {0, 0, -30}, 0.0f, -6.0f},
      {"panel below, far edge", {0, 384, 720, 896}, {0, 0, 30}, 0.0f, 3.0f},
      {"bar above", {0, 0, 720, 1152}, {0, 0, 30}, 0.0f, 4.0f},
      // A side panel over the right 256 pixels: the right edge may come out from under it.
      {"side panel", {0, 0, 464, 1280}, {30, 0, 0}, 20.0f - 464.0f / 128.0f + 2.8125f, 0.0f},
      {"side panel, left edge", {0, 0, 464, 1280}, {-30, 0, 0}, -20.0f + 2.8125f, 0.0f},
  };
  for (const Case& c : cases) {
    ScreenArea::SetOpen(c.open, 720, 1280);
    controller->SetTargetPosition(c.asked);
    Settle();
    const glm::vec3 at = camera->transform().position();
    EXPECT_NEAR(at.x, c.expectedX, 1e-3) << c.ui;
    EXPECT_NEAR(at.z, c.expectedZ, 1e-3) << c.ui;
  }
  ScreenArea::Clear();
  controller->SetTargetPosition({0, 0, -30});
  Settle();
  EXPECT_NEAR(camera->transform().position().z, -3.0f, 1e-3) << "no UI: the whole view stays in";
}

TEST_F(CameraTest, ZoomKeepsThePointUnderTheCursorOrFingersStill) {
  // Distant markers keep the clamp out of the way: a camera held at a bound could not shift to
  // keep the point in place.
  SetMarkers(-40, 40, -40, 40);
  controller->SetTargetOrthoSize(8.0f);
  Settle();
  struct Case {
    const char* how;
    glm::vec2 at;  // screen pixels, bottom-left origin
  };
  const Case cases[] = {{"wheel near a corner", {100, 1100}},
                        {"wheel at the centre", {360, 640}},
                        {"pinch off centre", {550, 300}}};
  for (const Case& c : cases) {
    const glm::vec3 before = controller->GroundPointAt(c.at, camera->transform().position(),
                                                       camera->orthographicSize);
    if (std::string(c.how).rfind("pinch", 0) == 0) {
      Push(InputEvent::Type::TouchDown, c.at - glm::vec2(50, 0), 0);
      Push(InputEvent::Type::TouchDown, c.at + glm::vec2(50, 0), 1);
      Frames(1);
      // The fingers spread evenly about c.at, so their midpoint stays put. Going from 100 to 160
      // pixels apart takes 60 x 0.1 x 0.5 = 3 off the size, 8 to 5; the wheel cases take off 1, 8
      // to 7.
      Push(InputEvent::Type::TouchMove, c.at - glm::vec2(80, 0), 0);
      Push(InputEvent::Type::TouchMove, c.at + glm::vec2(80, 0), 1);
      Frames(1);
      Push(InputEvent::Type::TouchUp, c.at - glm::vec2(80, 0), 0);
      Push(InputEvent::Type::TouchUp, c.at + glm::vec2(80, 0), 1);
      Frames(1);
    } else {
      Move(c.at);
      Frames(1);
      InputEvent e;
      e.type = InputEvent::Type::Wheel;
      e.position = c.at;
      e.wheel = {0, 2.0f};
      engine.Inject(e);
      Frames(1);
    }
    Settle();
    EXPECT_LT(camera->orthographicSize, 8.0f - 0.5f) << c.how << ": it zoomed in";
    const glm::vec3 after = controller->GroundPointAt(c.at, camera->transform().position(),
                                                      camera->orthographicSize);
    EXPECT_NEAR(after.x, before.x, 1e-3) << c.how;
    EXPECT_NEAR(after.z, before.z, 1e-3) << c.how;
    controller->SetTargetOrthoSize(8.0f);
    Settle();
  }
}

TEST_F(CameraTest, FramingPutsThePointsInTheOpenPartFirstOneAlways) {
  SetMarkers(-20, 20, -20, 20);
  const ScreenRect open{0, 400, 720, 700};
  ScreenArea::SetOpen(open, 720, 1280);
  struct Case {
    const char* what;
    std::vector<glm::vec3> points;
  };
  // At size 5 the open part is about 5.6 by 5.5 units, enough for the close group. At size 12 it
  // is about 13.5 by 13.1, while the last group spans 33 by 37, so only its first point is sure of
  // a place.
  const Case cases[] = {
      {"a close group", {{1, 0, 2}, {3, 0, 1}, {2, 0, 4}}},
      {"near a wall", {{-19, 0, -19}, {-17, 0, -18}}},
      {"too far apart to frame whole", {{15, 0, 15}, {-18, 0, -18}, {0, 0, 19}}},
  };
  for (const Case& c : cases) {
    // Nothing settles here: the camera itself must stand in its framed place as soon as the call
    // returns.
    controller->FrameInOpenArea(c.points, 5.0f);
    glm::vec3 first = camera->WorldToScreenPoint(c.points[0]);
    EXPECT_TRUE(open.Contains({first.x, first.y})) << c.what << " at " << first.x << "," << first.y;
    EXPECT_GE(camera->orthographicSize, 5.0f) << c.what;
    EXPECT_LE(camera->orthographicSize, controller->maxOrthoSize) << c.what;
  }
  ScreenArea::Clear();
}

TEST_F(CameraTest, APitchedViewReachesPastTheFarMarkerAsHighAsTheTallestClue) {
  // At 45 degrees a clue one unit up shows one unit further up the screen: the view may go that
  // much past the far marker, and no further.
  camera->pitch = 45.0f;
  controller->raisedTop = 1.0f;
  SetMarkers(-20, 20, -8, 8);
  // The view's top edge lies 5 units beyond the camera, so from z 4 it reaches 9: the marker at 8
  // plus 1 for the height. Raised things shift up the screen, away from the near edge, which
  // leaves that stop at -3.
  controller->SetTargetPosition({0, 0, 30});
  Settle();
  EXPECT_NEAR(camera->transform().position().z, 8.0f - 5.0f + 1.0f, 1e-3);
  glm::vec3 top = camera->WorldToScreenPoint({0, 1, 8});
  EXPECT_NEAR(top.y, 1280.0f, 1.0f) << "the raised top of the far corner at the screen's top";
  controller->SetTargetPosition({0, 0, -30});
  Settle();
  EXPECT_NEAR(camera->transform().position().z, -8.0f + 5.0f, 1e-3) << "the near edge as before";
}

TEST_F(CameraTest, TheTallestClueOfTheLevelSetsHowFarTheViewReaches) {
  Level* raised = BuildLevel(3, 3);
  clues.back()->transform().localPosition.y = 1.2f;  // on a cabinet
  Frames(2);
  ASSERT_FALSE(raised->_allCluesList.empty());
  // Height is taken from the collider's top, not the clue's origin, so the result must exceed the
  // 1.2 the clue stands at.
  float tallest = 0.0f;
  for (auto& clue : raised->_allCluesList)
    if (clue) tallest = std::max(tallest, clue->gameObject()->GetComponent<Collider>()->bounds().max().y);
  controller->UseBoundsOf(*raised);
  EXPECT_FLOAT_EQ(controller->raisedTop, tallest);
  EXPECT_GT(tallest, 1.2f);
}

}  // namespace
}  // namespace kh::testing
