// Sets, counting, the set change and its tap lock, the win, and the level's saved progress,
// played through taps on the room as a player would.
#include <algorithm>

#include "tests/game/clues/play_fixture.h"

namespace kh::testing {
namespace {

// Drives whole levels from first tap to win and compares the manager's counter, set index and rows
// with what lies in the in-memory store. Finding a clue updates the count and the saved string;
// emptying a set locks taps, then brings in the next set; the last clue wins and wipes the save.
// The later fixture fills the store before anything is built, to test resuming. Many waits are
// chosen around the delay between sets and the pace at which rows appear.
class ClueManagerTest : public PlayFixture {
 protected:
  void SetUp() override {
    BuildScene();
    BuildLevel(10, 4);
  }
  // Names the clues that can be found right now, in the order they were built, so a whole set can
  // be compared at once.
  std::vector<std::string> Targets() const {
    std::vector<std::string> out;
    for (ClueElement* c : clues)
      if (c->isTarget && !c->found) out.push_back(c->gameObject()->name());
    return out;
  }
  // Counts what the player sees. Rows of finished sets stay in the list but are inactive, so the
  // list's size alone would be too large.
  int ActiveRows() const {
    int n = 0;
    for (auto& row : manager->CluesList())
      if (row && row->gameObject()->activeSelf()) ++n;
    return n;
  }
};

TEST(LevelChunks, SetsFollowListOrderAndOnlyTheLastIsShorter) {
  struct Case {
    int count, chunk;
    std::vector<int> sizes;
  };
  // A set size above the count gives one set of everything, and no clues give no sets at all, not
  // one empty set.
  Case cases[] = {{10, 4, {4, 4, 2}}, {10, 12, {10}}, {8, 4, {4, 4}}, {0, 4, {}}, {3, 1, {1, 1, 1}}};
  for (const Case& c : cases)
    EXPECT_EQ(Level::ChunkSizes(c.count, c.chunk), c.sizes) << c.count << " in sets of " << c.chunk;
}

TEST_F(ClueManagerTest, TenCluesInSetsOfFourAreWonOnTheTenth) {
  StartPlay();
  ASSERT_EQ(level->cluesChunk.size(), 3u);
  EXPECT_EQ(manager->CounterText(), "0/10");
  EXPECT_EQ(Targets(), (std::vector<std::string>{"Clue0", "Clue1", "Clue2", "Clue3"}));
  Seconds(1.5f);  // rows appear one every 0.25 s
  EXPECT_EQ(ActiveRows(), 4);
  EXPECT_EQ(manager->goalElements().size(), 10u) << "one goal slot per clue of the level";

  // The fourth find empties the set and takes the tap lock, which is why CanTap is already false
  // after this loop.
  for (int i = 0; i < 4; ++i) TapClue(i);
  EXPECT_EQ(manager->CounterText(), "4/10");
  EXPECT_FALSE(ClueManager::CanTap);
  EXPECT_EQ(level->cluesChunk[0].size(), 4u) << "the level's own set list is left whole";
  // Longer than the 1.8 s lock, so the next set is in play afterwards.
  Seconds(2.0f);
  EXPECT_TRUE(ClueManager::CanTap);
  EXPECT_EQ(manager->currentChunkIndex(), 1);
  EXPECT_EQ(Targets(), (std::vector<std::string>{"Clue4", "Clue5", "Clue6", "Clue7"}));
  Seconds(1.2f);
  EXPECT_EQ(ActiveRows(), 4) << "the old rows are hidden and the new set's rows shown";
  EXPECT_EQ(manager->CluesList().size(), 8u) << "old rows stay in the list";

  for (int i = 4; i < 8; ++i) TapClue(i);
  Seconds(2.0f);
  EXPECT_EQ(manager->currentChunkIndex(), 2);
  EXPECT_EQ(manager->remainingInChunk(), 2);
  TapClue(8);
  EXPECT_EQ(MainController::CurrentState(), GameState::Gameplay);
  // Nine of ten are found and the save still stands; it is the tenth that removes it.
  EXPECT_EQ(store.GetString("CollectedClues_Level_1"), "0,1,2,3,4,5,6,7,8");
  TapClue(9);
  EXPECT_EQ(MainController::CurrentState(), GameState::Levelwin);
  EXPECT_EQ(manager->CounterText(), "10/10");
  EXPECT_FALSE(store.HasKey("CollectedClues_Level_1")) << "a won level keeps no saved clues";
  EXPECT_FALSE(store.HasKey("ChunkIndex_Level_1"));
  Seconds(2.0f);
  EXPECT_EQ(manager->currentChunkIndex(), 2) << "no set follows the last";
}

TEST_F(ClueManagerTest, TapsAreLockedForTheSetChange) {
  StartPlay();
  for (int i = 0; i < 4; ++i) TapClue(i);
  // Clue4 belongs to the next set; until the lock lifts a tap on it does nothing at all.
  Seconds(1.0f);
  // Clue4 is not merely out of play here: the lock stops the tap before it is judged, so no wrong
  // tap is counted. Without a lock, a tap on a clue outside the set does count as wrong.
  TapClue(4);
  EXPECT_FALSE(clues[4]->found);
  EXPECT_EQ(tap->wrongTaps(), 0) << "a locked tap gives no feedback either";
  Seconds(0.6f);  // 1.0 + 4 frames of the tap + 0.6 < 1.8 s
  TapClue(4);
  EXPECT_FALSE(clues[4]->found);
  // The last tap took 4 frames and ended at about 1.73 s, so this brings the time to 2.03 s, past
  // the lock.
  Seconds(0.3f);
  TapClue(4);
  EXPECT_TRUE(clues[4]->found);
}

TEST_F(ClueManagerTest, AClueFoundBeforeItsRowAppearsGetsACheckedRow) {
  StartPlay();
  // Rows come 0.25 s apart and this tap ends within the first frames of play, so the find is made
  // before there is a row to tick.
  TapClue(3);  // its row is the last of the set to come up
  ASSERT_TRUE(clues[3]->found);
  Seconds(1.5f);
  ASSERT_EQ(manager->CluesList().size(), 4u);
  // Compares both ways: the row of Clue3 must be ticked and the other three must not.
  for (auto& row : manager->CluesList())
    EXPECT_EQ(row->ticked(), row->gameObject()->name() == "Clue3") << row->gameObject()->name();
}

TEST_F(ClueManagerTest, FoundIndexesAreSavedInFindingOrderWithoutRepeats) {
  StartPlay();
  TapClue(3);
  TapClue(0);
  EXPECT_EQ(store.GetString("CollectedClues_Level_1"), "3,0");
  // Saving the same clue again must not give "3,0,3".
  level->SaveCollectedClues(clues[3]);
  EXPECT_EQ(store.GetString("CollectedClues_Level_1"), "3,0");
  EXPECT_EQ(store.flushCount > 0, true) << "every write is flushed at once";
  int flushes = store.flushCount;
  level->ClearCollectedClues();
  EXPECT_FALSE(store.HasKey("CollectedClues_Level_1"));
  EXPECT_TRUE(level->collectedClues.empty());
  // Clearing has to flush as well, or the removed keys could come back after a sudden exit.
  EXPECT_GT(store.flushCount, flushes);
}

TEST_F(ClueManagerTest, WrongTapsCostNothingAndCluesOutOfPlayAreNotFound) {
  StartPlay();
  TapClue(5);  // in a later set
  EXPECT_FALSE(clues[5]->found);
  EXPECT_EQ(tap->wrongTaps(), 1);
  EXPECT_EQ(manager->CounterText(), "0/10");
}

TEST_F(ClueManagerTest, TheLastClueFoundAfterAFailWinsOncePlayResumes) {
  StartPlay();
  for (int set = 0; set < 3; ++set) {
    // The extra bound i < 9 leaves Clue9 unfound: the sets give 0-3, 4-7 and then 8 alone.
    for (int i = set * 4; i < std::min(10, set * 4 + 4) && i < 9; ++i) TapClue(i);
    Seconds(2.0f);
  }
  ASSERT_EQ(manager->cluesCounter(), 9);
  MainController::instance->SetGameState(GameState::Levelfail);
  // Called directly, as no tap is involved. The clue is counted and saved although the level has
  // failed, but the win has to wait for the state to return to Gameplay.
  clues[9]->ClueDetected();  // a hint's flight ending after the time ran out
  EXPECT_EQ(MainController::CurrentState(), GameState::Levelfail);
  EXPECT_EQ(manager->CounterText(), "10/10");
  EXPECT_EQ(store.GetString("CollectedClues_Level_1"), "0,1,2,3,4,5,6,7,8,9");
  MainController::instance->SetGameState(GameState::Gameplay);  // time bought
  Frames(2);
  // The win comes from the resumed state and not from a new find, as there is no clue left that
  // could trigger it.
  EXPECT_EQ(MainController::CurrentState(), GameState::Levelwin);
  EXPECT_FALSE(store.HasKey("CollectedClues_Level_1"));
}

TEST_F(ClueManagerTest, ResumedPlayKeepsTheSetInPlay) {
  StartPlay();
  TapClue(0);
  MainController::instance->SetGameState(GameState::Levelfail);
  MainController::instance->SetGameState(GameState::Gameplay);
  // Long enough for a second run of rows to appear, had resuming started the set again.
  Seconds(1.5f);
  EXPECT_EQ(manager->remainingInChunk(), 3);
  EXPECT_EQ(manager->CluesList().size(), 4u) << "no second copy of the list";
}

TEST_F(ClueManagerTest, EveryStartOfPlayRunsTheUnlockSequence) {
  GameObject* sequence = scene().CreateObject("Unlock", &level->transform());
  sequence->SetActive(false);
  int runs = 0;
  level->unlockSequenceObject = sequence;
  // The lambda is a coroutine that reads its capture through the closure object, so the copy held
  // by the level has to outlive the routine. The counter is a local of the test and outlives both.
  level->unlockRoutine = [&runs]() -> Routine {
    ++runs;
    co_return;
  };
  StartPlay();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(sequence->activeSelf());
  EXPECT_TRUE(manager->initialized());
  TapClue(0);
  MainController::instance->SetGameState(GameState::Levelfail);
  MainController::instance->SetGameState(GameState::Gameplay);
  EXPECT_EQ(runs, 2) << "again when play resumes";
  // A manager that began again would have lost the found clue or counted it twice.
  EXPECT_EQ(manager->cluesCounter(), 1) << "the clues are not started again";
}

// Has no SetUp on purpose: each test writes the store first and builds the scene afterwards, so
// that the level meets its saved progress as it starts.
class SavedProgressTest : public PlayFixture {};

TEST_F(SavedProgressTest, ResumeRestoresFoundCluesAndTheSetInPlay) {
  // Clues 0 to 3 are the whole first set and 5 is in the second, so of the set 4-7 there remain 4,
  // 6 and 7.
  store.SetString("CollectedClues_Level_1", "0,1,2,3,5");
  store.SetInt("ChunkIndex_Level_1", 1);
  BuildScene();
  BuildLevel(10, 4);
  StartPlay();
  for (int i : {0, 1, 2, 3, 5}) EXPECT_FALSE(clues[size_t(i)]->gameObject()->activeSelf()) << i;
  EXPECT_EQ(manager->currentChunkIndex(), 1);
  EXPECT_EQ(manager->CounterText(), "5/10");
  EXPECT_EQ(manager->remainingInChunk(), 3);
  Seconds(1.5f);
  int taken = 0;
  for (auto& g : manager->goalElements())
    if (g->GetComponent<ClueCanvasGoalImage>()->isTaken) ++taken;
  EXPECT_EQ(taken, 5) << "found clues fill their slots at once";
  for (int i : {4, 6, 7}) TapClue(i);
  Seconds(2.0f);
  EXPECT_EQ(manager->currentChunkIndex(), 2);
  EXPECT_EQ(store.GetInt("ChunkIndex_Level_1"), 2);
  TapClue(8);
  TapClue(9);
  EXPECT_EQ(MainController::CurrentState(), GameState::Levelwin);
}

TEST_F(SavedProgressTest, ASetWhoseCluesAreAllFoundIsPassedOver) {
  // With no index the level would begin at set 0, where nothing is left to find, and play could
  // not go on unless that set is skipped.
  store.SetString("CollectedClues_Level_1", "0,1,2,3");  // the set index was never saved
  BuildScene();
  BuildLevel(10, 4);
  StartPlay();
  EXPECT_EQ(manager->currentChunkIndex(), 1);
  EXPECT_EQ(manager->remainingInChunk(), 4);
}

TEST_F(SavedProgressTest, UnreadablePiecesAreSkippedAndACompletedStringIsCleared) {
  struct Case {
    int count;
    std::string saved;
    std::vector<int> restored;
    bool cleared;
  };
  // The "x" and the empty piece are dropped while the rest is kept in order. In the second case
  // all four clues are found, so nothing is restored and both keys go. In the third, 7 is kept in
  // the order although the level has six clues.
  Case cases[] = {{6, "1,2,x,4", {1, 2, 4}, false}, {4, "0,1,2,3", {}, true}, {6, "2,,7", {2, 7}, false}};
  for (const Case& c : cases) {
    engine.scene().Clear();
    // These are plain pointers into the scene just cleared, and BuildLevel appends, so old entries
    // would shift the indexes.
    clues.clear();
    store.DeleteAll();
    store.SetString("CollectedClues_Level_1", c.saved);
    store.SetInt("ChunkIndex_Level_1", 0);
    BuildScene();
    BuildLevel(c.count, 4);
    Frames(1);
    // Called directly, without starting play, so that the parsing is seen by itself.
    level->LoadCollectedClues();
    EXPECT_EQ(level->collectedClues.order(), c.restored) << c.saved;
    EXPECT_EQ(store.HasKey("CollectedClues_Level_1"), !c.cleared) << c.saved;
    EXPECT_EQ(store.HasKey("ChunkIndex_Level_1"), !c.cleared) << c.saved;
    for (int i = 0; i < c.count; ++i) {
      bool collected = std::find(c.restored.begin(), c.restored.end(), i) != c.restored.end();
      EXPECT_EQ(clues[size_t(i)]->gameObject()->activeSelf(), !collected) << c.saved << " clue " << i;
    }
  }
}

TEST_F(SavedProgressTest, IndexesFollowTheLevelsOrderNotTheOrderObjectsWereMade) {
  BuildScene();
  // Objects made in one order and arranged in another: the level's order is the arrangement.
  GameObject* root = scene().CreateObject("Level");
  GameObject* late = scene().CreateObject("Second", &root->transform());
  GameObject* early = scene().CreateObject("First", &root->transform());
  // "First" was made second; moving it to the front makes the sibling order differ from the order
  // of creation.
  early->transform().SetAsFirstSibling();
  late->AddComponent<ClueElement>();
  early->AddComponent<ClueElement>();
  GameObject* stranger = scene().CreateObject("NotOfThisLevel");
  stranger->AddComponent<ClueElement>();
  // Added after the clues are in place; the stranger has no parent in this level and must be left
  // out of its list.
  level = root->AddComponent<Level>();
  Frames(1);
  ASSERT_EQ(level->_allCluesList.size(), 2u) << "only the level's own clues";
  EXPECT_EQ(level->_allCluesList[0]->gameObject()->name(), "First");
  EXPECT_EQ(level->_allCluesList[1]->gameObject()->name(), "Second");
}

}  // namespace
}  // namespace kh::testing
