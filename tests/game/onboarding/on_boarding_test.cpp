// The first level's tutorial played in the game scene: the overlay and Continue, the panel's
// travel, the camera's flight onto the first row's clue, the hand, the taps it refuses, and the
// hand-over to the player at the first find.
#include <cmath>

#include "game/clues/clue_manager.h"
#include "game/goals/clue_list_item.h"
#include "game/interaction/interaction_detection.h"
#include "game/onboarding/tutorial_easing.h"
#include "platform/core/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/onboarding/tutorial_fixture.h"

namespace kh {
namespace {

using testing::Box;
using testing::OnScreen;
using testing::WindowShape;

class FirstLevelTutorial : public testing::TutorialFixture {
 protected:
  nlohmann::json ClueScreen(const std::string& name) {
    const nlohmann::json report = Report();
    for (const auto& c : report["clues"])
      if (c["name"] == name) return c["screen"];
    return nullptr;
  }
  std::string FirstRowClue() {
    ClueManager* cm = ClueManager::Instance;
    if (!cm || cm->CluesList().empty() || !cm->CluesList().front()) return "";
    return cm->CluesList().front()->connectedClueItem->gameObject()->name();
  }
  float PanelAlpha() {
    return First().instrPanel->gameObject()->GetComponent<CanvasGroup>()->alpha;
  }
};

TEST_F(FirstLevelTutorial, ContinueLeadsTheCameraAndTheHandToTheFirstRowsClue) {
  StartOn(1);
  auto f = Play(
      "wait 1.3\n"
      "expect tutorial.name firstLevel\n"
      "expect tutorial.step continue\n"
      "expect tutorial.hand null\n"
      "expect camera.controls false\n"
      "click ContinueButton\n"
      "frames 2\n"
      "expect tutorial.step transition\n");
  ASSERT_TRUE(f.empty()) << Failures(f);
  // The panel travels 0.8 s and stops at its place; the camera then jumps to size 6 and pans.
  const glm::vec2 target = First().targetInstrPos->anchoredPosition();
  Play("wait 0.4\n");
  EXPECT_EQ(First().instrPanel->anchoredPosition(), target)
      << "the panel reaches its place before 5/11 of its travel";
  Play("wait 0.45\n");
  EXPECT_EQ(First().step(), OnBoarding::Step::Focus);
  EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 6.0f);
  EXPECT_TRUE(First().isAnimating);
  f = Play(
      "click ContinueButton\nwait 0.7\n"
      "expect tutorial.step point\n"
      "expect camera.controls false\n"
      "expect camera.orthoSize 6\n");
  ASSERT_TRUE(f.empty()) << Failures(f);
  EXPECT_FALSE(First().isAnimating);

  // The first row's clue sits in the middle of the screen, in view, under the fingertip.
  const std::string clue = FirstRowClue();
  ASSERT_FALSE(clue.empty());
  nlohmann::json screen = ClueScreen(clue), hand = Report()["tutorial"]["hand"];
  ASSERT_TRUE(screen.is_object() && hand.is_object());
  EXPECT_TRUE(screen["inView"].get<bool>());
  EXPECT_NEAR(screen["x"].get<float>(), 360.0f, 1.0f);
  EXPECT_NEAR(screen["y"].get<float>(), 640.0f, 1.0f);
  EXPECT_NEAR(hand["x"].get<float>(), screen["x"].get<float>(), 2.0f);
  EXPECT_NEAR(hand["y"].get<float>(), screen["y"].get<float>(), 2.0f);
  // Continue no longer takes presses; the overlay no longer catches taps.
  EXPECT_FALSE(First().continueButton->interactable);
  EXPECT_FALSE(First().continueButton->blocksRaycasts);
  EXPECT_FALSE(First().overlay->raycastTarget);
}

TEST_F(FirstLevelTutorial, ItsPiecesFitEveryWindowShape) {
  const WindowShape sizes[] = {{720, 1280}, {480, 640},  {1080, 2400}, {600, 600},   {800, 600},
                               {1024, 768}, {1280, 720}, {900, 1000},  {1920, 1080}, {2560, 1440}};
  for (const WindowShape& size : sizes) {
    const std::string name = size.Name();
    StartOn(1, size.Config());
    ASSERT_TRUE(Play("wait 1.3\nexpect tutorial.step continue\n").empty()) << name;
    const Box screen{0, 0, float(size.width), float(size.height)};
    const Box panel = OnScreen(First().cluePanel->gameObject());

    // The veil and the panel share the screen: every point is under one of them, and no piece
    // of the veil darkens the panel.
    std::vector<Box> veil = {OnScreen(First().overlay->gameObject())};
    for (Transform* piece : First().overlay->transform().children()) {
      veil.push_back(OnScreen(piece->gameObject()));
      EXPECT_TRUE(piece->gameObject()->GetComponent<Image>()->raycastTarget) << name;
    }
    for (const Box& piece : veil) EXPECT_FALSE(piece.Overlaps(panel)) << name;
    int bright = 0;
    for (int i = 0; i < 25; ++i)
      for (int j = 0; j < 25; ++j) {
        const glm::vec2 p(screen.x1 * (float(i) + 0.5f) / 25.0f,
                          screen.y1 * (float(j) + 0.5f) / 25.0f);
        bool covered = panel.Contains(p);
        for (const Box& piece : veil) covered = covered || piece.Contains(p);
        bright += covered ? 0 : 1;
      }
    EXPECT_EQ(bright, 0) << name << ": points neither veiled nor on the panel";

    // The card, Continue and the goals row's tag: on the screen, off the panel, apart.
    const std::pair<const char*, Box> pieces[] = {
        {"card", OnScreen(First().instrPanel->gameObject())},
        {"button", OnScreen(scene().Find("ContinueButton"))},
        {"tag", OnScreen(First().highlightedGoalElement->transform().Find("Tag")->gameObject())}};
    for (size_t i = 0; i < std::size(pieces); ++i) {
      const auto& [what, box] = pieces[i];
      EXPECT_TRUE(box.Inside(screen)) << name << " " << what << " leaves the screen";
      EXPECT_FALSE(box.Overlaps(panel)) << name << " " << what << " on the clue panel";
      for (size_t j = i + 1; j < std::size(pieces); ++j)
        EXPECT_FALSE(box.Overlaps(pieces[j].second))
            << name << " " << what << " on " << pieces[j].first;
    }

    // At rest the card keeps off the panel and clear of the fingertip on the first clue.
    ASSERT_TRUE(Play("click ContinueButton\nwait 1.6\nexpect tutorial.step point\n").empty())
        << name;
    const Box card = OnScreen(First().instrPanel->gameObject());
    EXPECT_TRUE(card.Inside(screen)) << name << " the card at rest leaves the screen";
    EXPECT_FALSE(card.Overlaps(panel)) << name << " the card at rest on the clue panel";
    const glm::vec3 tip = First().itemPointingHand->transform().position();
    const Box round{tip.x - 40.0f, tip.y - 40.0f, tip.x + 40.0f, tip.y + 40.0f};
    EXPECT_FALSE(card.Overlaps(round)) << name << " the card covers the hand's clue";
    EXPECT_FALSE(panel.Overlaps(round)) << name << " the clue is under the panel";
  }
}

// The window turned while the tutorial runs: the card stays at the place of its step, laid out
// for the new shape.
TEST_F(FirstLevelTutorial, TurningTheWindowKeepsTheCardAtItsStepsPlace) {
  auto turn = [&](glm::vec2 size) {
    InputEvent resize;
    resize.type = InputEvent::Type::Resize;
    resize.position = size;
    engine->Inject(resize);
    Play("frames 3\n");
  };
  auto card = [&] { return First().instrPanel->anchoredPosition(); };
  StartOn(1);
  ASSERT_TRUE(Play("wait 1.3\nexpect tutorial.step continue\n").empty());
  turn({1280, 720});
  const glm::vec2 start =
      scene().Find("InstructionStart")->GetComponent<RectTransform>()->anchoredPosition();
  EXPECT_EQ(card(), start) << "before Continue the card stands at its first place";
  const Box screen{0, 0, 1280, 720};
  const Box panel = OnScreen(First().cluePanel->gameObject());
  EXPECT_TRUE(OnScreen(First().instrPanel->gameObject()).Inside(screen));
  EXPECT_FALSE(OnScreen(First().instrPanel->gameObject()).Overlaps(panel));

  ASSERT_TRUE(Play("click ContinueButton\nwait 1.6\nexpect tutorial.step point\n").empty());
  EXPECT_EQ(card(), First().targetInstrPos->anchoredPosition());
  turn({720, 1280});
  EXPECT_EQ(card(), First().targetInstrPos->anchoredPosition()) << "at rest it stays at rest";
  const glm::vec3 tip = First().itemPointingHand->transform().position();
  const Box round{tip.x - 40.0f, tip.y - 40.0f, tip.x + 40.0f, tip.y + 40.0f};
  EXPECT_FALSE(OnScreen(First().instrPanel->gameObject()).Overlaps(round));
}

TEST_F(FirstLevelTutorial, TapsOffTheClueNeitherFindNorCostAndTheFindHandsTheCameraOver) {
  StartOn(1);
  auto f = Play("wait 1.3\nclick ContinueButton\nwait 1.6\nexpect tutorial.step point\n");
  ASSERT_TRUE(f.empty()) << Failures(f);
  const std::string clue = FirstRowClue();
  // Another clue of the set in play, in view: tapping it finds nothing while the hand points.
  std::string other;
  const nlohmann::json report = Report();
  for (const auto& c : report["clues"])
    if (c["name"] != clue && c["isTarget"] == true && c["screen"].is_object() &&
        c["screen"]["inView"] == true)
      other = c["name"];
  ASSERT_FALSE(other.empty());
  f = Play("tap-object " + other +
           "\nwait 0.3\n"
           "expect clues." +
           other +
           ".found false\n"
           "expect wrongTaps 0\n"
           "tap 100 300\nwait 0.3\n"
           "expect wrongTaps 0\n"
           "expect clueCounter 0/6\n"
           "expect tutorial.step point\n"
           "tap-object " +
           clue +
           "\nwait 0.3\n"
           "expect clues." +
           clue +
           ".found true\n"
           "expect tutorial.step explore\n"
           "expect tutorial.hand null\n"
           "expect camera.controls true\n");
  ASSERT_TRUE(f.empty()) << Failures(f);
  EXPECT_FALSE(InteractionDetection::tutorialFocus);
  EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f) << "the first find keeps the instruction panel";
  Play("wait 0.5\n");
  EXPECT_FLOAT_EQ(First().itemsListCanvaGroup->alpha, 1.0f)
      << "the list is brought to full opacity";

  // Now taps act everywhere: the other clue is found, and the second find fades the panel out.
  f = Play("tap-object " + other + "\nwait 0.3\nexpect clues." + other +
           ".found true\n"
           "expect tutorial.name null\n");
  ASSERT_TRUE(f.empty()) << Failures(f);
  EXPECT_LT(PanelAlpha(), 1.0f);
  Play("wait 1.1\n");
  EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
}

TEST_F(FirstLevelTutorial, AClueCollectedBeforeContinueHandsOverButKeepsTheOverlay) {
  StartOn(1);
  Play("wait 1.3\n");
  // Collected some other way (no tap reaches the room under the overlay).
  ClueManager::Instance->CluesList().front()->connectedClueItem->ClueDetected();
  auto f = Play("wait 0.5\nexpect camera.controls true\nexpect tutorial.step continue\n");
  ASSERT_TRUE(f.empty()) << Failures(f);
  EXPECT_TRUE(First().overlay->gameObject()->activeInHierarchy());
  EXPECT_GT(First().overlay->color.a, 0.0f) << "the overlay waits for Continue";
  EXPECT_FLOAT_EQ(First().itemsListCanvaGroup->alpha, 1.0f);
  // Continue then has no clue left to fly to on the first row: the room is the player's.
  f = Play(
      "click ContinueButton\nwait 1.0\nexpect tutorial.step explore\nexpect tutorial.hand null\n"
      "expect camera.controls true\n");
  EXPECT_TRUE(f.empty()) << Failures(f);
  EXPECT_FLOAT_EQ(First().overlay->color.a, 0.0f);
}

TEST_F(FirstLevelTutorial, APlayerWhoKeepsPressingElsewhereGetsTheRoom) {
  StartOn(1);
  auto f = Play(
      "wait 1.3\nclick ContinueButton\nwait 1.6\n"
      "tap 100 300\ntap 600 300\nwait 0.2\n"
      "expect tutorial.step point\nexpect camera.controls false\n"
      "drag 200 500 500 500 0.3\nwait 0.2\n"
      "expect tutorial.step explore\nexpect camera.controls true\nexpect wrongTaps 0\n");
  ASSERT_TRUE(f.empty()) << Failures(f);
  EXPECT_FALSE(InteractionDetection::tutorialFocus);

  // The hand still shows what to find, on the clue wherever the player's pan takes it, and out of
  // sight while the clue is.
  const std::string clue = FirstRowClue();
  auto handOnClue = [&](const char* when) {
    const nlohmann::json screen = ClueScreen(clue), hand = Report()["tutorial"]["hand"];
    ASSERT_TRUE(screen.is_object()) << when;
    if (!screen["inView"].get<bool>()) {
      EXPECT_TRUE(hand.is_null()) << when << ": the clue is out of sight, the hand too";
      return;
    }
    ASSERT_TRUE(hand.is_object()) << when;
    EXPECT_NEAR(hand["x"].get<float>(), screen["x"].get<float>(), 2.0f) << when;
    EXPECT_NEAR(hand["y"].get<float>(), screen["y"].get<float>(), 2.0f) << when;
  };
  Play("drag 200 500 500 500 0.3\nwait 1.0\n");
  EXPECT_GT(std::abs(ClueScreen(clue)["x"].get<float>() - 360.0f), 40.0f) << "the room was panned";
  handOnClue("after a pan");
  Play("drag 600 400 100 900 0.3\nwait 1.0\ndrag 600 400 100 900 0.3\nwait 1.0\n");
  EXPECT_FALSE(ClueScreen(clue)["inView"].get<bool>()) << "panned far enough to lose the clue";
  handOnClue("with the clue out of sight");
  Play("drag 100 900 600 400 0.3\nwait 1.0\ndrag 100 900 600 400 0.3\nwait 1.0\n");
  handOnClue("panned back");
  EXPECT_TRUE(Report()["tutorial"]["hand"].is_object()) << "the hand is back with its clue";
}

TEST_F(FirstLevelTutorial, WithNoClueToShowThePlayerGetsTheCameraAtOnce) {
  // A room without clues: the list stays empty, there is nothing to point at.
  MainSceneSettings().levelPrefabs = {{testing::TestRoom("Empty", 240, 0, 3), false}};
  StartGame();
  auto f = Play(
      "wait 1.3\nexpect tutorial.step continue\nclick ContinueButton\nwait 1.0\n"
      "expect tutorial.step explore\nexpect tutorial.hand null\nexpect camera.controls true\n");
  EXPECT_TRUE(f.empty()) << Failures(f);
  EXPECT_FALSE(First().isAnimating);
  EXPECT_FALSE(InteractionDetection::tutorialFocus);
}

TEST_F(FirstLevelTutorial, AResumedFirstLevelPlaysWithoutIt) {
  store.SetString("CollectedClues_Level_1", "1");
  StartOn(1);
  auto f = Play("wait 1.5\nexpect tutorial.name null\nexpect camera.controls true\n");
  EXPECT_TRUE(f.empty()) << Failures(f);
  EXPECT_FALSE(First().enabled());
  EXPECT_FALSE(First().tutorialLayer->activeSelf()) << "none of its pieces show";
}

TEST_F(FirstLevelTutorial, ShortDurationsAreRaisedToTheirFloors) {
  struct Case {
    float position, focus;
    int framesToPanel;  // frames after Continue until the panel is at its place
  };
  const Case cases[] = {{0.0f, 0.0f, 1}, {0.8f, 0.01f, 22}};
  for (const Case& c : cases) {
    StartOn(1);
    Play("wait 1.3\n");
    First().positionDuration = c.position;
    First().focusMoveDuration = c.focus;
    const glm::vec2 target = First().targetInstrPos->anchoredPosition();
    Play("click ContinueButton\n");
    int frames = 0;
    while (First().instrPanel->anchoredPosition() != target && frames < 120) {
      engine->RunFrame();
      ++frames;
    }
    EXPECT_LE(frames, c.framesToPanel) << "position " << c.position;
    // The pan lasts at least 0.05 s: three frames.
    while (First().step() != OnBoarding::Step::Focus && frames < 240) {
      engine->RunFrame();
      ++frames;
    }
    int focusFrames = 0;
    while (First().step() == OnBoarding::Step::Focus && focusFrames < 240) {
      engine->RunFrame();
      ++focusFrames;
    }
    EXPECT_GE(focusFrames, 3) << "focus " << c.focus;
    EXPECT_EQ(First().step(), OnBoarding::Step::Point);
  }
}

TEST(TutorialEasing, CurvesMatchTheirFormulas) {
  struct Case {
    float t, cubic, back;
  };
  // EaseOutBack with the panel's overshoot of 1.2 first reaches 1 at t = 5/11.
  const Case cases[] = {{0.0f, 0.0f, 0.0f},
                        {1.0f, 1.0f, 1.0f},
                        {0.5f, 0.875f, 1.0f + 0.25f * (-1.1f + 1.2f)},
                        {5.0f / 11.0f, 1.0f - std::pow(6.0f / 11.0f, 3.0f), 1.0f},
                        {2.0f, 2.0f, 1.0f}};  // the cubic is not clamped
  for (const Case& c : cases) {
    EXPECT_NEAR(EaseOutCubic(c.t), c.cubic, 1e-5f) << c.t;
    EXPECT_NEAR(EaseOutBack(c.t, 1.2f), c.back, 1e-5f) << c.t;
  }
}

}  // namespace
}  // namespace kh
