// The opening tutorial of level 3 in the game scene: its timeline, the spotlight placed on the
// taught object, the taps it refuses, and the camera always handed back.
#include "game/clues/clue_element.h"
#include "game/interaction/camera_controller.h"
#include "game/interaction/interaction_detection.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/ui/graphic.h"
#include "tests/game/onboarding/tutorial_fixture.h"

namespace kh {
namespace {

// Plays level 3 from its start with scripted waits and taps, and checks the tutorial's step, the
// camera, the spotlight and the shared tap focus along the way. The steps run wait, flight,
// spotlight, tap and closing, and the script's times are cumulative, so changing one duration
// shifts each later expectation. ToTheTap brings a test to the point where the tutorial waits for
// the player; the tests that need another beginning or another room start the level themselves.
// The remaining cases cover the ways the sequence ends early or never begins.
class OpeningTutorial : public testing::TutorialFixture {
 protected:
  void SetUp() override {
    TutorialFixture::SetUp();
    // Written after the base SetUp and before any level starts. The hint tutorial is offered on
    // later levels until this is set, and would otherwise compete with the one under test.
    store.SetInt("HINT_TUTORIAL_DONE", 1);  // level 2 taught the hint already
  }
  InteractiveObject& Lid() {
    // Looked up afresh on each call, and usable once a level that names a target has been built.
    return *scene().FindObjectOfType<Level>()->interactiveOnboardingTarget->GetComponent<InteractiveObject>();
  }
  Image& Spotlight() { return *Opening().spotlightOverlay; }
  // Runs the level from its start until the tutorial waits for the tap (Loaded at 1 s).
  void ToTheTap() {
    StartOn(3);
    // The checks fall at 1.4 s (wait), 4.7 s (flight), 5.7 s (spotlight) and 6.25 s (tap). The
    // wait lasts about 3.5 s from loading and the flight about 1 s, so each check lies clear of a
    // step's edge.
    auto f = Play("wait 1.4\nexpect tutorial.name interactive\nexpect tutorial.step wait\n"
                  "expect camera.controls true\nwait 3.3\nexpect tutorial.step flight\n"
                  "expect camera.controls false\nwait 1.0\nexpect tutorial.step spotlight\nwait 0.55\n"
                  "expect tutorial.step tap\n");
    ASSERT_TRUE(f.empty()) << Failures(f);
  }
};

TEST_F(OpeningTutorial, FliesToTheLevelsObjectAndPutsTheHoleOnIt) {
  StartOn(3);
  Play("wait 1.05\n");
  ASSERT_EQ(Opening().step(), InteractableObjectOnboarding::Step::Wait);
  // Read during the wait, before the flight starts to change it.
  const float startSize = Camera::main()->orthographicSize;
  Play("wait 3.5\nwait 0.5\n");
  // Half-way through the flight the size is half-way between the start and 6 (smooth step).
  EXPECT_EQ(Opening().step(), InteractableObjectOnboarding::Step::Flight);
  // A smooth step is at one half at half time: a start of 5.35, for example, gives 5.675. The
  // tolerance allows for the flight starting a few frames off.
  EXPECT_NEAR(Camera::main()->orthographicSize, (startSize + 6.0f) * 0.5f, 0.15f);
  Play("wait 0.55\n");
  EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 6.0f);
  EXPECT_TRUE(Spotlight().gameObject()->activeInHierarchy());
  EXPECT_EQ(Opening().ChooseTarget(), &Lid()) << "the level names its object";
  // The hole is placed once the dim has faded in, on the object's own position.
  const glm::vec4 before(9.0f, 9.0f, 0.0f, 0.0f);
  // A marker far outside the 0 to 1 range of the screen, written while the dim is still fading in.
  // If it has changed afterwards, the hole was placed after this moment and not before.
  Opening().spotlightMaterial->SetVector("_Center", before);
  Play("wait 0.5\n");
  EXPECT_EQ(Opening().step(), InteractableObjectOnboarding::Step::Tap);
  const glm::vec4 centre = Opening().spotlightMaterial->GetVector("_Center");
  EXPECT_NE(before, centre);
  EXPECT_EQ(Opening().spotlightOverlay->material, Opening().spotlightMaterial) << "its own copy";
  const glm::vec3 s = Camera::main()->WorldToScreenPoint(Lid().transform().position());
  // The shader's centre is a fraction of the 720 by 1280 screen, so the pixel position is divided
  // by each side.
  EXPECT_NEAR(centre.x, s.x / 720.0f, 0.01f);
  EXPECT_NEAR(centre.y, s.y / 1280.0f, 0.01f);
  EXPECT_FLOAT_EQ(Opening().spotlightMaterial->GetFloat("_Radius"), 180.0f);
  EXPECT_GT(Spotlight().color.a, 0.5f) << "the dim is plainly visible";
  EXPECT_NE(Opening().spotlightMaterial, nullptr);
  EXPECT_NE(Spotlight().material, nullptr);
  auto hand = Report()["tutorial"]["hand"];
  ASSERT_TRUE(hand.is_object());
  // The middle of the screen: the flight has centred the object, and the hand points at it there.
  EXPECT_NEAR(hand["x"].get<float>(), 360.0f, 1.0f);
  EXPECT_NEAR(hand["y"].get<float>(), 640.0f, 1.0f);
}

TEST_F(OpeningTutorial, OnlyTheTaughtObjectAnswersAndItsTapGivesTheCameraBack) {
  ToTheTap();
  // A clue in view is not found, and nothing counts as a wrong tap.
  auto f = Play("tap-object Thing0\nwait 0.3\nexpect wrongTaps 0\nexpect clueCounter 0/7\n"
                "expect clues.Thing0.found false\n"
                "expect tutorial.step tap\n");
  ASSERT_TRUE(f.empty()) << Failures(f);
  // The refused clue tap must not have reached the lid either, or the next tap would not be its
  // first.
  EXPECT_FALSE(Lid().isOpen);
  f = Play("tap-object ChestLid\nframes 1\nexpect tutorial.step closing\nwait 0.9\n"
           "expect tutorial.name null\nexpect camera.controls true\n");
  ASSERT_TRUE(f.empty()) << Failures(f);
  EXPECT_TRUE(Lid().isOpen) << "the tap opens it, even where the clue inside is nearer";
  EXPECT_FALSE(Spotlight().gameObject()->activeInHierarchy());
  EXPECT_FALSE(Opening().pointingHand->gameObject()->activeInHierarchy());
  // The focus is static, so one left behind would keep refusing taps in the rest of the room.
  EXPECT_FALSE(InteractionDetection::tutorialFocus);
  // Taps act everywhere again: the bare floor is a wrong tap once more.
  f = Play("wait 0.5\ntap 100 300\nwait 0.3\nexpect wrongTaps 1\n");
  EXPECT_TRUE(f.empty()) << Failures(f);
}

TEST_F(OpeningTutorial, APlayerWhoTapsElsewhereThreeTimesGetsTheRoomBack) {
  ToTheTap();
  // Two taps elsewhere leave the step as it is and the third ends it. None of them counts as
  // wrong, though the first point is bare floor that costs a wrong tap once the tutorial is over.
  auto f = Play("tap 100 300\ntap 600 300\nwait 0.1\nexpect tutorial.step tap\ntap 100 800\nframes 2\n"
                "expect tutorial.step closing\nwait 1\nexpect camera.controls true\nexpect wrongTaps 0\n");
  EXPECT_TRUE(f.empty()) << Failures(f);
  EXPECT_FALSE(Lid().isOpen);
  EXPECT_FALSE(Spotlight().gameObject()->activeInHierarchy());
}

TEST_F(OpeningTutorial, LeavingTheLevelMidSequenceLeavesNoDimAndNoLockedCamera) {
  ToTheTap();
  // Disabling the component stands for leaving the level. The overlay, hand and focus are checked
  // before another frame runs, so the cleanup cannot wait for one.
  Opening().SetEnabled(false);
  EXPECT_FALSE(Spotlight().gameObject()->activeInHierarchy());
  EXPECT_FALSE(Opening().pointingHand->gameObject()->activeInHierarchy());
  EXPECT_FALSE(InteractionDetection::tutorialFocus);
  auto f = Play("frames 1\nexpect camera.controls true\nexpect tutorial.name null\n");
  EXPECT_TRUE(f.empty()) << Failures(f);
}

TEST_F(OpeningTutorial, ARoomWithoutOpenablesEndsAfterTheWaitTouchingNothing) {
  // All three rooms are replaced because the level number picks its room by position, with level 3
  // at index 2.
  MainSceneSettings().levelPrefabs = {{testing::TutorialRoom("Room1", 6, false), false},
                                      {testing::TutorialRoom("Room2", 6, false), false},
                                      {testing::TutorialRoom("Room3", 6, false), false}};
  store.SetInt("LEVEL_NUM", 3);
  GameController::isRestarting = true;
  StartGame();
  // At 4.8 s a flight would already be under way; the unchanged size of 5.35 shows that the camera
  // was never moved.
  auto f = Play("wait 1.2\nexpect tutorial.step wait\nwait 3.6\nexpect tutorial.name null\n"
                "expect camera.controls true\nexpect camera.orthoSize 5.35\n");
  EXPECT_TRUE(f.empty()) << Failures(f);
}

TEST_F(OpeningTutorial, AnObjectAlreadyOpenedIsNotTaughtAgain) {
  StartOn(3);
  // The tap comes at 1.5 s, during the wait, when the player still has the camera and taps act
  // normally. At 5 s, where the flight would be half done, no tutorial is running.
  auto f = Play("wait 1.5\ntap-object ChestLid\nwait 3.5\nexpect tutorial.name null\nexpect camera.controls true\n");
  EXPECT_TRUE(f.empty()) << Failures(f);
  EXPECT_TRUE(Lid().isOpen);
}

TEST_F(OpeningTutorial, AResumedThirdLevelPlaysWithoutIt) {
  // A saved find makes the level a resumed one, so it has to be stored before the level starts.
  store.SetString("CollectedClues_Level_3", "0");
  StartOn(3);
  auto f = Play("wait 6\nexpect tutorial.name null\nexpect camera.controls true\n");
  EXPECT_TRUE(f.empty()) << Failures(f);
  EXPECT_FALSE(Opening().enabled());
}

}  // namespace
}  // namespace kh
