// The top-down orthographic camera's conversions and ray casts through it.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace kh {
namespace {

// Checks the camera's screen and world conversions, ray casts built from them, and a falling body,
// all in one small scene. The camera hangs at height 20 and looks straight down, so world x runs
// along the screen's x and world z up its y. Tests place colliders with Box, turn a screen point
// into a ray with the camera, and pass that ray to Physics. Screen size is static state that the
// conversions depend on, so it is set before each test.
class TopDown : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::width = 720;
    Screen::height = 1280;
    GameObject* g = scene.CreateObject("Main Camera");
    g->tag = "MainCamera";
    g->transform().localPosition = {0, 20, 0};
    g->transform().SetLocalEulerAngles({90, 0, 0});
    cam = g->AddComponent<Camera>();
    cam->orthographicSize = 5;
  }
  // pos is the centre of the box, not its base: the floor at y = -0.5 with height 1 has its top at
  // y = 0.
  BoxCollider* Box(const char* name, glm::vec3 pos, glm::vec3 size) {
    GameObject* g = scene.CreateObject(name);
    g->transform().localPosition = pos;
    auto* b = g->AddComponent<BoxCollider>();
    b->size = size;
    return b;
  }
  Scene scene;
  Camera* cam = nullptr;
};

TEST_F(TopDown, ScreenAxesFollowWorldXAndZ) {
  EXPECT_EQ(Camera::main(), cam);
  struct Case {
    glm::vec3 world;
    glm::vec2 screen;
  };
  // 5 units of half height over 640 px: 128 px per unit.
  Case cases[] = {{{0, 0, 0}, {360, 640}}, {{1, 0, 0}, {488, 640}}, {{0, 0, 1}, {360, 768}},
                  {{-2, 3, -1}, {104, 512}}};
  for (const Case& c : cases) {
    // For {-2, 3, -1}: x is 360 - 2 * 128 = 104 and y is 640 - 128 = 512. The height of 3 changes
    // nothing when looking straight down.
    glm::vec3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3) << c.world.x << "," << c.world.z;
    EXPECT_NEAR(s.y, c.screen.y, 1e-3) << c.world.x << "," << c.world.z;
    // The third component is the depth below the camera, 20 - 3 = 17 for a point at height 3.
    // Without it the height couldn't be recovered from the screen.
    glm::vec3 back = cam->ScreenToWorldPoint({s.x, s.y, 20.0f - c.world.y});
    EXPECT_NEAR(back.x, c.world.x, 1e-3);
    EXPECT_NEAR(back.z, c.world.z, 1e-3);
  }
}

TEST_F(TopDown, RaycastAllIsNearestFirstAndSkipsIgnoredLayers) {
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  Box("table", {0, 0.5f, 0}, {2, 1, 2});
  // Sits above the table, so it would be the first hit if its layer were not skipped.
  BoxCollider* ghost = Box("ghost", {0, 3, 0}, {1, 1, 1});
  ghost->gameObject()->layer = Layers::IgnoreRaycast;
  auto hits = Physics::RaycastAll(cam->ScreenPointToRay(glm::vec2(360, 640)));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject()->name(), "table");
  EXPECT_NEAR(hits[0].point.y, 1.0f, 1e-4);
  EXPECT_EQ(hits[1].gameObject()->name(), "floor");
  // The layer goes back to Default so that only the inactive state can keep the box out of the
  // hits.
  ghost->gameObject()->SetActive(false);
  ghost->gameObject()->layer = Layers::Default;
  EXPECT_EQ(Physics::RaycastAll(cam->ScreenPointToRay(glm::vec2(360, 640))).size(), 2u)
      << "inactive colliders are not hit";
}

TEST_F(TopDown, RotatedAndScaledBoxesAreHitWhereTheyAre) {
  BoxCollider* b = Box("plank", {2, 0, 0}, {1, 1, 1});
  // Scale 4 and the quarter turn make the box span z from -2 to 2 and x from 1.75 to 2.25. Had the
  // turn been ignored, it would span x from 0 to 4 and z within 0.25, and both answers below would
  // flip.
  b->gameObject()->transform().localScale = {4, 1, 0.5f};
  b->gameObject()->transform().SetLocalEulerAngles({0, 90, 0});  // long side now along z
  auto at = [&](glm::vec3 w) {
    glm::vec3 s = cam->WorldToScreenPoint(w);
    return !Physics::RaycastAll(cam->ScreenPointToRay(glm::vec2(s))).empty();
  };
  EXPECT_TRUE(at({2, 0, 1.8f}));
  EXPECT_FALSE(at({3.0f, 0, 0}));
}

TEST_F(TopDown, APitchedViewKeepsTheFloorAndLiftsHeightsUpTheScreen) {
  cam->pitch = 45.0f;  // one unit of height shows one unit further up (+z)
  struct Case {
    glm::vec3 world;
    glm::vec2 screen;
  };
  // Screen y is now 640 + 128 * (z + height): the last point gives 640 + 128 * (-1 + 3) = 896,
  // while its x stays at 104 as without pitch.
  Case cases[] = {{{0, 0, 0}, {360, 640}}, {{1, 0, -2}, {488, 384}}, {{0, 1, 0}, {360, 768}},
                  {{-2, 3, -1}, {104, 896}}};
  for (const Case& c : cases) {
    glm::vec3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3) << c.world.y;
    EXPECT_NEAR(s.y, c.screen.y, 1e-3) << c.world.y;
    EXPECT_NEAR(s.z, 20.0f - c.world.y, 1e-3) << "depth stays height";
    glm::vec3 back = cam->ScreenToWorldPoint({s.x, s.y, s.z});
    EXPECT_NEAR(glm::distance(back, c.world), 0.0f, 1e-3);
  }
  // The ray through a raised point's picture meets that point, leaning towards +z as it falls.
  Ray ray = cam->ScreenPointToRay(glm::vec2(360, 768));
  EXPECT_NEAR(ray.direction.y, -std::sqrt(0.5f), 1e-4);
  EXPECT_NEAR(ray.direction.z, std::sqrt(0.5f), 1e-4);
  // Solves for the distance at which the ray has come down to height 1. The direction's y is
  // negative, so negating it makes t positive.
  float t = (ray.origin.y - 1.0f) / -ray.direction.y;
  glm::vec3 at = ray.origin + ray.direction * t;
  EXPECT_NEAR(glm::distance(at, glm::vec3(0, 1, 0)), 0.0f, 1e-3);
}

TEST_F(TopDown, APitchedRayFindsTheFrontOfATallBoxBeforeTheFloorBehind) {
  cam->pitch = 45.0f;
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  Box("cabinet", {0, 1, 0}, {1, 2, 1});  // 2 tall: its front face spans z -0.5, heights 0..2
  // The floor at z = 0.5 lies behind the cabinet seen at this pitch.
  glm::vec3 s = cam->WorldToScreenPoint({0, 0, 0.5f});
  // Along this ray z plus height stays 0.5, so it reaches the front face at z = -0.5 at height 1,
  // halfway up the cabinet, before it gets to the floor.
  auto hits = Physics::RaycastAll(cam->ScreenPointToRay(glm::vec2(s)));
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].gameObject()->name(), "cabinet");
  EXPECT_NEAR(hits[0].point.z, -0.5f, 1e-3) << "met on its front face";
}

TEST_F(TopDown, RigidBodyFallsAndRestsOnTheSurfaceBelow) {
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* g = scene.CreateObject("ball");
  g->transform().localPosition = {0, 2, 0};
  g->AddComponent<SphereCollider>()->radius = 0.25f;
  auto* rb = g->AddComponent<Rigidbody>();
  // The upward push makes the ball rise first. 240 steps are 4 s, enough to come down and settle
  // with its centre one radius, 0.25, above the floor's top.
  rb->AddForce({0, 2, 0}, ForceMode::Impulse);
  for (int i = 0; i < 240; ++i) Physics::Step(1.0f / 60.0f);
  EXPECT_NEAR(g->transform().position().y, 0.25f, 1e-3);
}

}  // namespace
}  // namespace kh
