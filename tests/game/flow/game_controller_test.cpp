// The game controller driven through the real scene: level choice, spawn, tutorials, home page,
// retry, next level, lives, bought time, analytics reports and the developer keys.
#include <set>

#include "game/home/homepage_manager.h"
#include "game/hud/loading_screen_view.h"
#include "game/interaction/camera_controller.h"
#include "game/onboarding/hint_onboarding.h"
#include "game/onboarding/interactable_object_onboarding.h"
#include "game/onboarding/on_boarding.h"
#include "platform/render/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"
#include "tests/game/flow/game_fixture.h"

namespace kh {
namespace {

using testing::GameFixture;
using testing::LogCapture;

// Most tests play the real main scene supplied by GameFixture. The level-choice tables use bare
// controllers in a separate scratch scene instead, so that no spawn or timer takes part.
class GameControllerTest : public GameFixture {
 protected:
  // A controller on its own, for the level-choice table.
  GameController& Chooser(std::vector<int> loop) {
    scratch.SetBuilder(0, [](Scene&) {});
    GameObject* obj = scratch.CreateObject("Game");
    obj->SetActive(false);  // no Start: only the choice is under test
    // The object is already inactive when the component is added, so nothing can start before the
    // level list and the loop are filled in.
    auto* game = obj->AddComponent<GameController>();
    game->levelPrefabs = testing::TestLevels(10);
    game->levelLoopIndices = std::move(loop);
    // The controller stays owned by scratch until TearDown. Each call adds another, so references
    // from earlier calls remain valid.
    return *game;
  }
  void TearDown() override {
    // The scratch controllers are destroyed before the base fixture takes down what the game runs
    // on.
    scratch.Clear();
    GameFixture::TearDown();
  }
  void PressPlayOnHomePage() {
    // A failed ASSERT returns from this helper only, and the calling test carries on.
    ASSERT_NE(HomepageManager::instance, nullptr);
    HomepageManager::instance->On_PlayButtonPress();
  }
  Scene scratch;
};

TEST_F(GameControllerTest, TemplateChoiceCoversTheListTheLoopAndBadNumbers) {
  // level counts from 1, while loop and allowed hold template indices counting from 0: level 10 of
  // ten templates is index 9. Past the list the loop decides, unless none of its entries names a
  // template, and then the whole list is open.
  struct Case {
    int level;
    std::vector<int> loop;
    std::set<int> allowed;
    bool logsError;
  };
  std::set<int> any;
  for (int i = 0; i < 10; ++i) any.insert(i);
  const std::vector<Case> cases = {
      {1, {3, 5}, {0}, false},      {10, {3, 5}, {9}, false}, {11, {3, 5}, {3, 5}, false},
      {250, {3, 5}, {3, 5}, false}, {0, {3, 5}, {0}, true},  // not a level number
      {-4, {3, 5}, {0}, true},      {11, {}, any, true},  // past the list with nothing to loop over
      {11, {42, -1}, any, true},                          // loop entries naming no template
      {11, {42, 7}, {7}, true},                           // the bad entry is skipped
  };
  for (const Case& c : cases) {
    GameController& game = Chooser(c.loop);
    // The choice past the list is random, so one draw proves little. The capture is new in each
    // round, so an expected error must be logged on every choice and not just on the first.
    for (int round = 0; round < 20; ++round) {
      LogCapture log;
      int index = game.ChooseTemplateIndex(c.level);
      EXPECT_TRUE(c.allowed.count(index)) << "level " << c.level << " gave " << index;
      EXPECT_EQ(log.Has(LogLevel::Error, ""), c.logsError) << "level " << c.level;
    }
  }
}

TEST_F(GameControllerTest, PastTheListTheRoomJustPlayedIsNotPickedAgain) {
  struct Case {
    std::vector<int> loop;
    int justPlayed;
    std::set<int> allowed;
  };
  // The room just played is dropped from the loop wherever it occurs, so {3, 3, 5} after 3 leaves
  // only 5. Index 9 is not in {3, 5}, so both stay open. In {4, 42} the 42 names no template,
  // which leaves 4 as the only room, and it is repeated.
  const std::vector<Case> cases = {
      {{3, 5}, 3, {5}},        {{3, 5}, 5, {3}},  {{3, 5}, 9, {3, 5}},
      {{3, 5, 7}, 5, {3, 7}},  {{3, 3, 5}, 3, {5}},
      {{4}, 4, {4}},  // the only room on offer is played again rather than nothing
      {{4, 42}, 4, {4}},
  };
  for (const Case& c : cases) {
    GameController& game = Chooser(c.loop);
    // A static value that outlives scene reloads, so each case sets it by hand.
    GameController::lastPlayedTemplate = c.justPlayed;
    for (int round = 0; round < 30; ++round) {
      // Runs through levels 11 to 40, all past the ten templates, so the rule cannot hold for just
      // one level number.
      int index = game.ChooseTemplateIndex(11 + round);
      EXPECT_TRUE(c.allowed.count(index))
          << "just played " << c.justPlayed << ", picked " << index;
    }
  }
  // Inside the list the level's own template is played, whatever came before.
  GameController& game = Chooser({3, 5});
  GameController::lastPlayedTemplate = 4;
  // Level 5 means index 4, the very room just played, and it is still chosen.
  EXPECT_EQ(game.ChooseTemplateIndex(5), 4);
}

TEST_F(GameControllerTest, LevelsPastTheListNeverRepeatTheRoomJustPlayed) {
  // Level 10 is the last template; every level after it is drawn from the loop list {3, 5}.
  store.SetInt("LEVEL_NUM", 10);
  StartGame();
  Seconds(1.1f);
  // Level 10 played index 9, which is not in the loop, so level 11 may get 3 or 5. From there on a
  // loop of two rooms has to alternate.
  EXPECT_EQ(GameController::lastPlayedTemplate, 9);
  int previous = Game().prefabIndex;
  for (int level = 11; level <= 18; ++level) {
    Game().LoadNextLevel();
    Seconds(1.1f);
    ASSERT_EQ(Game().currentLevelNumber, level);
    EXPECT_NE(Game().prefabIndex, previous) << "level " << level;
    EXPECT_TRUE(Game().prefabIndex == 3 || Game().prefabIndex == 5) << "level " << level;
    previous = Game().prefabIndex;
  }
}

TEST_F(GameControllerTest, LockLevelsAreKnownInsideTheListOnly) {
  GameController& game = Chooser({});
  // IsLockLevel takes a template index, not a level number. With ten templates -1 and 10 lie just
  // outside the list and must answer false without reading an entry.
  game.levelPrefabs[1].hasLevelUnlock = true;
  EXPECT_TRUE(game.IsLockLevel(1));
  EXPECT_FALSE(game.IsLockLevel(0));
  EXPECT_FALSE(game.IsLockLevel(-1));
  EXPECT_FALSE(game.IsLockLevel(10));
}

TEST_F(GameControllerTest, NoTemplatesAtAllPlacesNothingAndDoesNotCrash) {
  // Emptied before StartGame, because the scene is built from these settings.
  MainSceneSettings().levelPrefabs.clear();
  LogCapture log;
  StartGame();
  Seconds(1.5f);
  // -1 stands for no template chosen, and no level object is made.
  EXPECT_EQ(Game().prefabIndex, -1);
  EXPECT_FALSE(Game().currLevelObj);
  EXPECT_TRUE(log.Has(LogLevel::Error, "no template"));
}

TEST_F(GameControllerTest, StoredLevelZeroPlaysTheFirstTemplate) {
  store.SetInt("LEVEL_NUM", 0);
  StartGame();
  Seconds(1.1f);
  EXPECT_EQ(Game().currentLevelNumber, 1);
  EXPECT_EQ(Game().prefabIndex, 0);
  EXPECT_EQ(State(), GameState::Gameplay);
}

TEST_F(GameControllerTest, CustomLevelZeroPlaysTheFirstTemplate) {
  // A custom number below 1 is raised to level 1, just as a stored one is.
  MainSceneSettings().customLevelNum = 0;
  StartGame();
  Seconds(1.1f);
  EXPECT_EQ(Game().currentLevelNumber, 1);
  EXPECT_EQ(Game().prefabIndex, 0);
}

TEST_F(GameControllerTest, CustomLevelKeepsItsCluesUnderItsOwnNumber) {
  // Both levels have saved clues, with different contents, so using the stored level's key in
  // place of the custom level's would show.
  store.SetInt("LEVEL_NUM", 1);
  store.SetString("CollectedClues_Level_1", "0,1");
  store.SetString("CollectedClues_Level_4", "2");
  MainSceneSettings().customLevelNum = 4;
  GameController::isRestarting = true;
  StartGame();
  Frame();
  EXPECT_EQ(Game().currentLevelNumber, 4);
  EXPECT_TRUE(Game().hasSavedItemsForLevel);
  ASSERT_TRUE(Game().currentLevelData);
  EXPECT_EQ(Game().currentLevelData->saveKey, "CollectedClues_Level_4");
  EXPECT_EQ(store.GetInt("LEVEL_NUM"), 1) << "the stored level is not rewritten";
  // The retry deletes the clues of the level being played, 4, although the store still says level
  // 1.
  Game().On_RetryButtonClicked();
  EXPECT_FALSE(store.HasKey("CollectedClues_Level_4"));
  EXPECT_EQ(store.GetString("CollectedClues_Level_1"), "0,1") << "another level's progress is kept";
}

TEST_F(GameControllerTest, FirstLevelSpawnsAndPlaysAfterOneSecond) {
  StartGame();
  EXPECT_EQ(Time::targetFrameRate, 60);
  // No time has passed yet: the room, its 90 seconds, the five lives and the camera position are
  // all in place as soon as the scene is up. Only play itself waits.
  ASSERT_TRUE(Game().currLevelObj);
  EXPECT_EQ(Game().currLevelObj->name(), "Level1");
  EXPECT_EQ(Game().timer, 90);
  EXPECT_EQ(Game()._totalLives, 5);
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->transform().position(), glm::vec3(1.0f, 20.0f, 2.0f))
      << "camera at the level's start point";
  // 0.9 s and then 1.1 s in all bracket the one-second wait from both sides.
  Seconds(0.9f);
  EXPECT_EQ(State(), GameState::None);
  Seconds(0.2f);
  EXPECT_EQ(State(), GameState::Gameplay);
  auto* tutorial = scene().FindObjectOfType<OnBoarding>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(tutorial->enabled()) << "a fresh level 1 opens under its tutorial";
}

TEST_F(GameControllerTest, ResumedLevelsSkipTheirTutorials) {
  struct Case {
    int level;
    bool saved;
    bool firstOn, hintOn, objectOn;
  };
  // The hint tutorial is switched off at every start; it is offered later (after level 2's unlock
  // sequence), so none is on right after play starts.
  const std::vector<Case> cases = {
      {1, false, true, false, false},  {1, true, false, false, false},
      {3, false, false, false, true},  {3, true, false, false, false},
      {2, false, false, false, false},
  };
  for (const Case& c : cases) {
    // The old engine goes before the store is wiped and refilled, so each case begins like a new
    // launch.
    engine.reset();
    store.DeleteAll();
    // Clues stored under the level's key are what mark it as resumed.
    if (c.saved) store.SetString(SaveSystem::CollectedCluesKey(c.level), "0,2");
    store.SetInt("LEVEL_NUM", c.level);
    // Set anew for each case, as the spawn of any template but the first clears it.
    GameController::isRestarting = true;  // skip the home page of levels 2 and 3
    StartGame();
    Scene& s = scene();
    // A tutorial left on by anything before play must be switched off.
    s.FindObjectOfType<HintOnboarding>()->SetEnabled(true);
    Seconds(1.1f);
    ASSERT_EQ(State(), GameState::Gameplay) << c.level;
    EXPECT_EQ(Game().hasSavedItemsForLevel, c.saved);
    EXPECT_EQ(s.FindObjectOfType<OnBoarding>()->enabled(), c.firstOn) << "level " << c.level;
    EXPECT_EQ(s.FindObjectOfType<HintOnboarding>()->enabled(), c.hintOn)
        << "level " << c.level;
    // A fresh level 3 is the only case here that opens with this tutorial; with saved clues the
    // same level starts without it.
    EXPECT_EQ(s.FindObjectOfType<InteractableObjectOnboarding>()->enabled(), c.objectOn)
        << "level " << c.level;
  }
}

TEST_F(GameControllerTest, CameraControlsComeOnThreeTenthsOfASecondAfterPlayStarts) {
  struct Case {
    int level;
    bool saved;
    bool controlsAfter;  // a fresh level 1 hands them over through its tutorial instead
  };
  // A fresh level 2 waits for its unlock sequence; these test rooms have none, so the controls
  // come as on any other level rather than never.
  for (Case c :
       {Case{1, true, true}, Case{4, false, true}, Case{2, true, true}, Case{2, false, true}}) {
    engine.reset();
    store.DeleteAll();
    if (c.saved) store.SetString(SaveSystem::CollectedCluesKey(c.level), "1");
    store.SetInt("LEVEL_NUM", c.level);
    GameController::isRestarting = true;
    StartGame();
    auto* controller = Camera::main()->gameObject()->GetComponent<CameraController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->enabled()) << "off until play starts";
    // One second and one frame end on the frame in which play starts. The 0.25 s and 0.1 s that
    // follow therefore fall on either side of the 0.3 s delay.
    Seconds(1.0f);
    Frame();
    ASSERT_EQ(State(), GameState::Gameplay);
    Seconds(0.25f);
    EXPECT_FALSE(controller->enabled()) << "level " << c.level;
    Seconds(0.1f);
    EXPECT_EQ(controller->enabled(), c.controlsAfter) << "level " << c.level;
  }
}

TEST_F(GameControllerTest, PlayStartsInsideTheLoadedAnnouncement) {
  StartGame();
  std::vector<std::pair<GameState, GameState>> heard;
  // Added after StartGame, so it stands behind the game's own listener, which answers Loaded with
  // Gameplay. It therefore hears the nested change first, as the order in want shows.
  ListenerId id = MainController::GameStateChanged.Add([&](GameState n, GameState o) {
    heard.push_back({n, o});
  });
  Seconds(1.1f);
  // Removed before the check, because the static list outlives the test and the callback refers to
  // the local heard.
  MainController::GameStateChanged.Remove(id);
  std::vector<std::pair<GameState, GameState>> want = {{GameState::Gameplay, GameState::Loaded},
                                                       {GameState::Loaded, GameState::None}};
  EXPECT_EQ(heard, want);
}

TEST_F(GameControllerTest, LoadingCoverShowsOverTheNewLevelAndClears) {
  StartGame();
  ASSERT_TRUE(Game()._loadingScreenView);
  ASSERT_TRUE(Game()._loadingScreenView->bg);
  GameObject* cover = Game()._loadingScreenView->bg->gameObject();
  EXPECT_TRUE(cover->activeSelf());
  // Half a second is well before play starts at one second, so the cover has to clear by itself
  // and not through the change to Gameplay.
  Seconds(0.5f);
  EXPECT_FALSE(cover->activeSelf());
}

TEST_F(GameControllerTest, ASceneWithoutAHomePageStartsTheLevelAtOnce) {
  store.SetInt("LEVEL_NUM", 3);
  StartGame();
  // As if the scene had no page: the singleton made on demand has nothing to show.
  scene().DestroyImmediate(HomepageManager::instance->gameObject());
  Seconds(1.1f);
  // Not null again after the destruction, which shows that the game asked for the singleton while
  // starting the level.
  ASSERT_NE(HomepageManager::instance, nullptr);
  EXPECT_EQ(HomepageManager::instance->gameObject()->name(), "HomepageManager");
  EXPECT_EQ(State(), GameState::Gameplay) << "play is never stuck behind a missing page";
}

TEST_F(GameControllerTest, OtherTemplatesWaitForTheHomePage) {
  store.SetInt("LEVEL_NUM", 4);
  StartGame();
  // Well past the second after which level 1 plays, so it is the button and not the clock that
  // holds this level back.
  Seconds(1.5f);
  EXPECT_EQ(State(), GameState::None);
  ASSERT_TRUE(HomepageManager::instance && HomepageManager::instance->HOMEObject);
  EXPECT_TRUE(HomepageManager::instance->HOMEObject->activeSelf());
  // Holds the template index, so level 4 appears as 3.
  EXPECT_EQ(HomepageManager::instance->_currLevel, 3);
  PressPlayOnHomePage();
  PressPlayOnHomePage();  // a second press does not close the page twice
  EXPECT_EQ(State(), GameState::Gameplay);
  // The state changes at the press itself, while the page object takes a moment longer to go.
  Seconds(0.3f);
  EXPECT_FALSE(HomepageManager::instance->HOMEObject->activeSelf());
}

TEST_F(GameControllerTest, RetryReloadsTheSameLevelWithoutHomePageOrSavedClues) {
  store.SetInt("LEVEL_NUM", 4);
  store.SetString("CollectedClues_Level_4", "1,3");
  StartGame();
  Seconds(1.1f);
  PressPlayOnHomePage();
  ASSERT_EQ(State(), GameState::Gameplay);
  int loads = scene().loadCount();
  // The clues are deleted during this call, but the reload happens only in the next frame. In the
  // other order the new scene would still find them and treat the level as resumed.
  Game().On_RetryButtonClicked();
  EXPECT_FALSE(store.HasKey("CollectedClues_Level_4")) << "deleted before the reload";
  Frame();
  EXPECT_EQ(scene().loadCount(), loads + 1);
  EXPECT_EQ(State(), GameState::None);
  EXPECT_EQ(Game().currentLevelNumber, 4);
  EXPECT_FALSE(Game().hasSavedItemsForLevel);
  Seconds(1.1f);
  EXPECT_EQ(State(), GameState::Gameplay) << "no home page after a retry";
  EXPECT_FALSE(GameController::isRestarting)
      << "cleared by the spawn of a template other than the first";
}

TEST_F(GameControllerTest, NextLevelAdvancesOnceAfterTheClosingTransition) {
  StartLevel(1);
  Game().ShowWinPanel_Cheat();
  int loads = scene().loadCount();
  // Both presses come before any frame runs, so the second falls into the transition the first one
  // began. It must neither advance the level nor load again.
  Game().On_NextButtonClicked();
  Game().On_NextButtonClicked();
  Seconds(0.5f);
  EXPECT_EQ(scene().loadCount(), loads) << "the transition runs first";
  // One second in all. The load lies between the two checks, after the closing transition.
  Seconds(0.5f);
  EXPECT_EQ(scene().loadCount(), loads + 1);
  EXPECT_EQ(store.GetInt("LEVEL_NUM"), 2) << "two presses advance one level";
  EXPECT_EQ(Game().currentLevelNumber, 2);
}

TEST_F(GameControllerTest, WrongTapCountsLivesDownToAFail) {
  // A wrong tap takes a life, and the last one fails the level only during Gameplay: after a win
  // the count drops to 0 and the state stays. With no lives left the count stays at 0 instead of
  // going to -1, and no new fail is set off.
  struct Case {
    int lives;
    GameState before;
    int livesAfter;
    GameState after;
  };
  const std::vector<Case> cases = {
      {5, GameState::Gameplay, 4, GameState::Gameplay},
      {1, GameState::Gameplay, 0, GameState::Levelfail},
      {1, GameState::Levelwin, 0, GameState::Levelwin},
      {0, GameState::Gameplay, 0, GameState::Gameplay},
  };
  StartLevel(1);
  for (const Case& c : cases) {
    // All cases run in one level, so state, lives and counter are forced back before each. Writing
    // _totalLives does not redraw the counter, hence the separate call.
    MainController::instance->SetGameState(c.before);
    Game()._totalLives = c.lives;
    Hud().UpdateLivesCounterDisplay(c.lives);
    Game().WrongTap();
    EXPECT_EQ(Game()._totalLives, c.livesAfter) << c.lives;
    EXPECT_EQ(Hud().livesCounterText->text, std::to_string(c.livesAfter));
    EXPECT_EQ(State(), c.after) << c.lives;
  }
}

TEST_F(GameControllerTest, LivesAreBoughtWithExactlyTheirPrice) {
  store.SetInt("COINS", 100);
  StartLevel(1);
  // Starts from none, so the 3 checked below is exactly what one purchase adds.
  Game()._totalLives = 0;
  Game().ShowFailPanel_Cheat();
  Game().On_LivesAddButtonClicked();
  EXPECT_EQ(store.GetInt("COINS"), 0);
  EXPECT_EQ(Game()._totalLives, 3);
  EXPECT_EQ(Hud().coinNumText->text, "0");
  EXPECT_EQ(State(), GameState::Gameplay);
  // The purchase left 0 coins, so the same button must now be refused: lives stay at 3 and the
  // level stays failed.
  Game().ShowFailPanel_Cheat();
  Game().On_LivesAddButtonClicked();
  EXPECT_EQ(Game()._totalLives, 3) << "no coins left: nothing bought";
  EXPECT_EQ(State(), GameState::Levelfail);
}

TEST_F(GameControllerTest, TimeIsGrantedOnlyWhenTheCoinsWereSpent) {
  // One coin below the price of 100: no time, no charge and no return to play.
  store.SetInt("COINS", 99);
  StartLevel(1);
  Game().ShowFailPanel_Cheat();
  int seconds = Hud().totalSeconds;
  EXPECT_FALSE(Game().TimeAdded());
  EXPECT_EQ(Hud().totalSeconds, seconds);
  EXPECT_EQ(store.GetInt("COINS"), 99);
  EXPECT_EQ(State(), GameState::Levelfail);

  // Written straight to the store in mid-level. The purchase succeeds, so the balance is read when
  // it is needed and not kept from the start.
  store.SetInt("COINS", 100);
  EXPECT_TRUE(Game().TimeAdded());
  EXPECT_EQ(Hud().totalSeconds, seconds + 60);
  EXPECT_EQ(store.GetInt("COINS"), 0);
  EXPECT_EQ(State(), GameState::Gameplay);
}

TEST_F(GameControllerTest, FinishedLevelsAreReportedWithTheBalanceBeforeTheReward) {
  store.SetInt("COINS", 140);
  StartLevel(1);
  // Each cheat sends one report, so reports[0] is the fail and reports[1] the win.
  Game().ShowFailPanel_Cheat();
  Game().ShowWinPanel_Cheat();
  ASSERT_EQ(analytics.reports.size(), 2u);
  EXPECT_FALSE(analytics.reports[0].levelCompleted);
  EXPECT_TRUE(analytics.reports[1].levelCompleted);
  // The balance at the moment of winning. With the reward paid in first, the score would be more
  // than 140.
  EXPECT_EQ(analytics.reports[1].score, 140.0f);
  EXPECT_EQ(analytics.reports[1].levelNumber, 1);
}

TEST_F(GameControllerTest, AnalyticsInitialisationIsLogged) {
  StartGame();
  // Opened after the start, so that the message must come from the calls below.
  LogCapture log;
  analytics.Initialise(true);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Orvane initialized successfully!"));
  // The handler is called directly to reach the failure branch; false as its first argument means
  // it did not succeed.
  Game().OnOrvaneInitialized(false, true);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Orvane initialization failed"));
}

TEST_F(GameControllerTest, DeveloperKeysNeedTheirFlag) {
  StartLevel(1);
  int loads = scene().loadCount();
  Key('c');
  Key('f');
  Key('r');
  // A reload takes effect in the next frame, so without this step the load count could not show
  // that the r key was ignored.
  Frame();
  EXPECT_EQ(State(), GameState::Gameplay);
  EXPECT_EQ(scene().loadCount(), loads);

  GameController::devKeysEnabled = true;
  // The fail comes first and the win after it, so this also shows that the c key works from
  // Levelfail.
  Key('f');
  EXPECT_EQ(State(), GameState::Levelfail);
  Key('c');
  EXPECT_EQ(State(), GameState::Levelwin);
  Key('r');
  Frame();
  EXPECT_EQ(scene().loadCount(), loads + 1);
  EXPECT_TRUE(GameController::isRestarting);
}

TEST_F(GameControllerTest, DisposeUnusedHidesAnObjectThatStillExists) {
  StartLevel(1);
  GameObject* smoke = scene().CreateObject("Smoke");
  GameObject* gone = scene().CreateObject("Gone");
  Game().StartCoroutine(Game().DisposeUnused(smoke, 2.0f));
  Game().StartCoroutine(Game().DisposeUnused(gone, 2.0f));
  // Destroyed while its routine is still waiting. When the two seconds are up that routine has to
  // notice the object is gone before hiding it.
  scene().Destroy(gone);
  // 1.9 s and 2.1 s lie on either side of the two-second delay.
  Seconds(1.9f);
  EXPECT_TRUE(smoke->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(smoke->activeSelf());
}

TEST_F(GameControllerTest, ASecondRunContinuesFromTheStoredLevelAndCoins) {
  StartLevel(1);
  SaveSystem::instance->SaveCoins(160);
  Game().LoadNextLevel();
  // Dropping the engine stands for closing the game: no frame has run since LoadNextLevel, so the
  // new level number must already be stored. Level and coins in the second run can only come from
  // the store, which the fixture keeps.
  engine.reset();
  StartGame();
  EXPECT_EQ(Game().currentLevelNumber, 2);
  EXPECT_EQ(Hud().coinNumText->text, "160");
}

}  // namespace
}  // namespace kh
