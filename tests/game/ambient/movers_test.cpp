// The rooms' movers, stepped at 1/60 s: fans, birds, cars, clock hands, curtains; they follow
// the game's time scale and stand still while the game is in the background.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "game/ambient/bird_controller.h"
#include "game/ambient/car_movement.h"
#include "game/ambient/clock_hand.h"
#include "game/ambient/curtain_sway.h"
#include "game/ambient/table_fan.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/engine.h"

namespace kh {
namespace {

// Runs each mover in a bare engine and reads back its angle, place or flags after a counted number
// of frames. The tests build small object trees, set the mover's fields before its first frame,
// and then let time pass through Frames or Seconds. Expected values come from speed times elapsed
// time, so a frame more or less matters in several of them. Time is static, and the destructor
// resets it so that a changed time scale does not reach the next test.
class MoversTest : public ::testing::Test {
 protected:
  MoversTest() : engine(std::make_unique<HeadlessBackend>()) {
    engine.Init(BackendConfig{}, nullptr);
    engine.RunFrame();
  }
  ~MoversTest() override {
    engine.scene().Clear();
    Time::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
  }
  // Rounds to whole frames, since a float product just under a whole number would lose a frame if
  // cut: 0.95 s is 57 frames and 4 - 1/60 s is 239.
  void Seconds(float s) { Frames(int(std::lround(s * 60.0f))); }
  GameObject* Make(const std::string& name, Transform* parent = nullptr) {
    return engine.scene().CreateObject(name, parent);
  }
  // The turn of a transform about an axis from its rest, in degrees.
  static float Yaw(const Transform& t) {
    // A turn of a degrees about y takes forward (0, 0, 1) to (sin a, 0, cos a), so atan2 of x and
    // z gives a back with its sign. Facing +x gives 90.
    glm::vec3 f = t.localRotation * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
  }
  Engine engine;
};

TEST_F(MoversTest, AFanSwingsEndToEndInFourSecondsAndItsBladesTurnTwiceASecond) {
  GameObject* base = Make("Fan");
  GameObject* head = Make("Head", &base->transform());
  // The blades hang under the head, so their local rotation leaves out the head's swing and can be
  // measured by itself.
  GameObject* blades = Make("Blades", &head->transform());
  auto* fan = base->AddComponent<TableFan>();
  fan->fanBody = &head->transform();
  fan->fanBlades = &blades->transform();
  engine.RunFrame();  // Start: at the start angle
  // The swing covers 120 degrees in 4 s, which is 30 a second or 0.5 a frame.
  EXPECT_NEAR(fan->currentAngle, -60.0f + 0.5f, 1e-3);  // and one step on
  // These 239 frames and the one above make 240, and 240 x 0.5 = 120 degrees, which lands on the
  // far end.
  Seconds(4.0f - 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(fan->currentAngle, 60.0f);
  EXPECT_FALSE(fan->movingToEnd) << "turns back at the end";
  // Half a second of blades: one full turn back to where they started.
  glm::quat before = blades->transform().localRotation;
  Seconds(0.5f);
  // Two turns a second is 12 degrees a frame, so 30 frames make 360. A quaternion and its negative
  // are the same orientation and a full turn may end on either, hence the absolute value.
  EXPECT_NEAR(std::abs(glm::dot(before, blades->transform().localRotation)), 1.0f, 1e-4);
}

TEST_F(MoversTest, AFanWithBladesOnlyJustSpins) {
  GameObject* fanObj = Make("CeilingFan");
  auto* fan = fanObj->AddComponent<TableFan>();
  fan->fanBlades = &fanObj->transform();
  fan->bladeRotationSpeed = 90.0f;
  Seconds(1.0f);
  // At 90 degrees a second the local x axis ends on -y, which also pins the direction of the spin:
  // the other way would give +1.
  glm::vec3 x = fanObj->transform().localRotation * glm::vec3(1, 0, 0);
  EXPECT_NEAR(x.y, -1.0f, 1e-3) << "a quarter turn about its own forward axis";
}

TEST_F(MoversTest, ABirdWhoseTargetIsItsPerchSnapsAndKeepsResting) {
  GameObject* obj = Make("Bird");
  obj->transform().localPosition = {1, 2, 3};
  auto* bird = obj->AddComponent<BirdController>();
  // The target equals the start, so the flight has no length and no direction to take.
  bird->targetPosition = {1, 2, 3};
  bird->idleTime = 0.5f;
  Seconds(2.1f);
  EXPECT_FALSE(bird->isAtHome);
  // The two checks lie 0.5 s apart, the same as idleTime, so one rest ends between them and the
  // flag changes once.
  Seconds(0.5f);
  EXPECT_TRUE(bird->isAtHome);
  EXPECT_EQ(obj->transform().localPosition, glm::vec3(1, 2, 3));
}

TEST_F(MoversTest, ABirdFliesOutFacingAwayAndHomeFacingBack) {
  GameObject* obj = Make("Bird");
  // The sign of x holds the facing and its size the scale. Flipping must keep the 2: the bird
  // flies out at +2 and home at -2.
  obj->transform().localScale = {-2, 1, 1};
  auto* bird = obj->AddComponent<BirdController>();
  bird->targetPosition = {5, 0, 0};
  bird->flightSpeed = 5.0f;
  bird->idleTime = 1.0f;
  Seconds(2.5f);  // half way out
  EXPECT_NEAR(obj->transform().localPosition.x, 2.5f, 0.1f);
  EXPECT_EQ(obj->transform().localScale.x, 2.0f);
  // Now 3.1 s in. Five units at speed 5 take 1 s, so the bird has landed, and the exact comparison
  // needs it placed on the target and not merely near it.
  Seconds(0.6f);
  EXPECT_EQ(obj->transform().localPosition, glm::vec3(5, 0, 0));
  Seconds(1.5f);  // rested, half way back
  EXPECT_EQ(obj->transform().localScale.x, -2.0f);
  EXPECT_LT(obj->transform().localPosition.x, 5.0f);
}

TEST_F(MoversTest, ACarWithOneWaypointArrivesAndStopsOrRetargets) {
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "looping" : "not looping");
    GameObject* goal = Make("Goal");
    goal->transform().localPosition = {1.0f, 5.0f, 0.0f};  // its height does not matter
    GameObject* obj = Make("Car");
    auto* car = obj->AddComponent<CarMovement>();
    car->waypoints = {&goal->transform()};
    car->loopPath = loop;
    Seconds(1.0f);
    EXPECT_NEAR(obj->transform().position().x, 1.0f, car->waypointTolerance);
    // The goal is 5 units up and the car stays at 0, so arrival has to be judged on the ground
    // plane; with height counted the car would never come within tolerance.
    EXPECT_EQ(obj->transform().position().y, 0.0f);
    EXPECT_EQ(car->_isMoving, loop);
    // With one waypoint the index after 0 wraps to 0 again, so a looping car aims at the same goal
    // and keeps its moving flag.
    EXPECT_EQ(car->_currentWaypointIndex, 0);
    EXPECT_NEAR(Yaw(obj->transform()), 90.0f, 5.0f) << "it turned to face the way it drove";
  }
}

TEST_F(MoversTest, ACarFourHundredthsFromItsWaypointHasArrived) {
  GameObject* a = Make("A");
  // The car starts at the origin, so it is 0.04 from this waypoint before it has moved.
  a->transform().localPosition = {0.04f, 0, 0};
  GameObject* b = Make("B");
  b->transform().localPosition = {3, 0, 0};
  auto* car = Make("Car")->AddComponent<CarMovement>();
  car->waypoints = {&a->transform(), &b->transform()};
  engine.RunFrame();
  EXPECT_EQ(car->_currentWaypointIndex, 1);
  EXPECT_EQ(car->transform().position().x, 0.0f) << "no move in the frame it arrives";
}

TEST_F(MoversTest, AClockHandStepsOncePerIntervalAndKeepsTime) {
  auto* hand = Make("Hand")->AddComponent<ClockHand>();
  Seconds(0.95f);
  EXPECT_EQ(hand->angle, 0.0f);
  // 57 + 6 = 63 frames is 1.05 s, so one tick has passed. The hand turns by falling angles: 360 -
  // 6 = 354.
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(hand->angle, 354.0f);
  // At 60.05 s sixty ticks are due. If a single frame were lost at each tick, only 59 would have
  // come and the hand would stand at 6.
  Seconds(59.0f);
  EXPECT_NEAR(hand->angle, 0.0f, 1e-3) << "a full turn a minute";
}

TEST_F(MoversTest, ACurtainSwaysWithinItsAngleInVisibleSteps) {
  auto* curtain = Make("Curtain")->AddComponent<CurtainSway>();
  curtain->swayAngle = 8.0f;
  curtain->swayPeriod = 4.0f;
  float widest = 0.0f;
  int moves = 0;
  glm::quat last = curtain->transform().localRotation;
  // 240 frames are 4 s, one whole period, so both extremes of the sway are met.
  for (int i = 0; i < 240; ++i) {
    engine.RunFrame();
    widest = std::max(widest, std::abs(Yaw(curtain->transform())));
    if (curtain->transform().localRotation != last) ++moves;
    last = curtain->transform().localRotation;
  }
  EXPECT_LE(widest, 8.0f + 1e-3);
  // Steps of 0.75 may stop short of the peak, but by less than one step: above 7.25 of 8 degrees.
  EXPECT_GT(widest, 8.0f - curtain->angleStep);
  // A sway of 4 x 8 degrees in steps of 0.75: some forty moves, not one every frame.
  EXPECT_GT(moves, 30);
  EXPECT_LT(moves, 60);
}

TEST_F(MoversTest, MoversFollowTheTimeScaleAndStandStillInTheBackground) {
  GameObject* fanObj = Make("Fan");
  GameObject* head = Make("Head", &fanObj->transform());
  auto* fan = fanObj->AddComponent<TableFan>();
  fan->fanBody = &head->transform();
  auto* hand = Make("Hand")->AddComponent<ClockHand>();
  engine.RunFrame();
  // Read after the first frame, so the starting step is not counted in the difference below.
  float angle = fan->currentAngle;
  Time::timeScale = 0.5f;
  Seconds(1.0f);
  // 30 degrees a second x 0.5 x 1 s = 15.
  EXPECT_NEAR(fan->currentAngle - angle, 15.0f, 1e-3) << "half speed at half time";
  EXPECT_EQ(hand->angle, 0.0f) << "half a second of play: no tick yet";
  Time::timeScale = 1.0f;

  angle = fan->currentAngle;
  float handAngle = hand->angle;
  engine.SetPaused(true);
  // The engine still gets 300 RunFrame calls here; the movers must stay put although frames are
  // asked for.
  Seconds(5.0f);
  EXPECT_EQ(fan->currentAngle, angle);
  EXPECT_EQ(hand->angle, handAngle);
  engine.SetPaused(false);
  Seconds(1.0f);
  // The fan has swung about 45 degrees of its 120 by now, so it has not turned back and a larger
  // angle does mean that it moves again.
  EXPECT_GT(fan->currentAngle, angle);
}

}  // namespace
}  // namespace kh
