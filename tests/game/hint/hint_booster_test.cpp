// The hint mode: who may open it, the focus zoom, a hint tap from the row to the collected clue
// and the camera handed back, closing without a pick, and the spotlight's material checks.
#include "game/hint/hint_booster.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../goals/goals_test_support.h"
#include "game/clues/level.h"
#include "game/goals/clue_list_item.h"
#include "game/goals/panel_minimize_controller.h"
#include "game/interaction/camera_controller.h"
#include "game/core/screen_area.h"
#include "game/interaction/interactive_object.h"
#include "platform/physics/physics.h"
#include "platform/core/log.h"
#include "platform/render/mesh.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"

namespace kh::testing {
namespace {

// Tests the hint mode from its plain arithmetic up to whole hints. The focus functions are checked
// with numbers alone; the fixtures then build a level, a clue panel, a clue manager and the hint
// mode in one scene. A typical test sets the tutorial flag, free hints and coins, opens the mode
// with the button, taps a row and steps frames through the flight, the closing hole, the find and
// the camera's return. Money, rows, camera and spotlight are compared at each stage, so the waits
// follow the lengths of those animations.
TEST(HintFocus, ZoomsToSixtyPercentButNotCloserThanThree) {
  // The size is the larger of 0.6 times the old one and 3. From 4 the product is 2.4, so 3 is
  // used; from 2.5 the camera even moves out to 3.
  struct Case {
    float from, to;
  } cases[] = {{10.0f, 6.0f}, {6.0f, 3.6f}, {4.0f, 3.0f}, {2.5f, 3.0f}};
  for (const Case& c : cases)
    EXPECT_NEAR(HintBooster::FocusOrthoSize(c.from), c.to, 1e-5f) << c.from;
}

TEST(HintFocus, MovesSidewaysKeepingTheDistanceAlongTheView) {
  // The view points straight down, so x and z come from the clue while the height of 10, the
  // distance along the view, stays.
  const glm::vec3 p = HintBooster::FocusPosition({1, 10, 2}, {0, -1, 0}, {4, 0.5f, -3});
  EXPECT_NEAR(p.x, 4.0f, 1e-5f);
  EXPECT_NEAR(p.y, 10.0f, 1e-5f);
  EXPECT_NEAR(p.z, -3.0f, 1e-5f);
}

TEST(HintFocus, APitchedViewCentresWhereThePointShows) {
  // At 45 degrees a point half a unit up shows half a unit further up the screen (+z).
  Scene scene;
  GameObject* obj = scene.CreateObject("Camera");
  obj->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  obj->transform().SetPosition({1, 10, 2});
  auto* cam = obj->AddComponent<Camera>();
  cam->pitch = 45.0f;
  const glm::vec3 clue{4, 0.5f, -3};
  const glm::vec3 p = HintBooster::FocusPosition(obj->transform().position(),
                                                 obj->transform().forward(), clue,
                                                 cam->heightLean());
  EXPECT_NEAR(p.y, 10.0f, 1e-4f);
  EXPECT_NEAR(p.z, -2.5f, 1e-4f);
  // Puts the camera at the answer and projects the clue, which proves the formula agrees with the
  // camera's own projection.
  obj->transform().SetPosition(p);
  glm::vec3 s = cam->WorldToViewportPoint(clue);
  EXPECT_NEAR(s.x, 0.5f, 1e-4f);
  EXPECT_NEAR(s.y, 0.5f, 1e-4f);
}

class HintBoosterTest : public GoalsWorld {
 protected:
  // The order matters: starting the clue manager fills in the panel, and the hint mode is then
  // built on that panel. The level object is needed too, since a focus without one is called off
  // and refunded.
  void SetUp() override {
    GoalsWorld::SetUp();
    controller = camera->gameObject()->AddComponent<CameraController>();
    scene.CreateObject("LevelData")->AddComponent<Level>();
    hintButton = scene.CreateObject("HintButton", &canvasRoot->transform())->AddComponent<Button>();
    for (int i = 0; i < 3; ++i)
      clues.push_back(MakeClue("Clue" + std::to_string(i), {float(i) * 2.0f - 2.0f, 0.0f, 1.5f}));
    manager = StartClueManager(clues, 3);
    booster = BuildHintMode(scene, *canvasRoot, panel, hintButton);
    Seconds(1.2f);  // the rows and the slots are laid out
  }
  ClueListItem* Row(int i) const { return manager->CluesList()[size_t(i)].get(); }
  // Looks the material up on each call, so it still gives the current one after a test has
  // replaced it. The overlay must have a material.
  Material& Spotlight() const { return *booster->spotlightOverlay->material; }

  CameraController* controller = nullptr;
  Button* hintButton = nullptr;
  std::vector<ClueElement*> clues;
  ClueManager* manager = nullptr;
  HintBooster* booster = nullptr;
};

TEST_F(HintBoosterTest, OpensOnlyWhenTheHintCanBePaidFor) {
  // Until the tutorial is done hints are free, so a test about payment has to set this first.
  save->MarkHintTutorialDone();
  save->SetFreeHints(0);
  // One coin short of the price of 25, then exactly the price, to pin down the limit.
  save->SaveCoins(24);
  hintButton->Click();
  EXPECT_FALSE(booster->isHintActive);
  save->SaveCoins(25);
  hintButton->Click();
  EXPECT_TRUE(booster->isHintActive);
  EXPECT_FALSE(hintButton->gameObject()->activeSelf());
  EXPECT_TRUE(booster->spotlightOverlay->gameObject()->activeSelf());
  EXPECT_NEAR(Spotlight().GetColor("_Color").a, 0.75f, 1e-5f);
  // With no clue picked, the hole's centre is parked far off the overlay, so the dimming has no
  // gap in it.
  EXPECT_GT(Spotlight().GetVector("_Center").x, 10000.0f) << "dimmed all over, no hole yet";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Row(i)->buttonEnabled());
  EXPECT_EQ(save->GetSavedCoins(), 25) << "opening costs nothing";
}

TEST_F(HintBoosterTest, ARowTapFliesTheCameraToItsClueCollectsItAndGivesTheCameraBack) {
  save->MarkHintTutorialDone();
  save->SetFreeHints(0);
  save->SaveCoins(100);
  hintButton->Click();
  ASSERT_TRUE(booster->isHintActive);
  // Taken before the tap, so that the checks do not depend on what the row holds once the clue is
  // found.
  ClueElement* target = Row(2)->connectedClueItem.get();
  ASSERT_NE(target, nullptr);
  Row(2)->OnClick();
  EXPECT_EQ(save->GetSavedCoins(), 75);
  // The player's camera control is off during the flight, or both would move the camera.
  EXPECT_FALSE(controller->enabled());
  Seconds(0.55f);  // the flight
  const glm::vec3 cam = camera->transform().position();
  EXPECT_NEAR(cam.x, target->transform().position().x, 1e-3f);
  EXPECT_NEAR(cam.z, target->transform().position().z, 1e-3f);
  EXPECT_NEAR(cam.y, 10.0f, 1e-3f) << "the distance along the view is kept";
  // The camera starts at 5, and 5 * 0.6 gives 3, which is also the closest allowed.
  EXPECT_NEAR(camera->orthographicSize, 3.0f, 1e-4f);
  EXPECT_NEAR(Spotlight().GetVector("_Center").x, 0.0f, 1e-5f) << "the hole opens at the centre";
  EXPECT_FALSE(target->found);

  Seconds(0.45f);  // the hole closes in, a short pause, the find
  EXPECT_TRUE(target->found);
  EXPECT_FALSE(booster->isHintActive);
  EXPECT_TRUE(hintButton->gameObject()->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Row(i)->hintLook());
  EXPECT_FALSE(controller->enabled()) << "the camera stays still for a second";
  // Together with the time already passed since the find, this outlasts the second in which the
  // camera is held still.
  Seconds(1.05f);
  EXPECT_TRUE(controller->enabled());
  EXPECT_FALSE(controller->controlsLocked);
  // The controller must take over the new size as its own target; with the old one it would zoom
  // back out when enabled.
  EXPECT_NEAR(controller->targetOrthoSize, 3.0f, 1e-4f) << "play resumes from the hint's view";
  EXPECT_EQ(manager->cluesCounter(), 1);
}

TEST_F(HintBoosterTest, WithReducedMotionTheFlightIsShort) {
  SaveSystem::ReducedMotion = 1;
  save->MarkHintTutorialDone();
  save->SaveCoins(100);
  hintButton->Click();
  ClueElement* target = Row(2)->connectedClueItem.get();
  ASSERT_NE(target, nullptr);
  Row(2)->OnClick();
  // 0.2 s is 12 frames, enough for the short flight but not for the full one, so the checks below
  // tell the two apart.
  Seconds(0.2f);  // 0.5 s of flight cut to 0.175 s
  EXPECT_NEAR(camera->transform().position().x, target->transform().position().x, 1e-3f);
  EXPECT_NEAR(camera->orthographicSize, 3.0f, 1e-4f);
  // The flag is static and outlives the fixture, so it is put back for the tests that follow.
  SaveSystem::ReducedMotion = 0;
}

TEST_F(HintBoosterTest, ASecondRowTappedDuringAFocusIsNotPaidFor) {
  save->MarkHintTutorialDone();
  save->SetFreeHints(0);
  save->SaveCoins(100);
  hintButton->Click();
  Row(0)->OnClick();
  // Still inside the half-second flight, so the second tap meets a focus that is already running.
  Seconds(0.2f);
  Row(1)->OnClick();
  // One price has been taken, 100 - 25 = 75. A second charge would leave 50.
  EXPECT_EQ(save->GetSavedCoins(), 75);
  EXPECT_FALSE(Row(1)->isUsedForHint);
  Seconds(2.5f);
  EXPECT_TRUE(clues[0]->found);
  EXPECT_FALSE(clues[1]->found);
}

TEST_F(HintBoosterTest, ClosingWithoutAPickCostsNothingAndRestoresTheRows) {
  save->MarkHintTutorialDone();
  save->SetFreeHints(2);
  save->SaveCoins(50);
  hintButton->Click();
  Frames(10);
  booster->On_ClickHintCloseButton();
  Frames(2);
  EXPECT_FALSE(booster->isHintActive);
  EXPECT_TRUE(hintButton->gameObject()->activeSelf());
  EXPECT_FALSE(booster->spotlightOverlay->gameObject()->activeSelf());
  // Each part of the hint look is checked by itself: button, arrow and background go, and the
  // checkbox they replaced comes back.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Row(i)->buttonEnabled());
    EXPECT_FALSE(Row(i)->arrowObject->activeSelf());
    EXPECT_FALSE(Row(i)->backgroundObject->activeSelf());
    EXPECT_TRUE(Row(i)->checkboxImage->gameObject()->activeSelf());
  }
  EXPECT_EQ(save->GetFreeHintsRemaining(), 2);
  EXPECT_EQ(save->GetSavedCoins(), 50);
}

// Two sets of two: the first finished while the hint mode is open.
class HintBoosterSetsTest : public GoalsWorld {
 protected:
  // A set size of 2 splits the four clues into two sets, so the rows of the last two appear once
  // the first two are found.
  void SetUp() override {
    GoalsWorld::SetUp();
    camera->gameObject()->AddComponent<CameraController>();
    scene.CreateObject("LevelData")->AddComponent<Level>();
    hintButton = scene.CreateObject("HintButton", &canvasRoot->transform())->AddComponent<Button>();
    for (int i = 0; i < 4; ++i)
      clues.push_back(MakeClue("Clue" + std::to_string(i), {float(i) * 1.5f - 2.0f, 0.0f, 1.5f}));
    manager = StartClueManager(clues, 2);
    booster = BuildHintMode(scene, *canvasRoot, panel, hintButton);
    Seconds(1.2f);
  }
  Button* hintButton = nullptr;
  std::vector<ClueElement*> clues;
  ClueManager* manager = nullptr;
  HintBooster* booster = nullptr;
};

TEST_F(HintBoosterSetsTest, RowsOfASetLaidOutWhileTheHintModeIsOpenAnswerAPick) {
  save->MarkHintTutorialDone();
  save->SetFreeHints(3);
  hintButton->Click();
  ASSERT_TRUE(booster->isHintActive);
  // Found directly and not through a hint, so the mode stays open while the sets change.
  clues[0]->ClueDetected();
  clues[1]->ClueDetected();
  Seconds(3.0f);  // the next set's rows are laid out under the open hint mode
  int open = 0;
  for (const Handle<ClueListItem>& row : manager->CluesList()) {
    // The list can still hold empty, hidden or ticked rows, so only those a player could pick are
    // counted.
    if (!row || !row->gameObject()->activeInHierarchy() || row->ticked()) continue;
    ++open;
    EXPECT_TRUE(row->buttonEnabled()) << row->gameObject()->name();
  }
  ASSERT_EQ(open, 2);
  for (const Handle<ClueListItem>& row : manager->CluesList())
    if (row && row->gameObject()->activeInHierarchy() && !row->ticked()) {
      row->OnClick();
      break;
    }
  Seconds(1.2f);
  // Two direct finds and one hint make three.
  EXPECT_EQ(manager->cluesCounter(), 3) << "the pick on a new row found its clue";
}

TEST_F(HintBoosterTest, OpeningUnfoldsAFoldedPanelAndTheNextTapFoldsIt) {
  panel.foldButton->Click();
  Seconds(1.0f);
  ASSERT_TRUE(panel.minimize->isMinimized);
  hintButton->Click();  // tutorial not done: free
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(panel.panel->anchoredPosition().y, 0.0f);
  // The button is locked while the mode is open and must work again after closing, which the tap
  // below relies on.
  EXPECT_FALSE(panel.foldButton->interactable) << "no folding while a clue is being picked";
  booster->On_ClickHintCloseButton();
  Frames(2);
  panel.foldButton->Click();
  // Opening the mode has to clear the folded flag as well as move the panel; with the flag left
  // set, this tap would unfold an open panel.
  EXPECT_TRUE(panel.minimize->isMinimized) << "one tap folds the panel it shows unfolded";
}

TEST_F(HintBoosterTest, SpotlightMaterialChecksNameEveryMissingProperty) {
  std::vector<std::string> errors;
  // The sink writes to a local list through a reference, so the earlier sink is put back before
  // the test can return.
  auto previous = Log::SetSink([&](LogLevel level, const std::string& text) {
    if (level == LogLevel::Error) errors.push_back(text);
  });
  // Two of the four required properties are set, so exactly the other two must be reported, in the
  // order the checks run.
  auto material = std::make_shared<Material>("UI/CircleHoleOverlay");
  material->SetColor("_Color", glm::vec4(0, 0, 0, 0.75f));
  material->SetFloat("_Radius", 180.0f);
  booster->spotlightOverlay->material = material;
  booster->ValidateSpotlightSetup();
  Log::SetSink(previous);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "Spotlight material missing required property: _Center");
  EXPECT_EQ(errors[1], "Spotlight material missing required property: _Softness");
}

TEST_F(HintBoosterTest, SpotlightShaderNameIsCheckedCaseSensitively) {
  // The name has to contain CircleHoleOverlay with the same capitals. A prefix or suffix does no
  // harm, but the lower-case spelling draws the warning.
  struct Case {
    const char* shader;
    bool warns;
  } cases[] = {{"CircleHoleOverlay", false},
               {"UI/CircleHoleOverlay", false},
               {"CircleHoleOverlayV2", false},
               {"circleholeoverlay", true},
               {"ui", true}};
  for (const Case& c : cases) {
    int warnings = 0;
    auto previous = Log::SetSink([&](LogLevel level, const std::string& text) {
      if (level == LogLevel::Warning &&
          text.find("may not be the correct CircleHoleOverlay shader") != std::string::npos)
        ++warnings;
    });
    booster->spotlightOverlay->material->shader = c.shader;
    booster->ValidateSpotlightSetup();
    Log::SetSink(previous);
    // Exactly one warning is expected, so a repeated message fails as well.
    EXPECT_EQ(warnings, c.warns ? 1 : 0) << c.shader;
  }
}

TEST_F(HintBoosterTest, AFocusThatCannotRunGivesThePaymentBackAndClosesTheHintMode) {
  // The refund has to go back to where the payment came from: with free hints left the coins stay
  // at 100 throughout, and without them 25 coins are taken and returned.
  struct Case {
    const char* what;
    int freeHints, coins;
    int freeHintsAfter, coinsAfter;
  } cases[] = {
      {"no level, paid with a free hint", 2, 100, 2, 100},
      {"no level, paid with coins", 0, 100, 0, 100},
  };
  save->MarkHintTutorialDone();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    save->SetFreeHints(c.freeHints);
    save->SaveCoins(c.coins);
    // The first case removes the level; the second finds none and goes on. The frame after it lets
    // the removal take effect before the mode opens.
    if (Level* level = scene.FindObjectOfType<Level>()) scene.Destroy(level->gameObject());
    Frames(1);
    hintButton->Click();
    ASSERT_TRUE(booster->isHintActive);
    Row(0)->OnClick();
    Frames(2);
    EXPECT_EQ(save->GetFreeHintsRemaining(), c.freeHintsAfter);
    EXPECT_EQ(save->GetSavedCoins(), c.coinsAfter);
    EXPECT_FALSE(booster->isHintActive);
    EXPECT_TRUE(hintButton->gameObject()->activeSelf());
    EXPECT_TRUE(controller->enabled()) << "the camera is the player's again";
    EXPECT_FALSE(controller->controlsLocked);
    // The second case taps this same row again, which works only if the first one released it.
    EXPECT_FALSE(Row(0)->isUsedForHint) << "the row can be picked again";
    EXPECT_FALSE(clues[0]->found);
  }
}

TEST_F(HintBoosterTest, AFocusOnAClueFoundMeanwhileGivesTheCoinsBack) {
  save->MarkHintTutorialDone();
  save->SetFreeHints(0);
  save->SaveCoins(40);
  hintButton->Click();
  clues[1]->ClueDetected();  // found by a tap in the same frame as the row was paid
  // The focus is started directly, without a row tap, so the test itself turns the camera control
  // off as a tap would.
  controller->SetEnabled(false);
  booster->StartCoroutine(booster->FocusItem(clues[1], HintPayment::Coins));
  Frames(2);
  // Nothing was charged here, so the refund shows as a gain: 40 + 25 = 65.
  EXPECT_EQ(save->GetSavedCoins(), 65);
  EXPECT_FALSE(booster->isHintActive);
  EXPECT_TRUE(controller->enabled());
}

TEST_F(HintBoosterTest, AHintOnAClueInAShutDrawerOpensItAndFindsTheClue) {
  GameObject* drawerObj = scene.CreateObject("Drawer", &levelRoot->transform());
  drawerObj->transform().SetPosition(clues[2]->transform().position() + glm::vec3(0, 0.5f, 0));
  drawerObj->AddComponent<BoxCollider>()->size = {1, 0.2f, 1};
  auto* drawer = drawerObj->AddComponent<InteractiveObject>();
  // As a child of the drawer the clue moves when the drawer opens, so its place at the start is
  // not where the camera has to end.
  clues[2]->transform().SetParent(&drawerObj->transform());  // the clue rides in the drawer
  clues[2]->gameObject()->AddComponent<BoxCollider>();
  drawer->itemColliders.push_back(clues[2]->gameObject()->GetComponent<Collider>());
  Frames(1);
  // Confirms the starting state; if the clue were not shut in, the drawer would have no reason to
  // open and the test would show nothing.
  ASSERT_TRUE(clues[2]->IsShutIn());
  hintButton->Click();  // hint tutorial not done: free
  Row(2)->OnClick();
  Seconds(0.55f);  // the flight
  EXPECT_TRUE(drawer->isOpen) << "the drawer opens under the spotlight";
  EXPECT_FALSE(clues[2]->found);
  Seconds(0.5f);
  EXPECT_TRUE(clues[2]->found);
  EXPECT_TRUE(drawer->isOpen) << "left open, so the player sees where the clue was";
  EXPECT_FALSE(drawer->isAnimating);
  const glm::vec3 cam = camera->transform().position();
  // Read after the drawer has opened, so this is the clue's final place and not the one it had
  // when the row was tapped.
  const glm::vec3 clue = clues[2]->transform().position();
  EXPECT_NEAR(cam.x, clue.x, 1e-3f);
  EXPECT_NEAR(cam.z, clue.z, 1e-3f) << "the camera aims where the open drawer brings the clue";
}

TEST_F(HintBoosterTest, SpotlightAnimationsWithDurationZeroWriteTheirEndValueAtOnce) {
  int completed = 0;
  // A coroutine runs up to its first wait inside the start call, so the value can be read with no
  // frame in between.
  booster->StartCoroutine(booster->AnimateSpotlightRadius(252.0f, 180.0f, 0.0f));
  EXPECT_FLOAT_EQ(Spotlight().GetFloat("_Radius"), 180.0f);
  booster->StartCoroutine(booster->AnimateSpotlightAlpha(1.0f, 0.0f, 0.0f, [&] { ++completed; }));
  EXPECT_FLOAT_EQ(Spotlight().GetColor("_Color").a, 0.0f);
  EXPECT_EQ(completed, 1) << "onComplete runs even with no time to fade";
}

TEST_F(HintBoosterTest, SpotlightAnimationsStartFromTheirFirstValueAndEndOnTheLast) {
  // Puts the alpha at 0.75, a value different from the fade's start of 1, so the check below shows
  // that the fade begins from its own argument.
  booster->ResetSpotlightAlpha();
  ASSERT_NEAR(Spotlight().GetColor("_Color").a, 0.75f, 1e-6f);
  int completed = 0;
  booster->StartCoroutine(booster->AnimateSpotlightAlpha(1.0f, 0.0f, 0.35f, [&] { ++completed; }));
  EXPECT_FLOAT_EQ(Spotlight().GetColor("_Color").a, 1.0f) << "the fade first shows full darkness";
  booster->StartCoroutine(booster->AnimateSpotlightRadius(252.0f, 180.0f, 0.25f));
  EXPECT_FLOAT_EQ(Spotlight().GetFloat("_Radius"), 252.0f);
  // 0.133 / 0.25 is 0.53 of the time, which a smooth step turns into about 0.55, so the radius is
  // near 212. The test asks only that it lies between the ends.
  Frames(8);  // 0.133 s: the radius is a smooth step a little past half way
  const float r = Spotlight().GetFloat("_Radius");
  EXPECT_LT(r, 252.0f);
  EXPECT_GT(r, 180.0f);
  EXPECT_EQ(completed, 0);
  // With the 8 frames before, 0.53 s have passed, more than the longer of the two animations at
  // 0.35 s.
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(Spotlight().GetFloat("_Radius"), 180.0f);
  EXPECT_FLOAT_EQ(Spotlight().GetColor("_Color").a, 0.0f);
  // The fade changes the alpha of a colour it shares with the tint, so the red part must still be
  // 0.
  EXPECT_FLOAT_EQ(Spotlight().GetColor("_Color").r, 0.0f) << "the colour keeps its own rgb";
  EXPECT_EQ(completed, 1);
}

TEST_F(HintBoosterTest, TheFocusBringsTheClueToTheMiddleOfTheOpenPartAndPutsTheHoleThere) {
  // The HUD and the clue panel leave the screen from 400 to 1720 pixels up free: its middle is
  // 100 pixels above the screen's.
  ScreenArea::SetOpen({0, 400, 1080, 1320}, 1080, 1920);
  hintButton->Click();  // hint tutorial not done: free
  ClueElement* target = Row(1)->connectedClueItem.get();
  Row(1)->OnClick();
  Seconds(0.55f);
  const glm::vec3 onScreen = camera->WorldToScreenPoint(target->transform().position());
  EXPECT_NEAR(onScreen.x, 540.0f, 0.5f);
  // The middle of the open part is 400 + 1320 / 2 = 1060, against 960 for the whole screen.
  EXPECT_NEAR(onScreen.y, 1060.0f, 0.5f) << "the clue sits in the middle of the open part";
  const glm::vec4 hole = Spotlight().GetVector("_Center");
  const glm::vec2 overlay = booster->spotlightOverlay->rectTransform()->size();
  EXPECT_NEAR(hole.x, 0.0f, 1e-3f);
  // The hole is placed in the overlay's own units from its centre, so the 100 pixels are scaled by
  // the overlay's height over the screen's 1920.
  EXPECT_NEAR(hole.y, 100.0f * overlay.y / 1920.0f, 1e-3f) << "the hole is over the clue";
  // The open area is static, so it is cleared lest later tests aim off centre.
  ScreenArea::Clear();
}

}  // namespace
}  // namespace kh::testing
