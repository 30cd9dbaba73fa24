// Stored numbers the game counts with or builds keys from, at the edges of their type.
#include <gtest/gtest.h>

#include <climits>

#include "game/core/save_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/store/key_value_store.h"

namespace kh {
namespace {

// Points PlayerPrefs at a store in memory and silences the log, so a SaveSystem reads just what
// the test stored. Each test must write the store before Make.
class StoredValues : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = Log::SetSink([](LogLevel, const std::string&) {});
    PlayerPrefs::SetStore(&store);
  }
  void TearDown() override {
    // The scene goes first, while its components still have a store behind them.
    scene.Clear();
    PlayerPrefs::SetStore(nullptr);
    Log::SetSink(previous);
  }
  SaveSystem& Make() { return *scene.CreateObject("Save")->AddComponent<SaveSystem>(); }

  MemoryStore store;
  Scene scene;
  Log::Sink previous;
};

TEST_F(StoredValues, TheLastLevelNumberDoesNotWrapOnTheNextLevel) {
  store.SetInt("LEVEL_NUM", INT_MAX);
  SaveSystem& save = Make();
  ASSERT_EQ(save.currentLevel, INT_MAX);
  // One more than INT_MAX would overflow a signed int, so the level has to stay where it is.
  save.IncreaseLevel();
  EXPECT_EQ(save.currentLevel, INT_MAX);
  EXPECT_EQ(store.GetInt("LEVEL_NUM"), INT_MAX);
}

TEST_F(StoredValues, LevelNumbersBelowOneReadAsTheFirstLevel) {
  for (int stored : {0, -1, INT_MIN}) {
    store.SetInt("LEVEL_NUM", stored);
    // Drops the previous pass's SaveSystem, so the new one reads the new number.
    scene.Clear();
    SaveSystem& save = Make();
    EXPECT_EQ(save.currentLevel, 1) << stored;
    save.IncreaseLevel();
    EXPECT_EQ(store.GetInt("LEVEL_NUM"), 2) << stored;
  }
}

}  // namespace
}  // namespace kh
