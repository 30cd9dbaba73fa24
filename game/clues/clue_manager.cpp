/*
 * Runs the hunt for a level's clues, set by set, from the first list rows to the win.
 * InitializeClues has to come first: it copies the lists, picks the set to resume and starts
 * SetupClues, which marks the targets and brings up the rows over time. Each find comes in through
 * MarkClueAsFound, which updates rows, goal slot and counters and starts InitializeNextClueSet
 * once the set is used up. The count over the whole level, not that of the set, decides the win,
 * which waits while the level stands failed. ActiveTargets only reports what is left to find and
 * where a tap would reach it.
 */
#include "game/clues/clue_manager.h"

#include <algorithm>

#include "game/clues/clue_element.h"
#include "game/feedback/sounds_controller.h"
#include "game/core/game_flow.h"
#include "game/core/main_controller.h"
#include "game/goals/clue_canvas_goal_image.h"
#include "game/goals/clue_list_item.h"
#include "game/goals/goals_slot_view.h"
#include "game/goals/panel_minimize_controller.h"
#include "game/interaction/breakable_object.h"
#include "game/interaction/interactive_object.h"
#include "game/interaction/interaction_detection.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kh {

namespace {
// Compares the objects themselves, so two clues of the same name stay distinct.
bool ListContains(const ClueList& list, const ClueElement* clue) {
  return std::any_of(list.begin(), list.end(),
                     [&](const Handle<ClueElement>& c) { return c.get() == clue; });
}
}  // namespace

void ClueManager::Awake() { Instance = this; }

void ClueManager::OnDestroy() {
  // A manager destroyed after another has taken over must not clear the newer one's Instance.
  if (Instance == this) Instance = nullptr;
}

void ClueManager::OnEnable() {
  stateListener_ = MainController::Subscribe(
      *this, [this](GameState n, GameState o) { GameManager_GameStateChanged(n, o); });
}

void ClueManager::OnDisable() { MainController::Unsubscribe(stateListener_); }

void ClueManager::InitializeClues(const ClueList& allCluesIn, const std::vector<ClueList>& cluesChunk,
                                  const ClueList& activeClues, Level* level,
                                  const ClueIndexSet& collectedClues, int startChunkIndex) {
  // The manager keeps its own copies: emptying the set in play later never touches the
  // level's lists.
  _clueChunks = cluesChunk;
  allClues = allCluesIn;
  currentLevel = level;
  _totalClues = int(allClues.size());
  // Clues not among the active ones count as found: 12 clues with 9 active start the counter at
  // 3/12.
  _cluesCounter = int(allClues.size()) - int(activeClues.size());
  if (auto* minimize = scene().FindObjectOfType<PanelMinimizeController>()) {
    _minimizeController = minimize;
    Transform* parent = minimize->transform().parent();
    clueCanavs = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
  }
  won_ = false;
  winPending_ = false;
  changingSet_ = false;
  initialized_ = true;
  _currentChunkIndex = 0;
  if (!_clueChunks.empty()) {
    // The clamp comes first because AdvancePastCollectedSets uses the index to reach into the sets
    // unchecked.
    _currentChunkIndex = std::clamp(startChunkIndex, 0, int(_clueChunks.size()) - 1);
    _currentChunkIndex = AdvancePastCollectedSets(_currentChunkIndex, collectedClues);
    _activeCluesList = FilterOutCollectedClues(_clueChunks[size_t(_currentChunkIndex)], &collectedClues);
  } else {
    _activeCluesList.clear();
  }
  _remainingInChunk = int(_activeCluesList.size());
  StartCoroutine(SetupClues(collectedClues, true, kRowInterval));
  UpdateClueCounter();
  CanTap = true;
}

// Moves the index to a set that still has something to find. With set 0 complete and set 1 not, a
// saved index of 2 goes back to 1 and stays there. The last set is returned even when it is
// complete, so the result is a valid index if the one passed in was.
int ClueManager::AdvancePastCollectedSets(int index, const ClueIndexSet& collected) const {
  if (collected.empty()) return index;
  auto complete = [&](int set) {
    for (const Handle<ClueElement>& c : _clueChunks[size_t(set)]) {
      // Collected indices are positions in allClues, not in the set, so the order of that list
      // must match the one the indices were saved with. A clue missing from it keeps its set
      // incomplete.
      auto it = std::find_if(allClues.begin(), allClues.end(),
                             [&](const Handle<ClueElement>& a) { return a.get() == c.get(); });
      if (it == allClues.end() || !collected.Contains(int(it - allClues.begin()))) return false;
    }
    return true;
  };
  // A saved index past a set that still has clues to find (a store from an older run) goes back.
  while (index > 0 && !complete(index - 1)) --index;
  while (index < int(_clueChunks.size()) - 1 && complete(index)) ++index;
  return index;
}

// With nothing collected the set comes back unchanged, in its own order. Otherwise the result
// follows the order of allClues, and empty handles or clues absent from that list drop out.
ClueList ClueManager::FilterOutCollectedClues(const ClueList& chunkClues,
                                              const ClueIndexSet* collectedClues) const {
  if (!collectedClues || collectedClues->empty()) return chunkClues;
  ClueList filtered;
  for (int i = 0; i < int(allClues.size()); ++i) {
    ClueElement* c = allClues[size_t(i)].get();
    if (!c || !ListContains(chunkClues, c)) continue;
    if (!collectedClues->Contains(i)) {
      filtered.push_back(c);
      Log::Info("Added to active clues: {0} (not collected)", c->gameObject()->name());
    } else {
      Log::Info("Excluded from active clues: {0} (already collected)", c->gameObject()->name());
    }
  }
  Log::Info("Filtered active clues: {0} out of {1} original clues", filtered.size(), chunkClues.size());
  return filtered;
}

// Writes the flag on every clue of the level, so the targets of the previous set are switched off
// in the same pass.
void ClueManager::EnableCurrentSetOfCluesOnScene() {
  for (const Handle<ClueElement>& c : allClues)
    if (c) c->isTarget = ListContains(_activeCluesList, c.get());
}

Routine ClueManager::SetupClues(std::optional<ClueIndexSet> collectedClues, bool isInitialSetup,
                                float dur) {
  EnableCurrentSetOfCluesOnScene();
  co_await WaitForSeconds{dur};
  if (SoundsController::instance) SoundsController::instance->PlaySound(SoundsController::instance->loadingClues);
  // The loop goes by index and reads the size again after each wait: InitializeNextClueSet may
  // empty the list while rows are still appearing, and iterators would then be invalid.
  for (size_t i = 0; i < _activeCluesList.size(); ++i) {
    ClueElement* clue = _activeCluesList[i].get();
    if (clue && clueItemPrefab) {
      GameObject* row = scene().Instantiate(clueItemPrefab, clueItemsParent ? &clueItemsParent->transform() : nullptr);
      row->SetName(clue->gameObject()->name());
      if (auto* item = row->GetComponent<ClueListItem>()) {
        item->SetClueDescription(clue->clueDescription);
        _clueItemsList.push_back(item);
        item->connectedClueItem = clue;
        item->AppearanceToggleAnim(true);
        // Found before its row came up (the targets are live while the rows still appear): the
        // row arrives checked off, not as a clue still to find.
        if (clue->found) StartCoroutine(item->MarkFound());
      }
    }
    co_await WaitForSeconds{kRowInterval};
  }
  // One slot for each clue of the level, not of the set. Later sets find the parent already filled
  // and keep using the same slots.
  if (goalsParent && goalsParent->transform().childCount() == 0 && goalElementPrefab) {
    for (size_t i = 0; i < allClues.size(); ++i)
      _canvasGoalElementsList.push_back(scene().Instantiate(goalElementPrefab, &goalsParent->transform()));
  }
  // Earlier finds take their slots on the first setup only; doing it for each set would fill
  // further slots with the same clues.
  if (isInitialSetup && collectedClues) {
    for (int i = 0; i < int(allClues.size()); ++i) {
      if (!collectedClues->Contains(i) || !allClues[size_t(i)]) continue;
      ClueCanvasGoalImage* slot = GetUntakenClue();
      if (slot) slot->FillWithFoundClue(allClues[size_t(i)].get());
    }
  }
  clueSetLoaded.Raise();
}

// Gives the first free slot in order of creation, or null when none is free. It reserves nothing
// itself.
ClueCanvasGoalImage* ClueManager::GetUntakenClue() const {
  for (const Handle<GameObject>& g : _canvasGoalElementsList) {
    if (!g) continue;
    auto* slot = g->GetComponent<ClueCanvasGoalImage>();
    if (slot && !slot->isTaken) return slot;
  }
  return nullptr;
}

void ClueManager::MarkClueAsFound(ClueElement* clueElement, glm::vec3 cluePos) {
  if (!clueElement) return;
  const std::string& name = clueElement->gameObject()->name();
  bool firstRow = true;
  for (const Handle<ClueListItem>& row : _clueItemsList) {
    if (!row || row->gameObject()->name() != name) continue;
    StartCoroutine(row->MarkFound());
    // Rows are matched by name, so several may fit. Each is checked off, but only the first takes
    // a goal slot, or one find would use up two.
    if (firstRow) {
      firstRow = false;
      if (ClueCanvasGoalImage* slot = GetUntakenClue()) {
        slot->GoalAchieved(clueElement, cluePos);
        if (_goalsSlotView)
          _goalsSlotView->ScrollToItemSmooth(slot->gameObject()->GetComponent<RectTransform>(), 0.3f);
      }
    }
  }

  if (smokeFx) {
    // The smoke hangs from the topmost object above the clue, not from the clue itself, which
    // ClueDetected deactivates right after this call.
    Transform* top = clueElement->transform().parent() ? clueElement->transform().parent()->root() : nullptr;
    GameObject* smoke = scene().Instantiate(smokeFx, top);
    smoke->transform().SetPosition(cluePos);
    if (GameFlow::instance) GameFlow::instance->DisposeLater(smoke, 2.0f);
  }

  ++_cluesCounter;
  UpdateClueCounter();

  // A clue outside the current set still counts towards the level, but does not shorten the set.
  if (ListContains(_activeCluesList, clueElement)) _remainingInChunk = std::max(0, _remainingInChunk - 1);
  // The remaining count stays at zero until the next set is loaded, so without changingSet_
  // another find during that pause would start a second change and skip a set.
  if (_remainingInChunk == 0 && _currentChunkIndex < int(_clueChunks.size()) - 1 && !changingSet_)
    StartCoroutine(InitializeNextClueSet());

  if (_cluesCounter >= _totalClues) {
    if (MainController::CurrentState() != GameState::Levelfail) {
      // Returns without saving: Win has just cleared the level's stored clues, and a save after it
      // would put one back.
      Win();
      return;
    }
    // The level failed while this clue was on its way: it is saved below, and the win is given
    // as soon as play resumes (time bought), or the level could never be won again.
    winPending_ = true;
  }
  bool dontSave = GameFlow::instance && GameFlow::instance->DontSaveClueCollected();
  if (!dontSave && currentLevel) currentLevel->SaveCollectedClues(clueElement);
}

void ClueManager::Win() {
  // Both MarkClueAsFound and the delayed win can end up here; the flag lets the win be announced
  // once until InitializeClues resets it.
  if (won_) return;
  won_ = true;
  winPending_ = false;
  ClearSavedClueData();
  if (MainController::instance) MainController::instance->SetActionType(GameState::Levelwin);
}

void ClueManager::GameManager_GameStateChanged(GameState newState, GameState /*oldState*/) {
  if (newState == GameState::Gameplay && winPending_) StartCoroutine(WinWhenPlayResumes());
}

Routine ClueManager::WinWhenPlayResumes() {
  // One frame later, so every listener of the resumed play has run before the win is announced.
  co_await NextFrame{};
  // Both are checked again because the frame in between may have changed the state or already
  // given the win.
  if (winPending_ && MainController::CurrentState() == GameState::Gameplay) Win();
}

// Changes sets in timed stages: tapping is shut off, the old rows play their way out, then
// SetupClues brings in the new ones. The caller has made sure that a next set exists.
Routine ClueManager::InitializeNextClueSet() {
  changingSet_ = true;
  CanTap = false;
  // Emptied before the pause, so ActiveTargets reports nothing while the sets change and a
  // SetupClues still adding rows comes to its end.
  _activeCluesList.clear();
  ++_currentChunkIndex;
  co_await WaitForSeconds{1.0f};
  if (_currentChunkIndex >= int(_clueChunks.size())) {
    changingSet_ = false;
    co_return;
  }
  std::optional<ClueIndexSet> collected;
  if (currentLevel) collected = GetCollectedCluesFromLevel();
  // Filtered against the level's saved finds, so a clue of this set that was collected earlier
  // gets no new row.
  _activeCluesList = FilterOutCollectedClues(_clueChunks[size_t(_currentChunkIndex)],
                                             collected ? &*collected : nullptr);
  _remainingInChunk = int(_activeCluesList.size());
  bool dontSave = GameFlow::instance && GameFlow::instance->DontSaveClueCollected();
  // Stored as soon as the set is chosen, so that a later start can pass it to InitializeClues as
  // the set to resume.
  if (currentLevel && !dontSave) currentLevel->SaveChunkIndex(_currentChunkIndex);
  for (auto it = _clueItemsList.rbegin(); it != _clueItemsList.rend(); ++it)
    if (*it && (*it)->gameObject()->activeInHierarchy()) (*it)->AppearanceToggleAnim(false);
  co_await WaitForSeconds{0.8f};
  // The old rows are hidden, not destroyed, and stay in _clueItemsList, where the rows of the next
  // set are added behind them.
  for (auto it = _clueItemsList.rbegin(); it != _clueItemsList.rend(); ++it)
    if (*it) (*it)->gameObject()->SetActive(false);
  StartCoroutine(SetupClues(collected, false, 0.1f));
  changingSet_ = false;
  co_await NextFrame{};
  // Tapping opens a frame later without waiting for the rows, which is why SetupClues has to
  // handle clues found before their row exists.
  CanTap = true;
}

std::string ClueManager::CounterText() const {
  return std::to_string(_cluesCounter) + "/" + std::to_string(_totalClues);
}

void ClueManager::UpdateClueCounter() {
  if (clueCounterText) clueCounterText->text = CounterText();
}

ClueIndexSet ClueManager::GetCollectedCluesFromLevel() const {
  if (!currentLevel) {
    Log::Warning("Current level is null");
    // An empty set reads as nothing collected, so filtering with it keeps the whole set.
    return {};
  }
  return currentLevel->GetCollectedClues();
}

void ClueManager::ClearSavedClueData() {
  if (!currentLevel) return;
  currentLevel->ClearCollectedClues();
  currentLevel->ClearChunkIndex();
  Log::Info("Cleared saved clue data for completed level");
}

std::vector<TargetClue> ClueManager::ActiveTargets() const {
  std::vector<TargetClue> out;
  for (const Handle<ClueElement>& h : _activeCluesList) {
    ClueElement* c = h.get();
    if (!c || c->found || !c->isTarget || !c->gameObject()->activeInHierarchy()) continue;
    TargetClue t;
    t.clue = c;
    t.name = c->gameObject()->name();
    t.description = c->clueDescription;
    t.position = c->transform().position();
    // The clue's own position stands as the tap point unless FindTapPoint meets a probe that
    // works.
    t.tapPoint = t.position;
    BreakableObject* box = c->breakableObject.get();
    t.insideContainer = box && box->holdsClue();
    FindTapPoint(t);
    out.push_back(t);
  }
  return out;
}

// Projects points on the target's bounds to the screen, casts each back as a ray and lets
// ChooseTap say what a tap there would pick. The first probe that picks the target becomes the tap
// point and sets reachable. With no camera or no active collider, the target is left as it came.
void ClueManager::FindTapPoint(TargetClue& t) {
  Camera* camera = Camera::main();
  ClueElement* c = t.clue;
  if (!camera || !c) return;
  BreakableObject* box = c->breakableObject.get();
  // A clue inside a container is reached by tapping the container, so that collider is probed.
  // insideContainer is set only when box exists, so box needs no check here.
  Collider* area = t.insideContainer ? box->objectCollider.get() : c->gameObject()->GetComponent<Collider>();
  if (!area || !area->isActiveAndEnabled()) return;
  const Bounds b = area->bounds();
  // Probes on a 7 x 7 grid over the area's footprint, inset from its edges, centre first.
  constexpr int kGrid = 7;
  std::vector<glm::vec3> probes;
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j) {
      // Cell centres mapped to -1..1: index 0 gives about -0.86, index 3 gives 0. The factor 0.9
      // then draws them further in from the edge.
      float u = (float(i) + 0.5f) / kGrid * 2.0f - 1.0f, v = (float(j) + 0.5f) / kGrid * 2.0f - 1.0f;
      probes.push_back({b.center.x + u * b.extents.x * 0.9f, b.max().y, b.center.z + v * b.extents.z * 0.9f});
    }
  // The stable sort keeps probes at equal distance in grid order, so ties fall the same way each
  // time.
  std::stable_sort(probes.begin(), probes.end(), [&](const glm::vec3& p, const glm::vec3& q) {
    glm::vec2 dp(p.x - b.center.x, p.z - b.center.z), dq(q.x - b.center.x, q.z - b.center.z);
    return glm::dot(dp, dp) < glm::dot(dq, dq);
  });
  // A pitched view also shows the side facing the bottom of the screen: where the top is under
  // something, the front may still be in the open.
  if (camera->heightLean() > 0.0f)
    for (int j = 0; j < kGrid; ++j)
      for (int i = 0; i < kGrid; ++i) {
        // Here v runs down from the top, from about 6% to 84% of the height. These probes are
        // added after the sort, so they are tried only when the whole top has failed.
        float u = (float(i) + 0.5f) / kGrid * 2.0f - 1.0f, v = (float(j) + 0.5f) / kGrid;
        probes.push_back({b.center.x + u * b.extents.x * 0.9f, b.max().y - v * b.size().y * 0.9f,
                          b.min().z});
      }
  for (const glm::vec3& probe : probes) {
    glm::vec3 screen = camera->WorldToScreenPoint(probe);
    TapChoice choice = ChooseTap(Physics::RaycastAll(camera->ScreenPointToRay(glm::vec2(screen))));
    // A container counts only if no openable is picked with it, and a bare clue only if neither a
    // breakable nor an openable is.
    bool found = t.insideContainer ? (choice.breakable == box && !choice.interactive)
                                   : (choice.clue == c && !choice.breakable && !choice.interactive);
    if (found) {
      t.tapPoint = probe;
      t.reachable = true;
      return;
    }
    // Remembers the first openable in the way, but the search goes on, since a later probe may
    // still get through. A reachable target can therefore carry a blocker too.
    if (!t.blocker && choice.interactive && choice.collider) {
      t.blocker = choice.collider->gameObject();
      t.blockerPoint = probe;
    }
  }
  // Shut in a drawer or under a lid that no probe met: the openable itself is what to tap.
  InteractiveObject* openable = c->openableObject.get();
  if (!t.blocker && openable && !openable->isOpen)
    if (auto* collider = openable->gameObject()->GetComponent<Collider>(); collider && collider->isActiveAndEnabled()) {
      const Bounds ob = collider->bounds();
      t.blocker = openable->gameObject();
      t.blockerPoint = {ob.center.x, ob.max().y, ob.center.z};
    }
}

}  // namespace kh
