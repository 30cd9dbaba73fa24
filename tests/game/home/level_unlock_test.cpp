// The unlock sequence of a level that opens a new room, in the game's own scene: its timeline,
// where it leaves the camera, that it is remembered only once it has run to its end, that a cut
// short sequence never leaves the camera controls off, and that the hint tutorial of level 2
// always follows it.
#include "content/level_template.h"
#include "game/home/home_report.h"
#include "game/home/homepage_manager.h"
#include "game/home/level_unlock_builder.h"
#include "game/home/level_unlock_system.h"
#include "game/interaction/camera_controller.h"
#include "game/onboarding/hint_onboarding.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "tests/game/flow/game_fixture.h"

namespace kh {
namespace {

constexpr glm::vec3 kRoomView{4.0f, 20.0f, -3.0f};

// Builds a sequence with an overlay, a lock, a caption, confetti and a camera spot.
// withNullOverlay adds a second overlay that is still an ordinary one here; the test that asks for
// it destroys its object later.
UnlockSequenceSpec TestUnlock(bool withNullOverlay = false) {
  UnlockSequenceSpec u;
  u.lockOverlays.push_back({{0, 2.8f, 0}, {8, 12}});
  if (withNullOverlay) u.lockOverlays.push_back({{0, 2.8f, 5}, {2, 2}});
  u.lockIconPosition = {0, 3, 0};
  u.unlockText = "NEW ROOM UNLOCKED!";
  u.unlockTextPosition = {0, 3, -1};
  u.confettiPosition = {0, 3, 0};
  u.cameraPos = kRoomView;
  return u;
}

// SetUp puts an unlock sequence on level 2; a test may replace it through SetUnlockOn before it
// enters the level through Play. The store outlives engine.reset(), so whatever one run remembered
// is still there for the next Play in the same test.
class LevelUnlockTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    SetUnlockOn(2);
  }

  // Wraps the stock test level. base.build has to run first, because the Level component fetched
  // after it must exist before the unlock system is added. Call this before Play, which starts the
  // game that builds the prefab. Level numbers start at 1 and the list at 0, so level 2 goes to
  // index 1.
  void SetUnlockOn(int levelNumber, UnlockSequenceSpec unlock = TestUnlock()) {
    auto base = testing::TestLevelPrefab("Level" + std::to_string(levelNumber));
    // base and unlock are copied because the build runs after this function has returned;
    // unlockSound is read through this, so the fixture must still exist then.
    Prefab prefab{base.name, [base, unlock, this](GameObject& root) {
                    base.build(root);
                    Level& level = *root.GetComponent<Level>();
                    AddLevelUnlockSystem(root, unlock, level, unlockSound);
                    level.GetLevelUnlockSystem()->hintTutorial =
                        root.scene().FindObjectOfType<HintOnboarding>(true);
                  }};
    MainSceneSettings().levelPrefabs[size_t(levelNumber - 1)] = LevelPrefab(prefab, true);
  }

  // Starts the level, presses Play on its home page and runs one frame of play.
  void Play(int levelNumber) {
    engine.reset();
    store.SetInt(SaveSystem::LEVEL_KEY, levelNumber);
    StartGame();
    Seconds(1.05f);
    ASSERT_TRUE(HomepageManager::instance->HOMEObject->activeSelf());
    HomepageManager::instance->On_PlayButtonPress();
    Frame();
    ASSERT_EQ(State(), GameState::Gameplay);
  }

  LevelUnlockSystem* Unlock() { return scene().FindObjectOfType<LevelUnlockSystem>(true); }
  CameraController& Controller() { return *scene().FindObjectOfType<CameraController>(true); }
  Camera& Cam() { return *Camera::main(); }
  HintOnboarding& Hint() { return *scene().FindObjectOfType<HintOnboarding>(true); }
  bool Shown(int level) { return store.GetInt("LEVEL_UNLOCK_SHOWN_" + std::to_string(level), 0) == 1; }
  std::string Stage() {
    auto s = UnlockReport(scene())["stage"];
    return s.is_null() ? "" : s.get<std::string>();
  }

  std::shared_ptr<AudioClip> unlockSound = testing::MakeClip("unlock", 1.0f);
};

TEST_F(LevelUnlockTest, RunsItsStepsInOrderAndEndsWhereTheCameraStarted) {
  Play(2);
  const glm::vec3 start = Cam().transform().position();
  struct Step {
    float at;  // seconds after play started
    const char* stage;
    bool controls;
  };
  // Each time is a sample taken inside a stage, not its border. The controls are back in handOver,
  // at 7.7 s, while the sequence still reports a stage; by 8.3 s none is left.
  const Step steps[] = {{1.0f, "waiting", false},   {3.8f, "flyIn", false},
                        {4.2f, "caption", false},   {4.5f, "lockOpening", false},
                        {5.0f, "overlaysFading", false}, {6.0f, "pause", false},
                        {7.2f, "flyBack", false},   {7.7f, "handOver", true},
                        {8.3f, "", true}};
  float now = 0.0f;
  for (const Step& s : steps) {
    Seconds(s.at - now);
    now = s.at;
    EXPECT_EQ(Stage(), s.stage) << "at " << s.at;
    EXPECT_EQ(Controller().enabled(), s.controls) << "at " << s.at;
    // The flag must still be unset in flyBack and set in handOver; *s.stage == 0 picks the last
    // row, whose stage is empty.
    EXPECT_EQ(Shown(2), std::string(s.stage) == "handOver" || *s.stage == 0) << "at " << s.at;
    // Comparing floats with == works because both sides come from the same literal. Changing 4.2f
    // in the table alone would silently drop the camera checks.
    if (s.at == 4.2f) {
      EXPECT_NEAR(Cam().transform().position().x, kRoomView.x, 1e-4f);
      EXPECT_NEAR(Cam().transform().position().z, kRoomView.z, 1e-4f);
    }
  }
  EXPECT_NEAR(glm::distance(Cam().transform().position(), start), 0.0f, 0.05f);
  EXPECT_FLOAT_EQ(Cam().orthographicSize, 10.0f);
  EXPECT_FLOAT_EQ(Controller().targetOrthoSize, 10.0f);
  EXPECT_FALSE(Unlock()->lockIcon->gameObject()->activeSelf());
  EXPECT_TRUE(Unlock()->unlockConfetti->activeSelf());
  EXPECT_FALSE(Unlock()->lockOverlays[0]->gameObject()->activeSelf());
  EXPECT_EQ(Unlock()->unlockText->color.a, 0.0f);
}

TEST_F(LevelUnlockTest, TheLockSwapsToItsOpenFace) {
  Play(2);
  SpriteRenderer* closed = Unlock()->lockIcon.get();
  // The open face is a child of the closed one, so the swap has to switch the two renderers.
  // Deactivating the closed lock's object would hide the open face too.
  auto* open = closed->gameObject()->transform().children()[0]->gameObject()->GetComponent<SpriteRenderer>();
  EXPECT_TRUE(closed->enabled());
  EXPECT_FALSE(open->enabled());
  Seconds(4.5f);
  EXPECT_FALSE(closed->enabled());
  EXPECT_TRUE(open->enabled());
}

TEST_F(LevelUnlockTest, AShownSequenceGivesTheControlsBackAtOnce) {
  store.SetInt("LEVEL_UNLOCK_SHOWN_2", 1);
  Play(2);
  EXPECT_TRUE(Controller().enabled());
  EXPECT_FALSE(Unlock()->gameObject()->activeSelf());
  EXPECT_TRUE(UnlockReport(scene())["stage"].is_null());
  EXPECT_FALSE(UnlockReport(scene())["running"]);
}

TEST_F(LevelUnlockTest, CutShortItIsNotRememberedAndNeverLeavesTheControlsOff) {
  // Left by a retry in the middle of the cinematic.
  Play(2);
  Seconds(5.0f);
  ASSERT_FALSE(Controller().enabled());
  Game().On_RetryButtonClicked();
  Seconds(1.2f);
  EXPECT_FALSE(Shown(2));
  ASSERT_EQ(State(), GameState::Gameplay) << "a retry skips the home page";
  EXPECT_EQ(Stage(), "waiting") << "the cinematic plays again from its start";
  Seconds(7.6f);
  EXPECT_TRUE(Controller().enabled());
  EXPECT_TRUE(Shown(2));

  // The game killed in the middle of it: the next start plays it again, to its end.
  store.DeleteKey("LEVEL_UNLOCK_SHOWN_2");
  Play(2);
  Seconds(4.0f);
  // Dropping the engine part-way through the sequence stands for the kill. Tearing the scene down
  // must not store the flag, or the next start would skip the cinematic.
  engine.reset();
  EXPECT_FALSE(Shown(2));
  Play(2);
  EXPECT_EQ(Stage(), "waiting");
  Seconds(7.6f);
  EXPECT_TRUE(Controller().enabled());
  EXPECT_TRUE(Shown(2));
}

TEST_F(LevelUnlockTest, PlayResumingDuringTheSequenceDoesNotStartASecondOne) {
  Play(2);
  const glm::vec3 start = Cam().transform().position();
  Seconds(3.8f);  // mid-flight to the room
  Game().ShowFailPanel_Cheat();
  Frame();
  MainController::instance->SetGameState(GameState::Gameplay);  // as bought time does
  // 3.8 s, one frame and 4.7 s make about 8.5 s, just past the end of the first run. A second run
  // started on resuming would be only 4.7 s in and would still report a stage.
  Seconds(4.7f);
  EXPECT_TRUE(Controller().enabled());
  EXPECT_TRUE(Shown(2));
  EXPECT_NEAR(glm::distance(Cam().transform().position(), start), 0.0f, 0.05f)
      << "a second run would have taken the mid-flight spot for its start";
  EXPECT_EQ(Stage(), "");
}

TEST_F(LevelUnlockTest, TheHintTutorialFollowsUnlessItIsDone) {
  struct Case {
    int level;
    bool savedClues, tutorialDone, hintEnabled;
  };
  const Case cases[] = {
      {2, false, false, true},
      // Clues found before the game was closed mid-cinematic: the tutorial is still offered.
      {2, true, false, true},
      {2, false, true, false},
      // A player who has not done it yet is offered it after any unlock, not on level 2 alone.
      {3, false, false, true},
      {3, false, true, false},
  };
  for (const Case& c : cases) {
    SetUnlockOn(c.level);
    // The cases share one store, so marks left by an earlier case are wiped. Otherwise the second
    // level 2 case would find the unlock already shown and skip it.
    store.DeleteKey("LEVEL_UNLOCK_SHOWN_" + std::to_string(c.level));
    store.DeleteKey("CollectedClues_Level_" + std::to_string(c.level));
    if (c.savedClues) store.SetString("CollectedClues_Level_" + std::to_string(c.level), "0");
    store.SetInt("HINT_TUTORIAL_DONE", c.tutorialDone ? 1 : 0);
    Play(c.level);
    Seconds(7.6f);
    EXPECT_FALSE(Hint().enabled()) << "level " << c.level << ": not before its 0.6 s";
    Seconds(0.7f);
    EXPECT_EQ(Hint().enabled(), c.hintEnabled) << "level " << c.level << " saved " << c.savedClues
                                               << " done " << c.tutorialDone;
  }
}

TEST_F(LevelUnlockTest, AnUnlockShownBeforeStillOffersAnUnfinishedHintTutorial) {
  store.SetInt("LEVEL_UNLOCK_SHOWN_2", 1);
  Play(2);
  // No sequence plays, so the tutorial must be on after the single frame that Play runs, without
  // the delay that follows a played one.
  EXPECT_TRUE(Hint().enabled());
}

TEST_F(LevelUnlockTest, WithTheSoundOffTheConfettiIsSilent) {
  store.SetInt(SaveSystem::SOUND_KEY, 0);
  Play(2);
  Seconds(5.0f);
  ASSERT_TRUE(Unlock()->unlockConfetti->activeSelf());
  // Silence means a disabled AudioSource on a confetti object that stays active, so the effect is
  // still seen and only its sound goes.
  EXPECT_FALSE(Unlock()->unlockConfetti->GetComponent<AudioSource>()->enabled());
  store.SetInt(SaveSystem::SOUND_KEY, 1);
  store.DeleteKey("LEVEL_UNLOCK_SHOWN_2");
  Play(2);
  Seconds(5.0f);
  EXPECT_TRUE(Unlock()->unlockConfetti->GetComponent<AudioSource>()->enabled());
}

TEST_F(LevelUnlockTest, AMissingOverlayIsSkipped) {
  SetUnlockOn(2, TestUnlock(true));
  Play(2);
  // Destroyed after Play but well before the overlays fade, so the sequence meets a list entry
  // whose object is gone. The 8.5 s that follow cover a full run, so the steps after the fading
  // must have run as well.
  scene().DestroyImmediate(Unlock()->lockOverlays[1]->gameObject());
  Seconds(8.5f);
  EXPECT_TRUE(Shown(2));
  EXPECT_TRUE(Controller().enabled());
}

TEST_F(LevelUnlockTest, WithoutACameraMarkerTheCameraStaysAndTheControlsComeBack) {
  UnlockSequenceSpec unlock = TestUnlock();
  unlock.cameraPos.reset();
  SetUnlockOn(2, unlock);
  Play(2);
  const glm::vec3 start = Cam().transform().position();
  // With a camera spot the flight is under way at 3.8 s, so an exact match with the start at 4.0 s
  // shows that no move began. By 8.0 s the controls must be back, as in a full run.
  Seconds(4.0f);
  EXPECT_EQ(Cam().transform().position(), start);
  Seconds(4.0f);
  EXPECT_TRUE(Controller().enabled());
  EXPECT_TRUE(Shown(2));
}

}  // namespace
}  // namespace kh
