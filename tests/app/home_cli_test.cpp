// The home page and the unlock of a new room through the binary, with the shipped rooms: a fresh
// store played on to level 2, the same level started again, a retry, Play pressed twice, and the
// game stopped in the middle of the unlock and started again.
#include <gtest/gtest.h>

#include "platform/store/sqlite_store.h"
#include "tests/app/keyhole_run.h"

namespace kh {
namespace {

using testing::KeyholeRun;

// Wins the level in play (developer key C) and presses Next on the win panel.
// Next shows once the win sequence has counted the reward.
const char* kWinAndNext = "wait 1.5\nkey c\nwait 4.5\nclick NextButton\n";

// Reads the binary's store file directly, so call it once Run has returned and the game's process
// has ended. An opening problem fails the test through EXPECT but does not stop it: a store that
// did not open yields the fallback, and the printed problem then tells a missing value from an
// unreadable file.
int StoredInt(const KeyholeRun& run, const std::string& key, int fallback) {
  std::string problem;
  auto store = SqliteStore::Open(run.Path("keyhole.db"), &problem);
  EXPECT_TRUE(problem.empty()) << problem;
  return store ? store->GetInt(key, fallback) : fallback;
}

TEST(HomeCli, AFreshStorePlayedOnToLevelTwoMeetsTheHomePageAndTheUnlockOnce) {
  KeyholeRun run;
  // Times add up from the click on PlayButton: at 0.5 s the unlock is still waiting, at 0.5 + 3.3
  // = 3.8 s it is in flyIn, and by 3.8 + 4.9 = 8.7 s it has ended and the camera has its controls
  // back. A change to the length of any stage moves these points, here and in the test of the cut
  // unlock below.
  run.WriteFile("first.txt", std::string(kWinAndNext) +
                                 "wait 2.2\n"
                                 "expect panels.home true\n"
                                 "expect home.shown true\n"
                                 "expect level 2\n"
                                 "expect state None\n"
                                 "expect home.banner \"Level 8 - New Hotel\"\n"
                                 "expect home.cards.0.level 1\n"
                                 "expect home.cards.0.look completed\n"
                                 "expect home.cards.0.title Lobby\n"
                                 "expect home.cards.1.level 2\n"
                                 "expect home.cards.1.look newRoom\n"
                                 "expect home.cards.1.title Reception\n"
                                 "expect home.cards.2.look notActive\n"
                                 "wait 1\n"
                                 "click PlayButton\n"
                                 "wait 0.5\n"
                                 "expect home.shown false\n"
                                 "expect state Gameplay\n"
                                 "expect unlock.running true\n"
                                 "expect unlock.stage waiting\n"
                                 "expect camera.controls false\n"
                                 "wait 3.3\n"
                                 "expect unlock.stage flyIn\n"
                                 "wait 4.9\n"
                                 "expect unlock.running false\n"
                                 "expect camera.controls true\n"
                                 "expect camera.orthoSize 10\n"
                                 "expect store.LEVEL_UNLOCK_SHOWN_2 1\n");
  // --dev-keys is needed because kWinAndNext wins with key C. No --level is given, so the level
  // comes from the store, which is empty in this fresh folder.
  auto r = run.Run({"--headless", "--dev-keys", "--script", run.Path("first.txt")});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // Read from the file after the process has ended, so this shows that level 2 was really saved,
  // not just held in memory by the run. The fallback 0 cannot pass for the expected 2.
  EXPECT_EQ(StoredInt(run, "LEVEL_NUM", 0), 2);

  // The same level started again: the home page shows, the unlock does not run again.
  run.WriteFile("again.txt",
                "wait 1.2\n"
                "expect home.shown true\n"
                "expect home.cards.0.level 1\n"
                "click PlayButton\n"
                "wait 0.6\n"
                "expect state Gameplay\n"
                "expect unlock.running false\n"
                "expect unlock.stage null\n"
                "expect camera.controls true\n");
  // The same KeyholeRun means the same data folder: without --level the game starts on the level 2
  // that the first run stored, and finds that run's LEVEL_UNLOCK_SHOWN_2 mark. A new KeyholeRun
  // here would start from an empty store and test nothing.
  r = run.Run({"--headless", "--script", run.Path("again.txt")});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
}

TEST(HomeCli, ARetrySkipsTheHomePage) {
  KeyholeRun run;
  // From the start of a run the home page is up by 1.2 s, so looking 1.5 s after the retry leaves
  // it time to appear if the retry did bring it back.
  run.WriteFile("retry.txt",
                "wait 1.2\n"
                "expect home.shown true\n"
                "click PlayButton\n"
                "wait 1\n"
                "key r\n"
                "wait 1.5\n"
                "expect home.shown false\n"
                "expect panels.home false\n"
                "expect state Gameplay\n"
                "expect level 3\n");
  auto r = run.Run({"--headless", "--dev-keys", "--level", "3", "--script", run.Path("retry.txt")});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
}

TEST(HomeCli, PlayPressedTwiceStartsTheLevelOnce) {
  KeyholeRun run;
  // The first two clicks have no wait between them, so the second comes before the page has had
  // its 0.3 s to go. The last click is meant to fail, and the script must still go on after it,
  // since the report checked below is its last command.
  run.WriteFile("twice.txt",
                "wait 1.2\n"
                "click PlayButton\n"
                "click PlayButton\n"
                "frames 2\n"
                "expect state Gameplay\n"
                "wait 0.3\n"
                "expect home.shown false\n"
                "click PlayButton\n"  // the page is gone: the name is no longer there
                "frames 2\n"
                "expect state Gameplay\n"
                "report\n");
  auto r = run.Run({"--headless", "--level", "4", "--script", run.Path("twice.txt")});
  // Exit code 3 stands for a script that ran with failed steps, unlike the 0 of the other runs
  // here; the name in the error output ties the failure to the button.
  EXPECT_EQ(r.exitCode, 3) << "only the click on the closed page fails:\n" << r.out << r.err;
  EXPECT_NE(r.err.find("PlayButton"), std::string::npos) << r.err;
  EXPECT_EQ(r.Report()["state"], "Gameplay");
}

TEST(HomeCli, AGameStoppedDuringTheUnlockPlaysItAgainAndGivesTheControlsBack) {
  KeyholeRun run;
  // Stops 5 s after Play, between the flyIn seen at 3.8 s and the end seen by 8.7 s in the first
  // test, so the cinematic is well under way but not finished when the script runs out.
  run.WriteFile("cut.txt",
                "wait 1.2\n"
                "click PlayButton\n"
                "wait 5\n"
                "expect unlock.stage overlaysFading\n"
                "expect camera.controls false\n");
  auto r = run.Run({"--headless", "--level", "2", "--script", run.Path("cut.txt")});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(StoredInt(run, "LEVEL_UNLOCK_SHOWN_2", 0), 0) << "a cinematic cut short is not remembered";

  // The stage is waiting again 0.5 s after Play, so the unlock starts from its beginning and does
  // not resume at overlaysFading. By 0.5 + 7.9 = 8.4 s it has run to its end, and only now is the
  // shown mark stored.
  run.WriteFile("next.txt",
                "wait 1.2\n"
                "click PlayButton\n"
                "wait 0.5\n"
                "expect unlock.stage waiting\n"
                "wait 7.9\n"
                "expect unlock.running false\n"
                "expect camera.controls true\n"
                "expect store.LEVEL_UNLOCK_SHOWN_2 1\n");
  r = run.Run({"--headless", "--level", "2", "--script", run.Path("next.txt")});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
}

TEST(HomeCli, TheHomeSettingsButtonOpensAndClosesItsPanel) {
  KeyholeRun run;
  // Pressing Play after the panel has closed proves that the page beneath takes clicks again; a
  // panel left open over it would show here as a level that does not start.
  run.WriteFile("settings.txt",
                "wait 1.2\n"
                "click HomeSettingsButton\n"
                "wait 0.4\n"
                "click HomeSettingsCloseButton\n"
                "wait 0.4\n"
                "click PlayButton\n"
                "frames 2\n"
                "expect state Gameplay\n");
  auto r = run.Run({"--headless", "--level", "3", "--script", run.Path("settings.txt")});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
}

}  // namespace
}  // namespace kh
