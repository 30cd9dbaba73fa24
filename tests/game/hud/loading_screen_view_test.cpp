// The loading doors: the opening over a placed level (the goals view kept hidden and unmasked
// until the doors have settled), the closing over a won level with the win panel and the goals
// view fading before the next level loads, and the blink when the view is enabled.
#include "game/hud/loading_screen_view.h"

#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"
#include "tests/game/flow/game_fixture.h"

namespace kh {
namespace {

class LoadingDoors : public testing::GameFixture {
 protected:
  LoadingScreenView& View() { return *scene().FindObjectOfType<LoadingScreenView>(true); }
};

TEST_F(LoadingDoors, TheOpeningHidesTheGoalsViewUntilTheDoorsHaveSettled) {
  store.SetInt("LEVEL_NUM", 1);
  StartGame();
  CanvasGroup* goals = View().goalsViewGroup.get();
  ASSERT_NE(goals, nullptr);
  Mask* mask = goals->gameObject()->GetComponent<Mask>();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(View().transition(), "opening");
  EXPECT_TRUE(View().bg->gameObject()->activeInHierarchy());
  EXPECT_TRUE(View().loadingEffectAnim->IsInState("Open"));
  EXPECT_FLOAT_EQ(View().canvasGroup->alpha, 1.0f);
  struct Probe {
    float at;
    bool cover, goalsShown;
  };
  const Probe probes[] = {
      {0.40f, true, false}, {0.50f, false, false}, {1.40f, false, false}, {1.45f, false, true}};
  float now = 1.0f / 60.0f;
  for (const Probe& p : probes) {
    Seconds(p.at - now);
    now = p.at;
    SCOPED_TRACE(p.at);
    EXPECT_EQ(View().bg->gameObject()->activeInHierarchy(), p.cover);
    EXPECT_FLOAT_EQ(goals->alpha, p.goalsShown ? 1.0f : 0.0f);
    EXPECT_EQ(mask->enabled(), p.goalsShown);
  }
  EXPECT_EQ(View().transition(), "none");
  EXPECT_TRUE(View().loadingEffectAnim->IsInState("Default"));
}

TEST_F(LoadingDoors, TheClosingFadesTheWinPanelThenLoadsTheNextLevel) {
  StartLevel(1);
  Game().ShowWinPanel_Cheat();
  Seconds(7.0f);
  CanvasGroup* win = View().levelWinGroup.get();
  ASSERT_NE(win, nullptr);
  const int loads = scene().loadCount();
  Game().On_NextButtonClicked();
  EXPECT_EQ(View().transition(), "closing");
  EXPECT_TRUE(View().bg->gameObject()->activeInHierarchy());
  EXPECT_FLOAT_EQ(View().loadingScreenHole->localScale.x, 0.0f);
  // The fade steps before it waits, so it is a frame ahead of the clock.
  Seconds(0.125f);
  EXPECT_NEAR(win->alpha, 0.5f, 0.12f);
  EXPECT_NEAR(View().goalsViewGroup->alpha, win->alpha, 0.001f);
  Seconds(0.15f);
  EXPECT_FLOAT_EQ(win->alpha, 0.0f);
  Seconds(0.4f);
  EXPECT_EQ(scene().loadCount(), loads) << "the doors are still closing";
  Seconds(0.15f);
  EXPECT_EQ(scene().loadCount(), loads + 1);
  EXPECT_EQ(store.GetInt("LEVEL_NUM"), 2);
}

TEST_F(LoadingDoors, WithoutAWinGroupTheNextLevelLoadsHalfASecondAfterThePress) {
  StartLevel(1);
  View().levelWinGroup = nullptr;
  Game().ShowWinPanel_Cheat();
  Seconds(7.0f);
  const float goalsAlpha = View().goalsViewGroup->alpha;
  const int loads = scene().loadCount();
  Game().On_NextButtonClicked();
  Seconds(0.45f);
  EXPECT_EQ(scene().loadCount(), loads);
  EXPECT_FLOAT_EQ(View().goalsViewGroup->alpha, goalsAlpha) << "the goals view keeps its alpha";
  Seconds(0.1f);
  EXPECT_EQ(scene().loadCount(), loads + 1);
}

TEST_F(LoadingDoors, EnablingTheViewBlinksTheUiCameraAndTheLevel) {
  StartLevel(1);
  GameObject* camObj = scene().CreateObject("UiCamera");
  auto* uiCam = camObj->AddComponent<Camera>();
  View().uiCamera = uiCam;
  GameObject* level = Game().currLevelObj.get();
  ASSERT_NE(level, nullptr);
  View().gameObject()->SetActive(false);
  View().gameObject()->SetActive(true);
  EXPECT_FALSE(uiCam->enabled());
  EXPECT_FALSE(level->activeSelf());
  Frames(2);
  EXPECT_TRUE(uiCam->enabled()) << "0.02 s later";
  EXPECT_FALSE(level->activeSelf());
  Seconds(0.12f);
  EXPECT_TRUE(level->activeSelf());

  // With no level in the scene only the camera blinks.
  level->SetActive(false);
  View().gameObject()->SetActive(false);
  View().gameObject()->SetActive(true);
  EXPECT_FALSE(uiCam->enabled());
  Seconds(0.2f);
  EXPECT_TRUE(uiCam->enabled());
  EXPECT_FALSE(level->activeSelf());
}

}  // namespace
}  // namespace kh
