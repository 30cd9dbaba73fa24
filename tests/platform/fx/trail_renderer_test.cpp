// Trails: points are dropped as the object moves and age away.
#include "platform/fx/trail_renderer.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"

namespace kh {
namespace {

// Each test gets a fresh scene with one object whose trail keeps points for 0.5 s and spaces them
// at least 0.1 apart. The tests move the object with MoveTo and then call Simulate themselves, so
// time passes only by the amounts they hand in. Simulate reads the object's position when it runs,
// so a move counts only if it comes before the call.
class TrailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    obj = scene.CreateObject("trail");
    trail = obj->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
  }
  void MoveTo(float x) { obj->transform().localPosition = {x, 0.0f, 0.0f}; }
  Scene scene;
  GameObject* obj = nullptr;
  TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, DropsAPointOnlyAfterMovingFarEnough) {
  trail->Simulate(0.0f);
  EXPECT_EQ(trail->positionCount(), 1);
  MoveTo(0.05f);
  trail->Simulate(0.01f);
  EXPECT_EQ(trail->positionCount(), 1);
  MoveTo(0.2f);
  trail->Simulate(0.01f);
  ASSERT_EQ(trail->positionCount(), 2);
  EXPECT_EQ(trail->points().back().position, glm::vec3(0.2f, 0, 0));
}

TEST_F(TrailTest, PointsAgeAndDropAfterTheirTime) {
  for (int i = 0; i < 10; ++i) {
    MoveTo(float(i));
    trail->Simulate(0.1f);
  }
  // Ages 0, .1, .2, .3, .4 survive; the older five are gone.
  ASSERT_EQ(trail->positionCount(), 5);
  // Points run from oldest to newest. The one at x = 5 was dropped in the sixth call and aged by
  // four more of 0.1 s; the one at x = 4 would stand at the 0.5 s limit.
  EXPECT_EQ(trail->points().front().position.x, 5.0f);
  EXPECT_NEAR(trail->points().front().age, 0.4f, 1e-5f);
  trail->emitting = false;
  trail->Simulate(0.6f);
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailTest, RampsAndRestartOnEnable) {
  trail->startWidth = 0.2f;
  trail->endWidth = 0.0f;
  // The argument is an age in seconds, not a fraction: 0.25 of a 0.5 s life is halfway, so the
  // width is half of 0.2.
  EXPECT_NEAR(trail->WidthAt(0.25f), 0.1f, 1e-6f);
  EXPECT_NEAR(trail->ColorAt(0.5f).a, 0.0f, 1e-6f);
  trail->Simulate(0.0f);
  MoveTo(5.0f);
  trail->Simulate(0.0f);
  EXPECT_EQ(trail->positionCount(), 2);
  trail->SetEnabled(false);
  trail->SetEnabled(true);
  EXPECT_EQ(trail->positionCount(), 0) << "no streak from where it was switched off";
}

}  // namespace
}  // namespace kh
