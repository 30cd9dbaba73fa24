// The heart of play: a level's clues are revealed in sets; the set in play is listed in the clue
// panel, every found clue is ticked off, flown into a goal slot and counted; a finished set is
// replaced by the next, and the last clue wins the level.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/clues/level.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace kh {

class ClueCanvasGoalImage;
class ClueElement;
class ClueListItem;
class GameObject;
class GoalsSlotView;
class Label;
class PanelMinimizeController;
class RectTransform;

// A clue of the set in play as a player (or the autoplay bot) would look for it.
struct TargetClue {
  ClueElement* clue = nullptr;
  std::string name;
  std::string description;
  glm::vec3 position{0.0f};  // world position of the clue's object
  // A world point where a tap on the room (through the main camera, as it now looks) finds
  // the clue, or breaks its container first; the object's position when none was found.
  glm::vec3 tapPoint{0.0f};
  bool reachable = false;        // tapPoint was checked against what lies in front
  bool insideContainer = false;  // a tap on tapPoint breaks the container; tap again after
  // When not reachable: the openable object in front (a closed drawer or door); a tap on
  // blockerPoint opens it. Null when something else hides the clue (pan or zoom and look again).
  GameObject* blocker = nullptr;
  glm::vec3 blockerPoint{0.0f};
};

class ClueManager : public Component {
 public:
  static inline ClueManager* Instance = nullptr;
  // Whether taps on the scene may find clues; false while a set is being replaced. Static, so it
  // outlives the scene; every initialisation sets it again.
  static inline bool CanTap = true;

  // Seconds from the last find of a set until the first tap on the next set is accepted (plus
  // one frame).
  static constexpr float kSetChangeLock = 1.8f;
  static constexpr float kRowInterval = 0.25f;

  Prefab clueItemPrefab;      // one row, carrying a ClueListItem
  Prefab goalElementPrefab;   // one goal slot, carrying a ClueCanvasGoalImage
  Handle<RectTransform> clueItemsParent;
  Handle<RectTransform> goalsParent;
  Handle<Label> clueCounterText;
  Handle<GoalsSlotView> _goalsSlotView;
  Prefab smokeFx;
  // Raised each time a set has been laid out (the containers listen).
  Event<> clueSetLoaded;

  // Called once per level by the level when play starts. activeClues are the clues whose objects
  // are active; collectedClues the positions in allClues already found (empty on a fresh start).
  // startChunkIndex is the set to begin with (a resumed level); a set whose clues are all
  // collected is passed over.
  void InitializeClues(const ClueList& allClues, const std::vector<ClueList>& cluesChunk,
                       const ClueList& activeClues, Level* level,
                       const ClueIndexSet& collectedClues, int startChunkIndex = 0);
  Routine SetupClues(std::optional<ClueIndexSet> collectedClues, bool isInitialSetup, float dur);
  void EnableCurrentSetOfCluesOnScene();
  ClueCanvasGoalImage* GetUntakenClue() const;
  void MarkClueAsFound(ClueElement* clueElement, glm::vec3 cluePos);
  Routine InitializeNextClueSet();
  void UpdateClueCounter();
  ClueIndexSet GetCollectedCluesFromLevel() const;
  // The set without its collected clues; the set itself when nothing was collected.
  ClueList FilterOutCollectedClues(const ClueList& chunkClues,
                                   const ClueIndexSet* collectedClues) const;
  void ClearSavedClueData();

  // Every row created in this level, in creation order.
  const std::vector<Handle<ClueListItem>>& CluesList() const { return _clueItemsList; }
  const std::vector<Handle<GameObject>>& goalElements() const { return _canvasGoalElementsList; }
  const ClueList& activeCluesList() const { return _activeCluesList; }
  const ClueList& allCluesList() const { return allClues; }
  Level* level() const { return currentLevel.get(); }
  int totalClues() const { return _totalClues; }
  int cluesCounter() const { return _cluesCounter; }
  int currentChunkIndex() const { return _currentChunkIndex; }
  int remainingInChunk() const { return _remainingInChunk; }
  int chunkCount() const { return int(_clueChunks.size()); }
  bool initialized() const { return initialized_; }
  // The set is being replaced (between its last find and the new set's targets).
  bool changingSet() const { return changingSet_; }
  // "5/12"
  std::string CounterText() const;

  // The clues of the set in play not yet found, in list order, with where to tap them.
  std::vector<TargetClue> ActiveTargets() const;
  // Looks over the clue's tap area for a point whose tap finds it (fills tapPoint, reachable,
  // blocker); one ray per probe, nearest the middle first.
  static void FindTapPoint(TargetClue& target);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void GameManager_GameStateChanged(GameState newState, GameState oldState);
  Routine WinWhenPlayResumes();
  void Win();
  int AdvancePastCollectedSets(int index, const ClueIndexSet& collected) const;

  ClueList _activeCluesList;
  ClueList allClues;
  int _totalClues = 0;
  int _cluesCounter = 0;
  std::vector<Handle<GameObject>> _canvasGoalElementsList;
  std::vector<Handle<ClueListItem>> _clueItemsList;
  Handle<PanelMinimizeController> _minimizeController;
  Handle<RectTransform> clueCanavs;
  Handle<Level> currentLevel;
  std::vector<ClueList> _clueChunks;
  int _currentChunkIndex = 0;
  int _remainingInChunk = 0;

  bool initialized_ = false;
  bool changingSet_ = false;
  bool won_ = false;
  // The last clue was counted while the level had failed: the win comes when play resumes.
  bool winPending_ = false;
  ListenerId stateListener_ = 0;
};

}  // namespace kh
