// The home page's frame on windows of every shape: the portrait layout kept whole, scaled down
// to fit and never up.
#include "game/home/portrait_fit.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/flow/game_fixture.h"

namespace kh {
namespace {

class PortraitFitTest : public testing::GameFixture {};

TEST_F(PortraitFitTest, ScalesThePortraitLayoutDownToFitItsParent) {
  struct Case {
    glm::vec2 parent;
    float scale;
  };
  const Case cases[] = {
      {{1080, 1920}, 1.0f},     // the reference phone
      {{1920, 1080}, 0.5625f},  // landscape: the height decides
      {{900, 1920}, 0.8333f},   // a narrower phone: the width decides
      {{2160, 3840}, 1.0f},     // more room than needed: never larger
  };
  StartGame();
  for (const Case& c : cases) {
    GameObject* parent = scene().CreateObject("Parent");
    parent->AddComponent<RectTransform>()->SetSizeDelta(c.parent);
    GameObject* frame = scene().CreateObject("Frame", &parent->transform());
    frame->AddComponent<RectTransform>()->SetSizeDelta({10, 10});
    auto* fit = frame->AddComponent<PortraitFit>();
    fit->Fit();
    EXPECT_NEAR(frame->transform().localScale.x, c.scale, 1e-3f) << c.parent.x << "x" << c.parent.y;
    EXPECT_NEAR(frame->transform().localScale.y, c.scale, 1e-3f);
    EXPECT_EQ(frame->GetComponent<RectTransform>()->sizeDelta(), glm::vec2(1080, 1920));
  }
}

}  // namespace
}  // namespace kh
