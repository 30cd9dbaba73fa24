/*
 * Cuts a level's clues into sets, starts or resumes them when play begins, and keeps the found
 * clues and the set index in PlayerPrefs. The first change to Gameplay builds the sets if Start
 * has not, then hands the list, the sets and the active clues to ClueManager, either fresh or with
 * the saved progress. Positions in _allCluesList tie this together: they are what is saved, so the
 * list must keep its order and length once play has begun.
 */
#include "game/clues/level.h"

#include <algorithm>
#include <charconv>

#include "game/clues/clue_element.h"
#include "game/clues/clue_manager.h"
#include "game/core/main_controller.h"
#include "game/core/save_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

namespace kh {

// Refusing repeats keeps one entry per clue in the joined string, which LoadCollectedClues relies
// on when it compares the number of entries with the number of clues.
bool ClueIndexSet::Add(int index) {
  if (Contains(index)) return false;
  order_.push_back(index);
  return true;
}

bool ClueIndexSet::Contains(int index) const {
  return std::find(order_.begin(), order_.end(), index) != order_.end();
}

std::string ClueIndexSet::Join() const {
  std::string out;
  for (size_t i = 0; i < order_.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(order_[i]);
  }
  return out;
}

std::vector<int> Level::ChunkSizes(int count, int chunkSize) {
  std::vector<int> sizes;
  // A step of 0 would never move start forward, and a negative one would move it away from count,
  // so the size is at least 1. A count of 0 gives no sets.
  if (chunkSize < 1) chunkSize = 1;
  for (int start = 0; start < count; start += chunkSize) sizes.push_back(std::min(chunkSize, count - start));
  return sizes;
}

void Level::Start() {
  if (!setsBuilt_) BuildSets();
}

void Level::BuildSets() {
  setsBuilt_ = true;
  // The level's own clues, in template order. Asking the whole scene would mix in other
  // objects' clues and tie the saved indexes to the order in which objects happened to be made.
  ClueList given = std::move(_allCluesList);
  _allCluesList.clear();
  if (given.empty()) {
    for (ClueElement* c : gameObject()->GetComponentsInChildren<ClueElement>()) given.push_back(c);
  }
  // Inactive clues take no index: with A, B, C and A inactive, B becomes 0. Calling this after
  // found clues were deactivated would therefore drop them and shift the saved indexes.
  for (const Handle<ClueElement>& c : given)
    if (c && c->gameObject()->activeInHierarchy()) _allCluesList.push_back(c);

  BuildKeys();
  cluesChunk.clear();
  int start = 0;
  for (int size : ChunkSizes(int(_allCluesList.size()), chunkSize)) {
    cluesChunk.emplace_back(_allCluesList.begin() + start, _allCluesList.begin() + start + size);
    start += size;
  }
}

void Level::BuildKeys() {
  currentLevel = SaveSystem::instance ? SaveSystem::instance->currentLevel : 1;
  saveKey = kSaveKeyPrefix + std::to_string(currentLevel);
  chunkIndexKey = kChunkIndexKeyPrefix + std::to_string(currentLevel);
}

void Level::OnEnable() {
  stateListener_ = MainController::Subscribe(
      *this, [this](GameState n, GameState o) { GameManager_GameStateChanged(n, o); });
}

void Level::OnDisable() { MainController::Unsubscribe(stateListener_); }

void Level::GameManager_GameStateChanged(GameState newState, GameState /*oldState*/) {
  if (newState != GameState::Gameplay) return;
  // Runs on every entry into Gameplay, resumes included, while the clue setup below happens once
  // per Level.
  StartUnlockRoutine();
  if (playStarted_) return;  // play resumed after a fail: the set in play carries on
  playStarted_ = true;
  // If the state change comes before Start, the keys would still be empty and the manager would
  // get no sets without this.
  if (!setsBuilt_) BuildSets();
  if (resumeSavedProgress && !PlayerPrefs::GetString(saveKey).empty())
    LoadCollectedClues();
  else
    InitializeClues();
}

ClueList Level::ActiveClues() const {
  ClueList active;
  for (const Handle<ClueElement>& c : _allCluesList)
    if (c && c->gameObject()->activeInHierarchy()) active.push_back(c);
  return active;
}

void Level::InitializeClues() {
  if (!ClueManager::Instance) return;
  ClueManager::Instance->InitializeClues(_allCluesList, cluesChunk, ActiveClues(), this,
                                         ClueIndexSet{});
}

void Level::LoadCollectedClues() {
  std::string saved = PlayerPrefs::GetString(saveKey);
  collectedClues.Clear();
  Log::Info("Loading collected clues for Level {0}. Save key: {1}", currentLevel, saveKey);
  Log::Info("Raw saved string: '{0}'", saved);

  std::vector<std::string> pieces;
  if (!saved.empty()) {
    size_t from = 0;
    for (;;) {
      size_t comma = saved.find(',', from);
      pieces.push_back(saved.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    // As many entries as clues means the level was finished, for example "2,0,1" with three clues.
    // Restoring that would deactivate every clue, so the saved data is deleted and pieces emptied,
    // which makes the rest of the method a fresh start at set 0.
    if (pieces.size() >= _allCluesList.size()) {
      Log::Info("Level {0} was already completed (all {1} clues collected). Clearing data and starting fresh.",
                currentLevel, _allCluesList.size());
      ClearCollectedClues();
      ClearChunkIndex();
      pieces.clear();
    }
  }
  for (const std::string& piece : pieces) {
    int value = 0;
    const char* end = piece.data() + piece.size();
    auto [ptr, ec] = std::from_chars(piece.data(), end, value);
    // The whole piece must be a number: an empty piece, "3x" or " 3" is skipped and the rest still
    // load.
    if (piece.empty() || ec != std::errc() || ptr != end) continue;
    collectedClues.Add(value);
    Log::Info("Loaded collected clue index: {0}", value);
  }
  Log::Info("Total collected clues loaded: {0}", collectedClues.size());

  for (int i = 0; i < int(_allCluesList.size()); ++i) {
    ClueElement* c = _allCluesList[size_t(i)].get();
    if (!c) continue;
    bool collected = collectedClues.Contains(i);
    // Sets the state both ways, and must come before ActiveClues() below, which picks clues by
    // whether their objects are active.
    c->gameObject()->SetActive(!collected);
    if (collected) Log::Info("Deactivated collected clue: {0} (index {1})", c->gameObject()->name(), i);
  }
  if (!ClueManager::Instance) return;
  // The saved set index is where play stopped; the manager moves past sets already complete.
  int chunkIndex = collectedClues.empty() ? 0 : GetSavedChunkIndex();
  ClueManager::Instance->InitializeClues(_allCluesList, cluesChunk, ActiveClues(), this,
                                         collectedClues, chunkIndex);
}

void Level::SaveCollectedClues(ClueElement* clueElement) {
  auto it = std::find_if(_allCluesList.begin(), _allCluesList.end(),
                         [&](const Handle<ClueElement>& c) { return c.get() == clueElement; });
  if (it == _allCluesList.end()) return;
  collectedClues.Add(int(it - _allCluesList.begin()));
  std::string joined = collectedClues.Join();
  PlayerPrefs::SetString(saveKey, joined);
  PlayerPrefs::Save();
  Log::Info("Saved clues for Level {0}. Save key: {1}", currentLevel, saveKey);
  Log::Info("Collected clues string: {0}", joined);
  Log::Info("Total collected clues: {0}", collectedClues.size());
}

void Level::SaveChunkIndex(int chunkIndex) {
  PlayerPrefs::SetInt(chunkIndexKey, chunkIndex);
  PlayerPrefs::Save();
  Log::Info("Saved chunk index {0} for Level {1}", chunkIndex, currentLevel);
}

int Level::GetSavedChunkIndex() const {
  int value = PlayerPrefs::GetInt(chunkIndexKey, 0);
  Log::Info("Loaded chunk index {0} for Level {1}", value, currentLevel);
  return value;
}

// Stores 0, whereas ClearChunkIndex removes the key; GetSavedChunkIndex returns 0 after either.
void Level::ResetChunkIndex() {
  PlayerPrefs::SetInt(chunkIndexKey, 0);
  PlayerPrefs::Save();
  Log::Info("Reset chunk index to 0 for Level {0}", currentLevel);
}

void Level::ClearCollectedClues() {
  if (saveKey.empty()) BuildKeys();  // a retry before the level's first frame
  PlayerPrefs::DeleteKey(saveKey);
  PlayerPrefs::Save();
  // The set in memory goes too; otherwise the next SaveCollectedClues would write the old finds
  // back.
  collectedClues.Clear();
}

void Level::ClearChunkIndex() {
  if (chunkIndexKey.empty()) BuildKeys();
  PlayerPrefs::DeleteKey(chunkIndexKey);
  PlayerPrefs::Save();
  Log::Info("Cleared chunk index data for Level {0}", currentLevel);
}

void Level::StartUnlockRoutine() {
  if (!unlockRoutine) return;
  if (unlockSequenceObject) unlockSequenceObject->SetActive(true);
  // The handle lets UnlockSequenceRunning tell whether this run has ended; a later start of play
  // replaces it.
  unlockCoroutine_ = StartCoroutine(unlockRoutine());
}

}  // namespace kh
