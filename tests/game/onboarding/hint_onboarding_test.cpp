// The hint tutorial in the game scene: offered on level 2 and at every later start until it is
// done, its button copy over the real hint button, the hint mode it opens, and what the first
// collected clue does to the store and the HUD.
#include <glm/geometric.hpp>

#include "game/clues/clue_element.h"
#include "game/clues/clue_manager.h"
#include "game/core/main_controller.h"
#include "game/core/save_system.h"
#include "game/hint/hint_booster.h"
#include "game/hud/ui_controller.h"
#include "game/interaction/interaction_detection.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "tests/game/onboarding/tutorial_fixture.h"

namespace kh {
namespace {

using testing::Box;
using testing::OnScreen;
using testing::WindowShape;

class HintTutorial : public testing::TutorialFixture {
 protected:
  glm::vec3 CopyPosition() { return Hint().overlayHintBtn->transform().position(); }
  glm::vec3 RealPosition() { return Hint().realHintBtn->transform().position(); }
};

TEST_F(HintTutorial, TheCopyOpensTheHintModeAndTheFirstPickTeachesIt) {
  store.SetInt("COINS", 0);  // the tutorial's hint is free
  StartOn(2);
  auto f = Play(
      "wait 1.3\nexpect tutorial.name null\nexpect hud.hintButton false\n"
      "wait 0.5\nexpect tutorial.name hint\nexpect tutorial.step button\n");
  ASSERT_TRUE(f.empty()) << Failures(f);
  // Exactly over it, to a hundredth of a canvas unit (the two are placed by different sums).
  EXPECT_LT(glm::distance(CopyPosition(), RealPosition()), 0.01f) << "the copy lies over the real button";
  ASSERT_TRUE(Report()["tutorial"]["hand"].is_object());
  f = Play(
      "click HintTutorialButton\nframes 2\nexpect tutorial.step fade\nexpect panels.hint true\n"
      "wait 1.1\nexpect tutorial.step guide\n");
  ASSERT_TRUE(f.empty()) << Failures(f);
  EXPECT_FALSE(Hint().canvasGroup->gameObject()->activeInHierarchy());
  EXPECT_TRUE(Hint().clueGuideTap->activeInHierarchy());
  // Under the guide the room takes no taps: the row is the lesson.
  f = Play("tap 100 300\nwait 0.2\nexpect wrongTaps 0\nexpect tutorial.step guide\n");
  ASSERT_TRUE(f.empty()) << Failures(f);
  // The guide's fingertip is on the first row, which the player then taps.
  auto hand = Report()["tutorial"]["hand"];
  ASSERT_TRUE(hand.is_object());
  f = Play("tap " + std::to_string(hand["x"].get<float>()) + " " +
           std::to_string(hand["y"].get<float>()) + "\nwait 0.2\nexpect tutorial.step guide\n");
  ASSERT_TRUE(f.empty()) << Failures(f);
  // While the camera flies to the picked clue the hand is gone, not on to the next row.
  EXPECT_FALSE(Hint().clueGuideTap->activeInHierarchy());
  EXPECT_TRUE(Report()["tutorial"]["hand"].is_null());
  f = Play("wait 2.3\n"
           "expect clueCounter 1/6\n"
           "expect tutorial.name null\n"
           "expect hintTutorialDone true\n"
           "expect freeHints 3\n"
           "expect hud.hintButton true\n"
           "expect hud.hints 3\n"
           "expect coins 0\n");
  EXPECT_TRUE(f.empty()) << Failures(f);
  EXPECT_FALSE(Hint().clueGuideTap->activeInHierarchy());
  EXPECT_EQ(store.GetInt("HINT_TUTORIAL_DONE", 0), 1);
  EXPECT_FALSE(InteractionDetection::tutorialFocus) << "the room answers taps again";
}

TEST_F(HintTutorial, FreeHintsAreSetToThreeNotRaisedAndADoneTutorialKeepsThem) {
  struct Case {
    bool done;
    int freeHintsBefore, after;
  };
  const Case cases[] = {{false, 5, 3}, {false, 0, 3}, {true, 1, 1}};
  for (const Case& c : cases) {
    store.DeleteAll();
    store.SetInt("FREE_HINTS", c.freeHintsBefore);
    if (c.done) store.SetInt("HINT_TUTORIAL_DONE", 1);
    StartOn(2);
    Play("wait 2\n");
    EXPECT_EQ(Hint().enabled(), !c.done) << "offered only while not done";
    // A clue found the ordinary way, before the copy was pressed.
    ClueManager::Instance->activeCluesList().front()->ClueDetected();
    Play("frames 2\n");
    EXPECT_EQ(store.GetInt("FREE_HINTS", -1), c.after)
        << "before " << c.freeHintsBefore << " done " << c.done;
    EXPECT_EQ(store.GetInt("HINT_TUTORIAL_DONE", 0), 1);
    if (!c.done) {
      // The layer stays up until its copy is pressed.
      EXPECT_TRUE(Hint().canvasGroup->gameObject()->activeInHierarchy());
      auto f = Play(
          "expect tutorial.step button\nclick HintTutorialButton\nwait 1.2\nexpect tutorial.name "
          "null\n");
      EXPECT_TRUE(f.empty()) << Failures(f);
    }
  }
}

TEST_F(HintTutorial, TheCopyFollowsTheRealButtonEveryFrame) {
  StartOn(2);
  Play("wait 2\n");
  auto* real = Hint().realHintBtn.get();
  real->SetAnchoredPosition(real->anchoredPosition() + glm::vec2(-40.0f, -25.0f));
  Play("frames 1\n");
  EXPECT_EQ(CopyPosition(), RealPosition());
  Play("click HintTutorialButton\nwait 0.5\n");
  real->SetAnchoredPosition(real->anchoredPosition() + glm::vec2(30.0f, 0.0f));
  Play("frames 1\n");
  EXPECT_EQ(CopyPosition(), RealPosition()) << "also while the layer fades";
}

// Whatever the window's shape, the bubble that says what the bulb does stays on the screen and
// off the list's lines it tells the player to tap (on a wide window the list is a column at the
// side, the button at its top), and off the button and the hand pointing at it.
TEST_F(HintTutorial, TheBubbleKeepsOffTheListOnEveryWindowShape) {
  const WindowShape sizes[] = {{720, 1280}, {480, 640}, {1080, 2400}, {600, 600}, {800, 600},
                               {1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1440}};
  for (const WindowShape& size : sizes) {
    const std::string name = size.Name();
    StartOn(2, size.Config());
    ASSERT_TRUE(Play("wait 1.8\nexpect tutorial.step button\n").empty()) << name;
    const Transform& copy = Hint().overlayHintBtn->transform();
    const Box screen{0, 0, float(size.width), float(size.height)};
    const Box bubble = OnScreen(copy.Find("Bubble")->gameObject());
    const Box list = OnScreen(scene().Find("ClueList"));
    ASSERT_GT(list.x1, list.x0) << name;
    EXPECT_TRUE(bubble.Inside(screen)) << name << ": the bubble leaves the screen";
    EXPECT_FALSE(bubble.Overlaps(list)) << name << ": the bubble lies over the list";
    EXPECT_FALSE(bubble.Overlaps(OnScreen(copy.gameObject()))) << name << ": the bubble covers the button";
    EXPECT_FALSE(bubble.Overlaps(OnScreen(copy.Find("Hand")->gameObject()))) << name << ": the bubble covers the hand";
  }
}

TEST_F(HintTutorial, ClosingTheHintModeWithoutAPickLetsThePlayerLookForThemselves) {
  StartOn(2);
  auto f = Play(
      "wait 2\nclick HintTutorialButton\nwait 1.2\nexpect tutorial.step guide\n"
      "click HintClose\nframes 2\nexpect panels.hint false\nexpect tutorial.name null\n"
      "expect hintTutorialDone false\nexpect camera.controls true\n");
  ASSERT_TRUE(f.empty()) << Failures(f);
  EXPECT_FALSE(Hint().canvasGroup->gameObject()->activeInHierarchy());
  EXPECT_FALSE(Hint().clueGuideTap->activeInHierarchy());
  EXPECT_FALSE(InteractionDetection::tutorialFocus);
  // Their first find still completes the lesson and unlocks the hint button.
  f = Play(
      "tap-object Thing0\nwait 0.3\nexpect clues.Thing0.found true\nexpect hintTutorialDone true\n"
      "expect freeHints 3\nexpect hud.hintButton true\n");
  EXPECT_TRUE(f.empty()) << Failures(f);
}

TEST_F(HintTutorial, NoLockShowsBesideTheCopyWhileTheLessonOffersTheHint) {
  StartOn(2);
  auto f = Play("wait 2\nexpect tutorial.step button\nexpect hud.hintLocked true\n");
  ASSERT_TRUE(f.empty()) << Failures(f);
  ASSERT_TRUE(UIController::instance && UIController::instance->hintLock);
  // The real bulb cannot act yet (the copy takes the press), but "This one is free!" comes with
  // no lock peeking out from under the copy.
  EXPECT_FALSE(UIController::instance->hintLock->activeSelf());
  // The lesson closed without a pick steps aside: the real bulb is locked until the first find.
  f = Play("click HintTutorialButton\nwait 1.2\nclick HintClose\nframes 2\nexpect tutorial.name null\n");
  ASSERT_TRUE(f.empty()) << Failures(f);
  EXPECT_TRUE(UIController::instance->hintLock->activeSelf()) << "locked until the first find";
  f = Play("tap-object Thing0\nwait 0.3\nexpect hintTutorialDone true\n");
  ASSERT_TRUE(f.empty()) << Failures(f);
  EXPECT_FALSE(UIController::instance->hintLock->activeSelf());
}

TEST_F(HintTutorial, IsOfferedAtEveryLaterStartUntilDone) {
  // A player who left level 2 after one find, or skipped it, or whose tutorial was cut short.
  struct Case {
    int level;
    std::string savedClues;
    bool done, offered;
  };
  const Case cases[] = {{2, "", false, true},  {2, "0", false, true}, {4, "", false, true},
                        {4, "1", false, true}, {1, "", false, false}, {4, "", true, false}};
  for (const Case& c : cases) {
    store.DeleteAll();
    if (!c.savedClues.empty())
      store.SetString("CollectedClues_Level_" + std::to_string(c.level), c.savedClues);
    if (c.done) store.SetInt("HINT_TUTORIAL_DONE", 1);
    StartOn(c.level);
    Play(c.level == 1 ? "wait 1.3\nclick ContinueButton\nwait 2\n" : "wait 2\n");
    EXPECT_EQ(Hint().enabled() && Hint().Running(), c.offered)
        << "level " << c.level << " saved '" << c.savedClues << "'";
    if (c.offered) {
      auto f = Play("expect tutorial.name hint\n");
      EXPECT_TRUE(f.empty()) << Failures(f) << " level " << c.level;
    }
  }
}

TEST_F(HintTutorial, TheLayerGivesWayToAnEndedLevelAndComesBackToPlay) {
  StartOn(4);
  auto f = Play("wait 2\nexpect tutorial.name hint\nexpect tutorial.step button\n");
  ASSERT_TRUE(f.empty()) << Failures(f);
  GameObject* layer = Hint().canvasGroup->gameObject();
  ASSERT_TRUE(layer->activeInHierarchy());
  MainController::instance->SetGameState(GameState::Levelfail);
  Play("frames 1\n");
  EXPECT_FALSE(layer->activeInHierarchy()) << "the fail panel has the screen";
  // Time bought: play goes on, and so does the lesson.
  MainController::instance->SetGameState(GameState::Gameplay);
  Play("frames 1\n");
  EXPECT_TRUE(layer->activeInHierarchy());
  EXPECT_EQ(Hint().step(), HintOnboarding::Step::Button);
  MainController::instance->SetGameState(GameState::Levelwin);
  Play("frames 1\n");
  EXPECT_FALSE(layer->activeInHierarchy()) << "the win panel has the screen";
}

TEST_F(HintTutorial, WaitsForTheLevelsUnlockSequence) {
  UseTutorialRooms();
  // Level 2 with an unlock sequence of 3 s that hands the camera back at its end.
  Prefab room = testing::TutorialRoom("Room2", 6, false);
  MainSceneSettings().levelPrefabs[1] = {Prefab{"Room2",
                                                [room](GameObject& root) {
                                                  room.build(root);
                                                  auto* level = root.GetComponent<Level>();
                                                  level->unlockRoutine = []() -> Routine {
                                                    co_await WaitForSeconds{3.0f};
                                                  };
                                                }},
                                         true};
  store.SetInt("LEVEL_NUM", 2);
  GameController::isRestarting = true;
  StartGame();
  // Play at 1 s, the sequence ends at 4 s, the tutorial comes 0.6 s later.
  auto f = Play(
      "wait 3.5\nexpect tutorial.name null\nwait 0.9\nexpect tutorial.name null\n"
      "wait 0.4\nexpect tutorial.name hint\n");
  EXPECT_TRUE(f.empty()) << Failures(f);
}

}  // namespace
}  // namespace kh
