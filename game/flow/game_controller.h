// Runs one level from scene load to the player's next decision: chooses the level number and the
// level template, places it, prepares the HUD, the lives and the camera, then goes straight to
// play or hands over to the home page. On Loaded it switches on the level's tutorial and starts
// play. It answers the win and fail panels' buttons (next level, retry, lives, time), reports each
// finished level to the publisher's analytics and offers developer keys R, C and F.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/clues/level_prefab.h"
#include "game/core/game_flow.h"
#include "game/core/game_state.h"
#include "game/home/home_rooms.h"
#include "game/interaction/wrong_tap_guard.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/services/analytics.h"

namespace kh {

class Camera;
class GameObject;
class Level;
class LoadingScreenView;

class GameController : public Component, public GameFlow, public HomeRooms {
 public:
  static inline GameController* instance = nullptr;
  // Set by Retry: the next spawn skips the home page. Lives across reloads.
  static inline bool isRestarting = false;
  // The keyboard keys R, C and F act only when this is set (the command line's --dev-keys): on a
  // desktop a player's stray R would otherwise throw away the level's progress.
  static inline bool devKeysEnabled = false;
  // Set by the pause panel's home entry: the next spawn shows the home page, whatever the level.
  static inline bool showHomeOnLoad = false;
  // The template the last placed level was built from, -1 before the first. Lives across
  // reloads, so a level past the list never repeats the room just played.
  static inline int lastPlayedTemplate = -1;

  static constexpr int kStartLives = 5;
  static constexpr int kBoughtLives = 3;
  static constexpr int kBoughtSeconds = 60;

  std::vector<LevelPrefab> levelPrefabs;  // level n plays template n - 1 while n is in the list
  std::vector<int> levelLoopIndices;      // templates picked at random past the end of the list
  int coinReward = 20;
  int livesAdditionCost = 100;
  int timeAdditionCost = 100;
  bool dontSaveClueCollected = false;  // set to false at start: found clues are always saved
  int timer = 0;
  Handle<GameObject> currLevelObj;
  int currentLevelNumber = 0;
  int customLevelNum =
      -1;  // when not negative, this level number is played instead of the saved one
  Handle<Level> currentLevelData;
  Handle<LoadingScreenView> _loadingScreenView;
  Handle<Camera> mainCam;
  int prefabIndex = 0;
  bool hasSavedItemsForLevel = false;
  Analytics::InitCallback isOrvaneInitialised;
  int _totalLives = 0;

  int CurrentLevelNumber() const override { return currentLevelNumber; }
  int CoinReward() const override { return coinReward; }
  int TimeAdditionCost() const override { return timeAdditionCost; }
  bool DontSaveClueCollected() const override { return dontSaveClueCollected; }
  void DisposeLater(Handle<GameObject> obj, float seconds) override;

  void PrepareNewLevel();
  Routine SpawnNewLevel();
  void InitializeOnBoarding();
  Routine ActivateControls();
  // Switches the hint tutorial on once the level's unlock sequence is over, while it is not done.
  Routine OfferHintTutorial();
  static constexpr float kHintTutorialDelay = 0.6f;  // seconds after the unlock sequence
  // Whether the template at this index carries a level unlock sequence; false outside the list.
  bool IsLockLevel(int currLevel) const override;
  // The room of a level number: n - 1 inside the list; past it the loop list's pick, made once
  // per level number for the run, so the home page's card and the level placed agree (and a
  // retry keeps the room its saved clues belong to).
  Room RoomForLevel(int levelNumber) override;
  int TemplateIndexForLevel(int levelNumber);
  // Forgets the picks of levels past the list (a test starting over).
  static void ForgetLoopPicks();
  void WrongTap();
  void On_LivesAddButtonClicked();
  // Buys 60 seconds for timeAdditionCost coins and resumes play; returns whether it was bought.
  // Nothing is granted when the coins could not be spent.
  bool TimeAdded() override;
  int LivesLeft() const override { return _totalLives; }
  int LivesAdditionCost() const override { return livesAdditionCost; }
  bool LivesAdded() override;
  void On_RetryButtonClicked() override;
  // Leaves the level for the home page (its found clues stay saved): a reload that opens it.
  void On_HomeButtonClicked();
  // Puts the start view in the open part of the screen, around the clues the player reads first.
  void FrameStartView();
  void On_NextButtonClicked() override;
  void LoadNextLevel() override;
  void ShowWinPanel_Cheat();
  void ShowFailPanel_Cheat();
  // Waits dur seconds, then deactivates obj if it still exists.
  Routine DisposeUnused(Handle<GameObject> obj, float dur);
  void OnOrvaneInitialized(bool success, bool isGDPR);

  // The template index for a level number: n - 1 inside the list, a random entry of the loop
  // list past its end, other than the room just played whenever the list offers another.
  // Invalid numbers and loop lists fall back to a valid template with an error logged; -1 only
  // when there is no template at all.
  int ChooseTemplateIndex(int levelNumber) const;
  // The same, leaving out `justPlayed` (a template index) when the loop list offers another.
  int ChooseTemplateIndex(int levelNumber, int justPlayed) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

 private:
  void GameManager_GameStateChanged(GameState newState, GameState oldState);
  void SendAnalyticsReport(bool completed);
  void SetState(GameState state);
  static std::map<int, int>& LoopPicks();
  ListenerId stateListener_ = 0;
  ListenerId wrongTapListener_ = 0;
  WrongTapGuard wrongTapGuard_;
  int analyticsCallbackId_ = 0;
  bool nextLevelRequested_ = false;
  bool retryRequested_ = false;
  bool levelLoaded_ = false;
};

}  // namespace kh
