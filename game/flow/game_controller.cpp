#include "game/flow/game_controller.h"

#include <algorithm>
#include <cstdlib>

#include "game/clues/level.h"
#include "game/feedback/sounds_controller.h"
#include "game/interaction/camera_controls.h"
#include "game/core/main_controller.h"
#include "game/core/save_system.h"
#include "game/home/homepage_manager.h"
#include "game/clues/clue_element.h"
#include "game/hud/hud_layout_controller.h"
#include "game/hud/loading_screen_view.h"
#include "game/interaction/camera_controller.h"
#include "game/interaction/interaction_detection.h"
#include "platform/physics/physics.h"
#include "game/hud/ui_controller.h"
#include "game/onboarding/hint_onboarding.h"
#include "game/onboarding/interactable_object_onboarding.h"
#include "game/onboarding/on_boarding.h"
#include "game/onboarding/sequence_highlighter.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/store/key_value_store.h"

namespace kh {

void GameController::Awake() {
  instance = this;
  GameFlow::instance = this;
  HomeRooms::current = this;
}

void GameController::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (GameFlow::instance == this) GameFlow::instance = nullptr;
  if (HomeRooms::current == this) HomeRooms::current = nullptr;
}

void GameController::OnEnable() {
  stateListener_ = MainController::Subscribe(
      *this, [this](GameState n, GameState o) { GameManager_GameStateChanged(n, o); });
  std::weak_ptr<bool> alive = lifeToken();
  isOrvaneInitialised = [this, alive](bool success, bool isGDPR) {
    auto token = alive.lock();
    if (token && *token) OnOrvaneInitialized(success, isGDPR);
  };
  analyticsCallbackId_ = Analytics::Current().RegisterInitCallback(isOrvaneInitialised);
  // Single wrong taps are free; a burst of them is spam and costs a life.
  wrongTapListener_ = InteractionDetection::OnWrongTap.Add([this] {
    if (MainController::CurrentState() != GameState::Gameplay) return;
    if (!wrongTapGuard_.Record(Time::time)) return;
    WrongTap();
    if (UIController::instance)
      UIController::instance->ShowNotice("Random taps cost a life");
  });
}

void GameController::OnDisable() {
  MainController::Unsubscribe(stateListener_);
  InteractionDetection::OnWrongTap.Remove(wrongTapListener_);
  wrongTapListener_ = 0;
  if (analyticsCallbackId_ != 0) Analytics::Current().UnregisterInitCallback(analyticsCallbackId_);
  analyticsCallbackId_ = 0;
}

void GameController::Start() {
  Time::targetFrameRate = 60;
  dontSaveClueCollected = false;
  mainCam = Camera::main();
  PrepareNewLevel();
}

void GameController::SetState(GameState state) {
  if (MainController::instance) MainController::instance->SetGameState(state);
}

// ---- Choosing and placing the level ----

int GameController::ChooseTemplateIndex(int levelNumber) const {
  return ChooseTemplateIndex(levelNumber, lastPlayedTemplate);
}

int GameController::ChooseTemplateIndex(int levelNumber, int justPlayed) const {
  const int count = int(levelPrefabs.size());
  if (count == 0) {
    Log::Error("No level templates to play level {0}", levelNumber);
    return -1;
  }
  if (levelNumber < 1) {
    Log::Error("Level number {0} is not a level (numbers start at 1); playing the first template",
               levelNumber);
    return 0;
  }
  if (levelNumber <= count) return levelNumber - 1;

  std::vector<int> valid;
  for (int index : levelLoopIndices) {
    if (index >= 0 && index < count)
      valid.push_back(index);
    else
      Log::Error("Loop list entry {0} names no level template (there are {1}); skipped", index,
                 count);
  }
  if (valid.empty()) {
    Log::Error(
        "Level {0} is past the {1} templates and the loop list has no valid entry; "
        "playing a random template",
        levelNumber, count);
    return Random::Range(0, count);
  }
  // The room just played is left out while another is on offer: two levels in a row in the
  // same room read as a replay, not a new level.
  std::vector<int> fresh;
  for (int index : valid)
    if (index != justPlayed) fresh.push_back(index);
  const std::vector<int>& pool = fresh.empty() ? valid : fresh;
  return pool[size_t(Random::Range(0, int(pool.size())))];
}

std::map<int, int>& GameController::LoopPicks() {
  static std::map<int, int> picks;
  return picks;
}

void GameController::ForgetLoopPicks() { LoopPicks().clear(); }

int GameController::TemplateIndexForLevel(int levelNumber) {
  const int count = int(levelPrefabs.size());
  if (levelNumber < 1 || levelNumber <= count) return ChooseTemplateIndex(levelNumber);
  auto& picks = LoopPicks();
  if (auto it = picks.find(levelNumber); it != picks.end() && it->second >= 0 && it->second < count)
    return it->second;
  // The room of the level before: its template inside the list, else its own pick, else the
  // room placed last.
  int previous = lastPlayedTemplate;
  if (levelNumber - 1 <= count)
    previous = levelNumber - 2;
  else if (auto it = picks.find(levelNumber - 1); it != picks.end())
    previous = it->second;
  const int index = ChooseTemplateIndex(levelNumber, previous);
  picks[levelNumber] = index;
  return index;
}

HomeRooms::Room GameController::RoomForLevel(int levelNumber) {
  Room room;
  room.templateIndex =
      levelNumber == currentLevelNumber ? prefabIndex : TemplateIndexForLevel(levelNumber);
  if (room.templateIndex < 0 || room.templateIndex >= int(levelPrefabs.size())) {
    room.templateIndex = -1;
    return room;
  }
  const LevelPrefab& p = levelPrefabs[size_t(room.templateIndex)];
  room.title = p.displayName.empty() ? p.prefab.name : p.displayName;
  room.prefab = &p.prefab;
  return room;
}

void GameController::PrepareNewLevel() {
  int level = customLevelNum >= 0 ? customLevelNum
                                  : (SaveSystem::instance ? SaveSystem::instance->currentLevel : 1);
  if (level < 1) {
    Log::Error("Level number {0} is not a level (numbers start at 1); playing level 1", level);
    level = 1;
  }
  currentLevelNumber = level;
  // The level's own keys are built from the save system's number: with a custom level they must
  // name the level in play, or its found clues would be saved under (and restored from) another's.
  if (SaveSystem::instance) SaveSystem::instance->SetCurrentLevel(level);
  hasSavedItemsForLevel = !PlayerPrefs::GetString(SaveSystem::CollectedCluesKey(level), "").empty();
  prefabIndex = TemplateIndexForLevel(level);
  lastPlayedTemplate = prefabIndex;
  StartCoroutine(SpawnNewLevel());
}

Routine GameController::SpawnNewLevel() {
  if (mainCam) mainCam->SetEnabled(false);
  if (_loadingScreenView && _loadingScreenView->gameObject()->activeInHierarchy())
    _loadingScreenView->LoadScreen();

  if (prefabIndex < 0 || prefabIndex >= int(levelPrefabs.size()) ||
      !levelPrefabs[size_t(prefabIndex)].prefab) {
    Log::Error("Level {0} has no template to place", currentLevelNumber);
    if (mainCam) mainCam->SetEnabled(true);
    co_return;
  }
  GameObject* placed = scene().Instantiate(levelPrefabs[size_t(prefabIndex)].prefab, nullptr);
  currLevelObj = placed;
  Level* level = placed ? placed->GetComponentInChildren<Level>(true) : nullptr;
  currentLevelData = level;
  if (!level) Log::Error("Level template {0} has no Level component", prefabIndex);

  if (level && !level->highlighterClues.empty())
    level->gameObject()->AddComponent<SequenceHighlighter>()->clueElements = level->highlighterClues;

  if (level) timer = level->timer;
  if (UIController::instance) UIController::instance->InitializeLevelUi(currentLevelNumber, timer);

  _totalLives = kStartLives;
  if (UIController::instance) UIController::instance->UpdateLivesCounterDisplay(kStartLives);

  if (mainCam) {
    if (level && level->cameraPos) mainCam->transform().SetPosition(level->cameraPos->position());
    if (level && mainCam->orthographic) mainCam->orthographicSize = level->cameraSize;
    if (level) mainCam->pitch = level->cameraPitch;
    mainCam->SetEnabled(true);
    FrameStartView();
  }

  co_await WaitForSeconds{1.0f};

  if (showHomeOnLoad) {
    showHomeOnLoad = false;
    isRestarting = false;
    if (HomepageManager* home = HomepageManager::Instance()) {
      home->InitializeHomePage(currentLevelNumber);
      co_return;
    }
  }
  if (prefabIndex != 0) {
    if (!isRestarting) {
      if (HomepageManager* home = HomepageManager::Instance()) {
        home->InitializeHomePage(currentLevelNumber);
        co_return;
      }
    } else {
      isRestarting = false;
    }
  }
  // Only a level not yet under way is loaded: a developer key may have won or failed it already.
  if (MainController::CurrentState() != GameState::None) co_return;
  SetState(GameState::Loaded);
}

// ---- Starting play ----

void GameController::InitializeOnBoarding() {
  const bool fresh = !hasSavedItemsForLevel;
  const int level = currentLevelNumber;
  Scene& s = scene();
  bool controlsTaken = false;

  // Level 1 played fresh: its tutorial hands the camera controls over itself.
  if (auto* first = s.FindObjectOfType<OnBoarding>()) {
    const bool run = level == 1 && fresh;
    first->SetEnabled(run);
    controlsTaken = run;
  }
  // Level 3 played fresh: the opening tutorial takes the camera a few seconds in and gives it
  // back; until then the player has it as on any level.
  if (auto* opening = s.FindObjectOfType<InteractableObjectOnboarding>())
    opening->SetEnabled(level == 3 && fresh);

  // The hint tutorial waits for its moment (after level 2's unlock sequence); it is offered on
  // every later level start too until it is done, or the hint button would stay locked for good.
  if (auto* hint = s.FindObjectOfType<HintOnboarding>()) {
    hint->SetEnabled(false);
    const bool done = SaveSystem::instance && SaveSystem::instance->IsHintTutorialDone();
    if (level >= 2 && !done) StartCoroutine(OfferHintTutorial());
  }
  // Level 2 played fresh with its unlock sequence: the sequence hands the controls over.
  if (level == 2 && fresh && currentLevelData && currentLevelData->GetLevelUnlockSystem())
    controlsTaken = true;
  if (!controlsTaken) StartCoroutine(ActivateControls());
  SetState(GameState::Gameplay);
}

Routine GameController::OfferHintTutorial() {
  // Play starts in this frame; the level's unlock sequence, if any, starts with it.
  co_await NextFrame{};
  Handle<Level> level = currentLevelData;
  while (level && level->UnlockSequenceRunning()) co_await NextFrame{};
  co_await WaitForSeconds{kHintTutorialDelay};
  // Play may be paused by a failed countdown: the layer comes when play goes on.
  while (MainController::CurrentState() == GameState::Levelfail) co_await NextFrame{};
  if (MainController::CurrentState() != GameState::Gameplay) co_return;
  if (SaveSystem::instance && SaveSystem::instance->IsHintTutorialDone()) co_return;
  if (auto* hint = scene().FindObjectOfType<HintOnboarding>()) hint->SetEnabled(true);
}

Routine GameController::ActivateControls() {
  co_await WaitForSeconds{0.3f};
  EnableCameraControls(scene());
}

bool GameController::IsLockLevel(int currLevel) const {
  if (currLevel < 0 || currLevel >= int(levelPrefabs.size())) return false;
  return levelPrefabs[size_t(currLevel)].hasLevelUnlock;
}

// ---- Lives, time, retry and next level ----

void GameController::WrongTap() {
  if (_totalLives <= 0) return;
  _totalLives -= 1;
  if (UIController::instance) UIController::instance->UpdateLivesCounterDisplay(_totalLives);
  if (_totalLives <= 0 && MainController::CurrentState() != GameState::Levelwin)
    SetState(GameState::Levelfail);
}

void GameController::On_LivesAddButtonClicked() {
  if (MainController::CurrentState() == GameState::Levelwin) return;  // nothing leaves a won level
  if (!SaveSystem::instance || SaveSystem::instance->GetSavedCoins() < livesAdditionCost) return;
  if (!SaveSystem::instance->SpendCoin(livesAdditionCost)) return;
  _totalLives += kBoughtLives;
  if (UIController::instance) UIController::instance->UpdateLivesCounterDisplay(_totalLives);
  SetState(GameState::Gameplay);
}

bool GameController::LivesAdded() {
  // Lives are sold to a level failed for want of them, as time to one whose clock ran out.
  if (MainController::CurrentState() != GameState::Levelfail || _totalLives > 0) return false;
  On_LivesAddButtonClicked();
  if (_totalLives > 0) return true;
  Log::Warning("Buying {0} lives needs {1} coins; nothing was bought", kBoughtLives,
               livesAdditionCost);
  return false;
}

bool GameController::TimeAdded() {
  // Time is sold to a failed level only: the fail panel can still be up when a developer key
  // has won the level meanwhile, and a won level stays won.
  if (MainController::CurrentState() != GameState::Levelfail) return false;
  if (!SaveSystem::instance || !SaveSystem::instance->SpendCoin(timeAdditionCost)) {
    Log::Warning("Buying {0} seconds needs {1} coins; nothing was bought", kBoughtSeconds,
                 timeAdditionCost);
    return false;
  }
  // Play resumes first, so the restarted countdown counts from this very frame.
  SetState(GameState::Gameplay);
  if (UIController::instance) UIController::instance->On_TimerAdded(kBoughtSeconds);
  return true;
}

void GameController::On_RetryButtonClicked() {
  // One reload however fast the button is pressed: a second would clear the clues twice and
  // stack the sounds.
  if (retryRequested_) return;
  retryRequested_ = true;
  isRestarting = true;
  scene().LoadScene(0);
  if (SoundsController::instance)
    SoundsController::instance->PlaySound(SoundsController::instance->button);
  if (currentLevelData) currentLevelData->ClearCollectedClues();
}

void GameController::On_HomeButtonClicked() {
  // The found clues are saved as they are found, so the level resumes from the home page's Play.
  showHomeOnLoad = true;
  scene().LoadScene(0);
}

void GameController::FrameStartView() {
  Level* level = currentLevelData.get();
  Camera* camera = mainCam.get();
  if (!level || !camera) return;
  auto* controller = camera->gameObject()->GetComponent<CameraController>();
  if (!controller) return;
  // The open part depends on the panel, which is sized for the level's first set of rows.
  if (HudLayoutController::instance) HudLayoutController::instance->LayOutNow();

  std::vector<ClueElement*> clues;
  for (const Handle<ClueElement>& c : level->_allCluesList)
    if (c) clues.push_back(c.get());
  if (clues.empty()) clues = level->gameObject()->GetComponentsInChildren<ClueElement>();
  std::erase_if(clues, [](ClueElement* c) { return !c->gameObject()->activeInHierarchy(); });
  if (clues.empty()) return;

  // The set the player will read first: the saved one of a resumed level, less its found clues.
  int set = 0;
  std::vector<bool> found(clues.size(), false);
  if (hasSavedItemsForLevel) {
    set = std::max(0, PlayerPrefs::GetInt(Level::kChunkIndexKeyPrefix + std::to_string(currentLevelNumber), 0));
    std::string saved = PlayerPrefs::GetString(Level::kSaveKeyPrefix + std::to_string(currentLevelNumber), "");
    size_t at = 0;
    while (at < saved.size()) {
      size_t comma = saved.find(',', at);
      std::string item = saved.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
      char* end = nullptr;
      long index = std::strtol(item.c_str(), &end, 10);
      if (end != item.c_str() && index >= 0 && index < long(found.size())) found[size_t(index)] = true;
      if (comma == std::string::npos) break;
      at = comma + 1;
    }
  }
  const std::vector<int> sizes = Level::ChunkSizes(int(clues.size()), level->chunkSize);
  if (sizes.empty()) return;
  set = std::min(set, int(sizes.size()) - 1);
  int begin = 0;
  for (int i = 0; i < set; ++i) begin += sizes[size_t(i)];
  std::vector<glm::vec3> points;
  for (int i = begin; i < begin + sizes[size_t(set)] && i < int(clues.size()); ++i) {
    if (found[size_t(i)]) continue;
    ClueElement* clue = clues[size_t(i)];
    auto* box = clue->gameObject()->GetComponent<BoxCollider>();
    points.push_back(box ? box->bounds().center : clue->transform().position());
  }
  if (points.empty()) return;
  controller->UseBoundsOf(*level);
  controller->FrameInOpenArea(points, level->cameraSize);
}

void GameController::On_NextButtonClicked() {
  // The closing transition runs once: a second press would advance the level twice.
  if (nextLevelRequested_) return;
  nextLevelRequested_ = true;
  if (SoundsController::instance)
    SoundsController::instance->PlaySound(SoundsController::instance->button);
  if (_loadingScreenView)
    StartCoroutine(_loadingScreenView->EffectOnNextLevelLoad());
  else
    LoadNextLevel();
}

void GameController::LoadNextLevel() {
  if (levelLoaded_) return;
  levelLoaded_ = true;
  if (SaveSystem::instance) SaveSystem::instance->IncreaseLevel();
  scene().LoadScene(0);
}

void GameController::ShowWinPanel_Cheat() { SetState(GameState::Levelwin); }

void GameController::ShowFailPanel_Cheat() { SetState(GameState::Levelfail); }

void GameController::DisposeLater(Handle<GameObject> obj, float seconds) {
  StartCoroutine(DisposeUnused(obj, seconds));
}

Routine GameController::DisposeUnused(Handle<GameObject> obj, float dur) {
  co_await WaitForSeconds{dur};
  if (obj) obj->SetActive(false);
}

// ---- Reports and developer keys ----

void GameController::OnOrvaneInitialized(bool success, bool /*isGDPR*/) {
  if (success)
    Log::Info("Orvane initialized successfully!");
  else
    Log::Info("Orvane initialization failed");
}

void GameController::SendAnalyticsReport(bool completed) {
  // On a win this runs before the coin reward is added, so the score is the balance before it.
  float score = SaveSystem::instance ? float(SaveSystem::instance->GetSavedCoins()) : 0.0f;
  Analytics::Current().GameFinished(completed, score, currentLevelNumber);
}

void GameController::GameManager_GameStateChanged(GameState newState, GameState) {
  switch (newState) {
    case GameState::Loaded:
      InitializeOnBoarding();
      break;
    case GameState::Levelwin:
      SendAnalyticsReport(true);
      // The reward is paid here, once, and flushed with the win: the win panel's coin flight and
      // count only show it, so leaving early or being killed meanwhile loses nothing.
      if (SaveSystem::instance) SaveSystem::instance->CreditWinReward(currentLevelNumber, coinReward);
      break;
    case GameState::Levelfail:
      SendAnalyticsReport(false);
      break;
    default:
      break;
  }
}

void GameController::Update() {
  if (!devKeysEnabled) return;
  if (Input::GetKeyDown('r')) On_RetryButtonClicked();
  if (Input::GetKeyDown('c')) ShowWinPanel_Cheat();
  if (Input::GetKeyDown('f')) ShowFailPanel_Cheat();
}

}  // namespace kh
