// The component at the root of every level: its settings, its clues cut into the sets in which
// they are revealed, and the level's saved progress (found clues and the set in play).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "game/core/game_state.h"

namespace kh {

class ClueElement;
class LevelUnlockSystem;
class GameObject;
class Transform;

using ClueList = std::vector<Handle<ClueElement>>;

// Indexes of found clues, without repeats, in the order they were added (the saved string keeps
// that order).
class ClueIndexSet {
 public:
  // False when the index was already present.
  bool Add(int index);
  bool Contains(int index) const;
  void Clear() { order_.clear(); }
  size_t size() const { return order_.size(); }
  bool empty() const { return order_.empty(); }
  const std::vector<int>& order() const { return order_; }
  auto begin() const { return order_.begin(); }
  auto end() const { return order_.end(); }
  // "3,0,7"
  std::string Join() const;

 private:
  std::vector<int> order_;
};

class Level : public Component {
 public:
  static constexpr const char* kSaveKeyPrefix = "CollectedClues_Level_";
  static constexpr const char* kChunkIndexKeyPrefix = "ChunkIndex_Level_";

  int timer = 120;  // seconds
  int chunkSize = 4;
  int freeHints = 3;
  int hintCost = 25;
  Handle<Transform> cameraPos;  // where the camera is placed when the level is spawned
  float cameraSize = 5.35f;     // orthographic size of the start view
  float cameraPitch = 90.0f;    // the camera's pitch while the level is played (90 = straight down)
  int progress = 0;

  // The markers bounding what the camera may show (world x of xMin/xMax, world z of zMin/zMax).
  Handle<Transform> xMin, xMax, zMin, zMax;

  // Every clue of the level; a clue's position here is its index in the saved data. When the
  // level is built from a template the list is given in template order; otherwise it is the
  // level's own clues in hierarchy order, which is template order too.
  ClueList _allCluesList;
  std::string saveKey;
  std::string chunkIndexKey;
  ClueIndexSet collectedClues;
  int currentLevel = 1;
  std::vector<ClueList> cluesChunk;
  // The level's unlock sequence. The sequence hands in its object and its routine when it is
  // placed with the level; at each start of play the object is activated and the routine runs
  // on this level (once its sequence was shown it only gives the camera back).
  Handle<LevelUnlockSystem> _levelUnlockSystem;
  Handle<GameObject> unlockSequenceObject;
  std::function<Routine()> unlockRoutine;

  // When true, the first start of play restores a non-empty saved clue string (found clues and
  // the set in play) instead of starting fresh.
  bool resumeSavedProgress = true;

  LevelUnlockSystem* GetLevelUnlockSystem() const { return _levelUnlockSystem.get(); }
  // The unlock sequence started at the start of play is still running.
  bool UnlockSequenceRunning() const { return IsRunning(unlockCoroutine_); }

  // Tutorial data of the level: the openable object the opening tutorial points at (empty: the
  // first openable of the room), and the clues the sequence highlighter guides through, in order.
  Handle<GameObject> interactiveOnboardingTarget;
  ClueList highlighterClues;

  // Starts the level's clues fresh: every active clue present, the first set in play.
  void InitializeClues();
  // Restores the saved clues and set, then hands them to the clue manager.
  void LoadCollectedClues();
  void SaveCollectedClues(ClueElement* clueElement);
  ClueIndexSet GetCollectedClues() const { return collectedClues; }
  void SaveChunkIndex(int chunkIndex);
  int GetSavedChunkIndex() const;
  void ResetChunkIndex();
  void ClearCollectedClues();
  void ClearChunkIndex();

  // Builds the clue list, the keys and the sets; runs at start, and may be called again by a
  // builder that changed the clues before play.
  void BuildSets();
  // Sets of `count` items of size chunkSize, only the last shorter: {4, 4, 2} for 10 and 4.
  static std::vector<int> ChunkSizes(int count, int chunkSize);
  bool playStarted() const { return playStarted_; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void GameManager_GameStateChanged(GameState newState, GameState oldState);
  void StartUnlockRoutine();
  void BuildKeys();
  ClueList ActiveClues() const;

  ListenerId stateListener_ = 0;
  Coroutine unlockCoroutine_;
  bool setsBuilt_ = false;
  bool playStarted_ = false;
};

}  // namespace kh
