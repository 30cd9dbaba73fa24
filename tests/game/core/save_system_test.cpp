// Every save-system operation against the store: keys, defaults, clamps and the settings copies.
#include "game/core/save_system.h"

#include <gtest/gtest.h>

#include "game/hud/ui_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/graphic.h"
#include "tests/game/flow/game_fixture.h"

namespace kh {
namespace {

// Runs a SaveSystem component against an in-memory store put behind PlayerPrefs. The sound and
// haptic switches are static and would carry a value from one test to the next, so both are set to
// 1 before each test.
class SaveSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::SetStore(&store);
    SaveSystem::SoundEnabled = 1;
    SaveSystem::HapticEnabled = 1;
  }
  void TearDown() override {
    // The scene is cleared while the store is still attached, and only then is the store detached,
    // since it is destroyed along with the fixture.
    scene.Clear();
    PlayerPrefs::SetStore(nullptr);
  }
  // The component reads level and settings as it is created, so a test that needs stored values
  // writes them before calling this.
  SaveSystem& Make() { return *scene.CreateObject("Save")->AddComponent<SaveSystem>(); }

  MemoryStore store;
  Scene scene;
};

TEST_F(SaveSystemTest, FreshInstallReadsTheDefaults) {
  SaveSystem& save = Make();
  EXPECT_EQ(save.currentLevel, 1);
  EXPECT_EQ(save.GetSavedCoins(), 100);
  // No hints are on offer until the tutorial is done; the allowance of 3 appears after
  // MarkHintTutorialDone.
  EXPECT_EQ(save.GetFreeHintsRemaining(), 0);
  EXPECT_FALSE(save.IsHintTutorialDone());
  EXPECT_EQ(save.GetProgress(), 0.0f);
  EXPECT_EQ(save.GetProgressIndex(), 0);
  EXPECT_TRUE(save.GetSoundState());
  EXPECT_TRUE(save.GetHapticState());
  EXPECT_FALSE(save.HasLevelUnlockShown(4));
  EXPECT_TRUE(store.values().empty()) << "reading writes nothing";
}

TEST_F(SaveSystemTest, CreationLoadsLevelAndSettingsFromTheStore) {
  store.SetInt("LEVEL_NUM", 12);
  store.SetInt("HAPTIC", 0);
  store.SetInt("SOUND", 0);
  SaveSystem& save = Make();
  EXPECT_EQ(save.CurrentLevel(), 12);
  // SetUp left both switches at 1, so a false here can only come from the zeros loaded at
  // creation.
  EXPECT_FALSE(SaveSystem::GetHapticState());
  EXPECT_FALSE(SaveSystem::GetSoundState());
}

TEST_F(SaveSystemTest, StoredLevelBelowOneReadsAsLevelOneAndKeepsTheStore) {
  for (int stored : {0, -4}) {
    // A new capture for each value, so that -4 has to log its own error and cannot pass on the one
    // logged for 0.
    testing::LogCapture log;
    store.SetInt("LEVEL_NUM", stored);
    SaveSystem& save = Make();
    EXPECT_EQ(save.currentLevel, 1) << stored;
    EXPECT_TRUE(log.Has(LogLevel::Error, "LEVEL_NUM")) << stored;
    EXPECT_EQ(store.GetInt("LEVEL_NUM"), stored) << "nothing is rewritten until the level advances";
  }
}

TEST_F(SaveSystemTest, FreeHintsFollowTheTutorialAndNeverGoBelowZero) {
  SaveSystem& save = Make();
  save.UseFreeHint();
  // Looks for the key rather than the value: a missing key and a stored 0 would both read as no
  // hints.
  EXPECT_FALSE(store.HasKey("FREE_HINTS")) << "no hint to use before the tutorial";
  save.MarkHintTutorialDone();
  EXPECT_EQ(store.GetInt("HINT_TUTORIAL_DONE"), 1);
  EXPECT_EQ(save.GetFreeHintsRemaining(), 3);
  for (int i = 0; i < 3; ++i) save.UseFreeHint();
  EXPECT_EQ(save.GetFreeHintsRemaining(), 0);
  // A fourth use after 3, 2, 1, 0 must leave 0. The default of -1 in the next check tells a stored
  // 0 from a key that was never written.
  save.UseFreeHint();
  EXPECT_EQ(store.GetInt("FREE_HINTS", -1), 0);
  save.SetFreeHints(-5);
  EXPECT_EQ(store.GetInt("FREE_HINTS", -1), 0);
  save.SetFreeHints(7);
  EXPECT_EQ(save.GetFreeHintsRemaining(), 7);
}

TEST_F(SaveSystemTest, ProgressIsClampedAndItsIndexStored) {
  SaveSystem& save = Make();
  struct Case {
    float in, stored;
  };
  // 1.7 is cut to 1, -0.2 is raised to 0 and 0.45 passes unchanged. The -1 default lies outside
  // the range, so it would reveal a value that was not stored.
  for (Case c : {Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.45f, 0.45f}}) {
    save.SaveProgress(c.in);
    EXPECT_FLOAT_EQ(store.GetFloat("PROGRESS", -1.0f), c.stored) << c.in;
    EXPECT_FLOAT_EQ(save.GetProgress(), c.stored);
  }
  save.SaveProgressIndex(2);
  EXPECT_EQ(save.GetProgressIndex(), 2);
  EXPECT_EQ(store.GetInt("PROGRESS_INDEX"), 2);
}

TEST_F(SaveSystemTest, DamagedProgressIndexReadsAsZero) {
  store.SetInt("PROGRESS_INDEX", -3);
  // Opened before Make() so that the error is caught whether it is logged at creation or on the
  // read.
  testing::LogCapture log;
  EXPECT_EQ(Make().GetProgressIndex(), 0);
  EXPECT_TRUE(log.Has(LogLevel::Error, "PROGRESS_INDEX"));
}

TEST_F(SaveSystemTest, SpendCoinOnlyWhenTheBalanceCoversIt) {
  SaveSystem& save = Make();
  GameObject* hud = scene.CreateObject("HUD");
  auto* ui = hud->AddComponent<UIController>();
  ui->coinNumText = scene.CreateObject("Coins", &hud->transform())->AddComponent<Label>();
  // No balance produces this text, so any redraw of the counter shows up as a change.
  ui->coinNumText->text = "shown";
  // As the scene wires it: the store tells of spent coins, the HUD redraws.
  save.coinsSpent.Add([ui](std::int32_t left) { ui->UpdateCoinUi(left); });

  // One coin short of the price. The spend has to fail whole: no coins taken and no coinsSpent
  // call.
  save.SaveCoins(99);
  EXPECT_FALSE(save.SpendCoin(100));
  EXPECT_EQ(save.GetSavedCoins(), 99);
  EXPECT_EQ(ui->coinNumText->text, "shown") << "a refused spend does not redraw the counter";

  // A balance equal to the price is enough, leaving 0, and the listener receives what is left
  // rather than what was spent.
  save.SaveCoins(100);
  EXPECT_TRUE(save.SpendCoin(100));
  EXPECT_EQ(store.GetInt("COINS", -1), 0);
  EXPECT_EQ(ui->coinNumText->text, "0");

  // The balance test alone would let this through, as 50 covers -20, and the subtraction would
  // then give 70.
  save.SaveCoins(50);
  EXPECT_FALSE(save.SpendCoin(-20)) << "a negative spend would mint coins";
  EXPECT_EQ(save.GetSavedCoins(), 50);
}

TEST_F(SaveSystemTest, LevelAdvancesAndIsStored) {
  store.SetInt("LEVEL_NUM", 4);
  SaveSystem& save = Make();
  // The member and the stored number must move together from 4 to 5, as the next start reads only
  // the store.
  save.IncreaseLevel();
  EXPECT_EQ(save.currentLevel, 5);
  EXPECT_EQ(store.GetInt("LEVEL_NUM"), 5);
}

TEST_F(SaveSystemTest, SettingsGoToMemoryAndStoreWithoutASoundsController) {
  SaveSystem& save = Make();
  // The scene holds nothing but the SaveSystem, so both toggles have to work with no sounds
  // controller to tell.
  save.ToggleSound(false);
  save.ToggleHaptic(false);
  EXPECT_EQ(store.GetInt("SOUND", -1), 0);
  EXPECT_EQ(store.GetInt("HAPTIC", -1), 0);
  EXPECT_EQ(SaveSystem::SoundEnabled, 0);
  EXPECT_EQ(SaveSystem::HapticEnabled, 0);
  store.SetInt("SOUND", 1);
  EXPECT_FALSE(save.GetSoundState()) << "the state reads memory, not the store";
  save.ToggleSound(true);
  EXPECT_EQ(store.GetInt("SOUND", -1), 1);
}

TEST_F(SaveSystemTest, UnlockFlagsArePerLevel) {
  SaveSystem& save = Make();
  // 12 is chosen because its text begins with 1: the flag of level 12 must not count for level 1.
  save.MarkLevelUnlockShown(12);
  EXPECT_EQ(store.GetInt("LEVEL_UNLOCK_SHOWN_12"), 1);
  EXPECT_TRUE(save.HasLevelUnlockShown(12));
  EXPECT_FALSE(save.HasLevelUnlockShown(1));
  // The exact key text is part of the save format. Changing it would leave clues and chunk indices
  // already stored under the old names unread.
  EXPECT_EQ(SaveSystem::CollectedCluesKey(12), "CollectedClues_Level_12");
  EXPECT_EQ(SaveSystem::ChunkIndexKey(3), "ChunkIndex_Level_3");
}

}  // namespace
}  // namespace kh
