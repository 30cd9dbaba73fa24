// A UI element kept over a moving object of the room.
#include "game/hud/ui_world_positioner.h"

#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/flow/game_fixture.h"

namespace kh {
namespace {

class UiWorldPositionerTest : public testing::GameFixture {
 protected:
  // Makes a fresh 40 by 40 element under the HUD canvas, so its position is governed only by what
  // the test adds to it.
  RectTransform* Marker() {
    GameObject* canvas = scene().Find("HUD Canvas");
    GameObject* obj = scene().CreateObject("Marker", &canvas->transform());
    auto* rect = obj->AddComponent<RectTransform>();
    rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}, {0, 0});
    return rect;
  }
  // Where the marker's centre is on the screen, in pixels.
  glm::vec2 OnScreen(RectTransform* rect) {
    // No camera is passed, since positions on this canvas are already in screen pixels.
    return RectTransformUtility::WorldToScreenPoint(nullptr, rect->transform().position());
  }
};

TEST_F(UiWorldPositionerTest, TheElementFollowsItsObjectAcrossTheScreen) {
  StartLevel(1);
  RectTransform* rect = Marker();
  auto* follow = rect->gameObject()->AddComponent<UiWorldPositioner>();
  GameObject* target = scene().CreateObject("Target");
  target->transform().localPosition = {1.5f, 0.0f, -2.0f};
  follow->SetFollowTarget(target);
  for (glm::vec3 at : {glm::vec3(1.5f, 0, -2), glm::vec3(-2, 0.5f, 3), glm::vec3(0, 0, 0)}) {
    SCOPED_TRACE(at.x);
    target->transform().localPosition = at;
    // The follower moves its element during the frame, so the target has to be placed first and
    // the result read afterwards. The expected point comes from the main camera's own projection,
    // with half a pixel allowed.
    Frame();
    glm::vec3 want = Camera::main()->WorldToScreenPoint(at);
    glm::vec2 got = OnScreen(rect);
    EXPECT_NEAR(got.x, want.x, 0.5f);
    EXPECT_NEAR(got.y, want.y, 0.5f);
  }
}

// Covers both ways of having no target: none was ever set, and the one set has been destroyed
// while the follower still refers to it.
TEST_F(UiWorldPositionerTest, WithoutATargetItStaysWhereItIs) {
  StartLevel(1);
  RectTransform* rect = Marker();
  rect->SetAnchoredPosition({120, -80});
  auto* follow = rect->gameObject()->AddComponent<UiWorldPositioner>();
  Frames(3);
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(120, -80));
  GameObject* target = scene().CreateObject("Target");
  follow->SetFollowTarget(target);
  scene().Destroy(target);
  Frame();  // destruction waits for the end of the frame
  // Set again because the element may have moved in the frame in which the target still existed.
  rect->SetAnchoredPosition({120, -80});
  Frames(2);
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(120, -80)) << "a target gone is no target";
}

}  // namespace
}  // namespace kh
