// The goals panel: where the goals bar scrolls to, and the fold of the clue panel with its
// overshoot, hop and arrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/goals/clue_canvas_goal_image.h"
#include "game/goals/goals_slot_view.h"
#include "game/goals/panel_minimize_controller.h"
#include "goals_test_support.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"

namespace kh::testing {
namespace {

// Checks the goals bar's scroll arithmetic and the folding of the clue panel. The scroll table
// needs no scene: it feeds plain numbers to a static function. The other tests build a panel in
// the headless world and then alternate between an action, such as a tap on the fold button, and a
// number of 1/60 s frames, because the panel, arrow and bar move as frames pass. Frame counts
// therefore stand for seconds, and changing a duration in the controller means recounting them
// here.
TEST(GoalsBarScroll, BringsTheSlotToTheMiddleWithinTheEnds) {
  // The slot's centre is brought to the view's centre and divided by the scrollable length, then
  // held within 0 and 1. For the quarter case: (400 + 50 - 300) / (1200 - 600) = 0.25. The far
  // left slot would give a negative value and the far right one 850 / 600, so both are cut to the
  // ends. With content no wider than the view there is nothing to scroll, and the answer is 0.
  struct Case {
    const char* what;
    float viewport, content, x, width, position;
  } cases[] = {
      {"content exactly as wide as the view", 600, 600, 250, 100, 0.0f},
      {"content narrower than the view", 600, 400, 250, 100, 0.0f},
      {"far left slot stops at the left end", 600, 1200, 0, 100, 0.0f},
      {"far right slot stops at the right end", 600, 1200, 1100, 100, 1.0f},
      {"a slot in the middle", 600, 1200, 550, 100, 0.5f},
      {"a quarter of the way", 600, 1200, 400, 100, 0.25f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(GoalsSlotView::ScrollPositionFor(c.viewport, c.content, c.x, c.width), c.position,
                1e-5f)
        << c.what;
}

class GoalsPanelTest : public GoalsWorld {
 protected:
  // The base set-up comes first because it makes the canvas the panel is built on. One frame then
  // runs the layout before a test reads heights or positions.
  void SetUp() override {
    GoalsWorld::SetUp();
    panel = BuildCluePanel(scene, *canvasRoot);
    Frames(1);
    minimize = panel.minimize;
  }
  float PanelY() const { return panel.panel->anchoredPosition().y; }
  // The size of the turn without its direction, so a half turn either way reads 180.
  float ArrowDegrees() const {
    return std::abs(glm::degrees(glm::angle(minimize->buttonIcon->transform().localRotation)));
  }
  PanelMinimizeController* minimize = nullptr;
};

TEST_F(GoalsPanelTest, FoldingLowersThePanelSoOnlyTheGoalsBarShows) {
  EXPECT_FLOAT_EQ(minimize->originalHeight, kCluePanelHeight);
  EXPECT_FLOAT_EQ(minimize->goalsDisplayPanelHeight, kGoalsDisplayHeight);
  EXPECT_FLOAT_EQ(minimize->minimizedPanelYpos, -(kCluePanelHeight - kGoalsDisplayHeight));
  // Folding takes 0.85 * 1.2 / speed, so 0.51 s means a speed of 2. Unfolding at 0.5525 s fits a
  // factor of 1.3 in place of 1.2.
  EXPECT_NEAR(minimize->MoveDuration(true), 0.51f, 1e-5f);
  EXPECT_NEAR(minimize->MoveDuration(false), 0.5525f, 1e-5f);
  EXPECT_NEAR(minimize->BounceDuration(), 0.25f, 1e-5f);
  EXPECT_NEAR(minimize->ArrowDuration(), 0.425f, 1e-5f);
}

TEST_F(GoalsPanelTest, FoldOvershootsThenHopsAndTheArrowTurnsHalfATurn) {
  const float target = minimize->minimizedPanelYpos;
  const float distance = -target;
  bool raised = false;
  minimize->OnPanelStateChanged.Add([&](bool folded) { raised = folded; });
  panel.foldButton->Click();
  EXPECT_TRUE(minimize->isMinimized);
  EXPECT_TRUE(raised);
  float lowest = 0.0f;
  // 31 frames are 0.517 s, just enough to cover the move. The position is read before each step,
  // so the starting place counts too.
  for (int i = 0; i < 31; ++i) {  // the move: 0.51 s
    lowest = std::min(lowest, PanelY());
    Frames(1);
  }
  // The target is negative, so a lower value lies beyond it. The two bounds hold the overshoot
  // between 4 and 6 per cent of the distance.
  EXPECT_LT(lowest, target - 0.04f * distance) << "runs past its place";
  EXPECT_GT(lowest, target - 0.06f * distance) << "by about five per cent";
  // The folded panel sits at negative heights, so a start value of 0 would hide the top of the
  // hop.
  float highest = -1e9f;
  for (int i = 0; i < 15; ++i) {  // the hop: 0.25 s
    highest = std::max(highest, PanelY());
    Frames(1);
  }
  EXPECT_NEAR(highest, target + 15.0f, 0.2f) << "one arch of 15 units";
  Frames(2);
  EXPECT_FLOAT_EQ(PanelY(), target);
  EXPECT_NEAR(ArrowDegrees(), 180.0f, 1e-3f);
}

TEST_F(GoalsPanelTest, TappingTwiceReturnsFromWhereverThePanelWas) {
  panel.foldButton->Click();
  Frames(10);
  const float midway = PanelY();
  EXPECT_LT(midway, 0.0f);
  panel.foldButton->Click();
  EXPECT_FALSE(minimize->isMinimized);
  Frames(1);
  // One frame after the second tap the panel must still be near its midway height; a jump to the
  // fully folded place first would fail here.
  EXPECT_GT(PanelY(), midway - 30.0f) << "the fold stopped where it was";
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(PanelY(), 0.0f);
  EXPECT_NEAR(ArrowDegrees(), 0.0f, 1e-3f);
}

TEST_F(GoalsPanelTest, ASpeedOfZeroIsAVerySlowMoveNotADivisionByZero) {
  minimize->speedMultiplier = 0.0f;
  EXPECT_TRUE(std::isfinite(minimize->MoveDuration(true)));
  // A speed of 0 is replaced by 0.0001, giving 1.02 / 0.0001 = 10200 s. After one second the panel
  // has therefore barely left 0.
  EXPECT_NEAR(minimize->MoveDuration(true), 0.85f * 1.2f / 0.0001f, 1.0f);
  minimize->TogglePanel();
  Seconds(1.0f);
  EXPECT_TRUE(std::isfinite(PanelY()));
  EXPECT_LT(PanelY(), 0.0f);
  EXPECT_GT(PanelY(), minimize->minimizedPanelYpos);
}

TEST_F(GoalsPanelTest, BarScrollsLinearlyToTheNewestSlotInAThirdOfASecond) {
  std::vector<RectTransform*> slots;
  for (int i = 0; i < 12; ++i)
    slots.push_back(scene.Instantiate(GoalSlotTemplate(), &panel.goalsContent->transform())
                        ->GetComponent<RectTransform>());
  // The rectangles read below are filled in by the layout, so it has to run after the slots are
  // added.
  Frames(2);
  RectTransform* viewport = panel.goalsBar->scrollRect->viewport;
  const float v = viewport->rect().width;
  const float c = panel.goalsContent->rect().width;
  ASSERT_GT(c, v) << "twelve slots overflow the bar";
  RectTransform* target = slots[7];
  // The left edge of the slot measured from the left edge of the content, whatever the pivots of
  // the two are.
  const float x =
      target->transform().localPosition.x + target->rect().x - panel.goalsContent->rect().x;
  // The bar comes to rest where whole slots show, the nearest such place to the centred slot.
  const float n = GoalsSlotView::SnapToSlots(
      GoalsSlotView::ScrollPositionFor(v, c, x, target->rect().width), v, c,
      panel.goalsBar->SlotStep());
  // A rest place strictly between the ends keeps the halfway check below meaningful.
  ASSERT_GT(n, 0.0f);
  ASSERT_LT(n, 1.0f);

  const float from = panel.goalsBar->scrollRect->horizontalNormalizedPosition();
  panel.goalsBar->ScrollToItemSmooth(target, 0.3f);
  Frames(8);  // the first step ran with the call: 9 of 18 steps
  EXPECT_NEAR(panel.goalsBar->scrollRect->horizontalNormalizedPosition(), from + (n - from) * 0.5f,
              0.02f);
  // 9 steps are done and 12 more make 21, past the 18 that 0.3 s takes.
  Frames(12);
  EXPECT_NEAR(panel.goalsBar->scrollRect->horizontalNormalizedPosition(), n, 1e-4f);
}

}  // namespace
}  // namespace kh::testing
