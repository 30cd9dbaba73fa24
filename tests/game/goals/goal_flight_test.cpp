// Goal slots: the curve of the flight, its stages and landing, the trail in the scene, which
// slot a clue takes, and a clue found before its row and slot were laid out.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/feedback/haptic_controller.h"
#include "game/goals/clue_canvas_goal_image.h"
#include "game/goals/goals_slot_view.h"
#include "goals_test_support.h"
#include "platform/ui/graphic.h"

namespace kh::testing {
namespace {

class GoalFlightTest : public GoalsWorld {
 protected:
  void SetUp() override {
    GoalsWorld::SetUp();
    scene.CreateObject("Haptics")->AddComponent<HapticController>();
  }

  // Builds the panel and n slots under its goals content. The one frame at the end lets the slots
  // start and be laid out before a clue is sent to them.
  std::vector<ClueCanvasGoalImage*> MakeSlots(int n) {
    panel = BuildCluePanel(scene, *canvasRoot);
    std::vector<ClueCanvasGoalImage*> slots;
    for (int i = 0; i < n; ++i)
      slots.push_back(scene.Instantiate(GoalSlotTemplate(), &panel.goalsContent->transform())->GetComponent<ClueCanvasGoalImage>());
    Frames(1);
    return slots;
  }
};

// The offset is 0.35 of the distance, kept between 120 and 400. 600 gives 210; 342 gives 119.7 and
// is raised to 120; 1142 gives 399.7, just under the cap; 2000 would give 700 and is cut to 400.
TEST(GoalCurve, BowIsAThirdOfTheWayHeldBetween120And400Pixels) {
  struct Case {
    float distance, offset;
  } cases[] = {{0.0f, 120.0f}, {100.0f, 120.0f}, {342.0f, 120.0f}, {600.0f, 210.0f}, {1142.0f, 399.7f}, {2000.0f, 400.0f}};
  for (const Case& c : cases) EXPECT_NEAR(ClueCanvasGoalImage::CurveOffset(c.distance), c.offset, 1e-3f) << c.distance;
}

// The control point is the midpoint moved sideways by CurveOffset. From (0, 0) to (1000, 0) the
// midpoint is at x 500 and the offset is 350, towards negative y for right and positive y for
// left. With no distance the least offset of 120 applies: 10 - 120 = -110.
TEST(GoalCurve, ControlPointLiesBesideTheMidpoint) {
  const glm::vec2 right = ClueCanvasGoalImage::CurveControl({0, 0}, {1000, 0}, true);
  const glm::vec2 left = ClueCanvasGoalImage::CurveControl({0, 0}, {1000, 0}, false);
  EXPECT_NEAR(right.x, 500.0f, 1e-3f);
  EXPECT_NEAR(right.y, -350.0f, 1e-3f) << "right of travel, with y up the screen";
  EXPECT_NEAR(left.y, 350.0f, 1e-3f);
  const glm::vec2 still = ClueCanvasGoalImage::CurveControl({10, 10}, {10, 10}, true);
  EXPECT_NEAR(still.x, 10.0f, 1e-3f);
  EXPECT_NEAR(still.y, -110.0f, 1e-3f) << "no distance: travel counts as to the right";
}

// The checks follow one clock that starts at GoalAchieved: grown at 0.3 s, confetti at 0.5 s,
// flying at 1.1 s, landed at 1.45 s. The landing is due at 1.35 s, so the last wait leaves a tenth
// of a second to spare. Changing the length of one stage shifts the checks after it.
TEST_F(GoalFlightTest, IconPopsUpGrowsFliesAndLandsWithPulseSparkleAndHaptic) {
  auto slots = MakeSlots(3);
  ClueCanvasGoalImage* slot = slots[0];
  ClueElement* clue = MakeClue("Teapot", {1.0f, 0.0f, -2.0f});
  slot->GoalAchieved(clue, clue->transform().position());
  EXPECT_TRUE(slot->isTaken) << "taken at once, before the flight";
  ASSERT_NE(slot->flyingImage(), nullptr);
  ASSERT_NE(slot->trail(), nullptr);
  // The image flies under the canvas while the trail lives under the level root, so the trail has
  // to be placed in the world to match the icon on the screen.
  EXPECT_EQ(slot->flyingImage()->transform().parent(), &canvasRoot->transform());
  EXPECT_EQ(slot->trail()->transform().parent(), &levelRoot->transform());
  EXPECT_TRUE(slot->qsMarkHolder->activeSelf());

  // Child order matters: child 1 of the flying image is the icon that is scaled, and child 0 is
  // the object shown in the confetti stage.
  Transform& icon = *slot->flyingImage()->transform().GetChild(1);
  Seconds(0.3f);
  EXPECT_NEAR(icon.localScale.x, 5.0f, 1e-4f) << "grown to five times its size";
  Seconds(0.2f);
  EXPECT_EQ(slot->flight(), ClueCanvasGoalImage::Flight::Confetti);
  EXPECT_TRUE(slot->flyingImage()->transform().GetChild(0)->gameObject()->activeSelf());
  Seconds(0.6f);
  EXPECT_EQ(slot->flight(), ClueCanvasGoalImage::Flight::Flying);
  Seconds(0.35f);
  EXPECT_EQ(slot->flight(), ClueCanvasGoalImage::Flight::Landed) << "1.35 s from the find to the landing";
  EXPECT_TRUE(slot->icon->gameObject()->activeSelf());
  EXPECT_NE(slot->icon->sprite, nullptr);
  EXPECT_FALSE(slot->qsMarkHolder->activeSelf());
  EXPECT_FALSE(slot->flyingImage()->activeSelf());
  EXPECT_FALSE(slot->trail()->activeSelf());
  EXPECT_TRUE(slot->collectionSparkle->activeSelf());
  EXPECT_EQ(haptics.played.size(), 1u);
  Frames(6);
  EXPECT_GT(slot->icon->transform().localScale.x, 1.05f) << "the slot's icon pulses";
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(slot->icon->transform().localScale.x, 1.0f);
}

TEST_F(GoalFlightTest, TrailKeepsOneDistanceInFrontOfTheCamera) {
  auto slots = MakeSlots(1);
  ClueElement* clue = MakeClue("Clock", {2.0f, 0.0f, 1.0f});
  slots[0]->GoalAchieved(clue, clue->transform().position());
  const glm::vec3 camPos = camera->transform().position();
  const glm::vec3 forward = camera->transform().forward();
  std::vector<float> depths;
  std::vector<glm::vec3> places;
  // The 120 frames are 2 s, more than the 1.35 s a flight takes, and they end the loop even if the
  // slot never lands. Only frames in the flying stage are sampled.
  for (int i = 0; i < 120 && slots[0]->flight() != ClueCanvasGoalImage::Flight::Landed; ++i) {
    Frames(1);
    if (slots[0]->flight() != ClueCanvasGoalImage::Flight::Flying) continue;
    const glm::vec3 p = slots[0]->trail()->transform().position();
    // The dot product with the camera's forward vector gives the depth along the view, which stays
    // the same when the point moves sideways across the screen.
    depths.push_back(glm::dot(p - camPos, forward));
    places.push_back(p);
  }
  // With no samples the depth loop below would pass without checking anything.
  ASSERT_GE(depths.size(), 20u);
  // The clue lies 10 units below the camera; the trail is held 0.25 nearer.
  for (float d : depths) EXPECT_NEAR(d, 10.0f - slots[0]->trailCameraOffset, 1e-3f);
  EXPECT_GT(glm::length(places.back() - places.front()), 1.0f) << "it follows the icon across the screen";
}

// No clue manager is started here; the event is raised by hand and the slots take the clue
// themselves. Slot 0 is marked taken, so the first clue goes to slot 1. Once slot 2 is marked as
// well, the second clue finds no place.
TEST_F(GoalFlightTest, AClueWithoutASlotTakesTheFirstFreeOneAndNoneWhenAllAreTaken) {
  auto slots = MakeSlots(3);
  slots[0]->isTaken = true;
  ClueElement* first = MakeClue("Brush", {0, 0, 0});
  ClueElement::OnAnyClueCollected.Raise(first);
  Frames(1);
  EXPECT_EQ(slots[1]->achievedClue(), first);
  EXPECT_EQ(slots[2]->achievedClue(), nullptr);

  slots[2]->isTaken = true;
  ClueElement* second = MakeClue("Comb", {0, 0, 0});
  ClueElement::OnAnyClueCollected.Raise(second);
  Frames(2);
  for (ClueCanvasGoalImage* s : slots) EXPECT_NE(s->achievedClue(), second) << "every slot is taken";

  // A clue the manager already gave a slot is not flown twice.
  ClueElement::OnAnyClueCollected.Raise(first);
  Frames(1);
  int holders = 0;
  for (ClueCanvasGoalImage* s : slots) holders += s->achievedClue() == first;
  EXPECT_EQ(holders, 1);
}

TEST_F(GoalFlightTest, AClueFoundBeforeItsRowExistsStillFliesAndItsRowAppearsTicked) {
  std::vector<ClueElement*> clues;
  for (int i = 0; i < 4; ++i) clues.push_back(MakeClue("Clue" + std::to_string(i), {float(i), 0.0f, 0.0f}));
  ClueManager* manager = StartClueManager(clues, 4);
  Seconds(0.3f);
  ASSERT_EQ(manager->CluesList().size(), 1u) << "only the first row is in the list yet";
  save->MarkHintTutorialDone();
  // The last clue is found while only the first row is listed, so its row and slot both have to
  // catch up with a find that has already happened.
  clues[3]->ClueDetected();

  // The rows keep coming; the found clue's row arrives already ticked.
  ClueListItem* lateRow = nullptr;
  for (int i = 0; i < 120 && !lateRow; ++i) {
    Frames(1);
    for (const Handle<ClueListItem>& r : manager->CluesList())
      if (r && r->connectedClueItem == clues[3]) lateRow = r.get();
  }
  ASSERT_NE(lateRow, nullptr);
  Frames(1);
  EXPECT_TRUE(lateRow->ticked());
  EXPECT_TRUE(lateRow->isUsedForHint) << "it cannot be bought as a hint";
  EXPECT_EQ(lateRow->checkboxImage->sprite, lateRow->checkboxTrueSprite);

  // Its goal slot is taken as soon as the slots are laid out, and the icon flies in.
  Seconds(0.5f);
  ClueCanvasGoalImage* holder = nullptr;
  for (const Handle<GameObject>& g : manager->goalElements())
    if (g && g->GetComponent<ClueCanvasGoalImage>()->achievedClue() == clues[3]) holder = g->GetComponent<ClueCanvasGoalImage>();
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->isTaken);
  // Longer than the 1.35 s of a whole flight, so the icon has landed however far it had come
  // before this wait.
  Seconds(1.5f);
  EXPECT_EQ(holder->flight(), ClueCanvasGoalImage::Flight::Landed);
  EXPECT_TRUE(holder->icon->gameObject()->activeSelf());
  EXPECT_EQ(manager->cluesCounter(), 1);
}

}  // namespace
}  // namespace kh::testing
