// The settings and the room's life as a script meets them: a switch clicked in one run is still
// off in the next, the report's settings, ambient, cleaning and fps fields.
#include <gtest/gtest.h>

#include "platform/store/sqlite_store.h"
#include "tests/app/keyhole_run.h"

namespace kh {
namespace {

using testing::KeyholeRun;

// Two runs of the program share one KeyholeRun folder, and with it keyhole.db, so what the first
// run saves is what the second starts from. The expect lines inside the scripts do the checking,
// and the test sees their outcome through the exit code.
TEST(SettingsCli, SoundTurnedOffInALevelIsStillOffAfterARestart) {
  KeyholeRun run;
  {
    // Level 4, its tutorials behind the player: the home page, then play.
    std::string problem;
    // The inner scope ends the store's use before the program opens the same file.
    auto store = SqliteStore::Open(run.Path("keyhole.db"), &problem);
    store->SetInt("HINT_TUTORIAL_DONE", 1);
    store->SetInt("LEVEL_NUM", 4);
    // Has to come before the run, which reads these values from the file.
    store->Flush();
  }
  run.WriteFile("off.txt",
                "wait 1.5\n"
                "click PlayButton\n"
                "wait 1\n"
                "expect state Gameplay\n"
                "click PauseButton\n"
                "frames 2\n"
                "click SettingsButton\n"
                "wait 0.4\n"
                "expect settings.open level\n"
                "click SoundToggle\n"
                "click MusicToggle\n"
                "frames 2\n"
                "expect sound false\n"
                "expect settings.music false\n"
                "click CloseButton\n"
                "wait 0.4\n"
                "expect settings.open null\n");
  auto first = run.Run({"--headless", "--script", run.Path("off.txt")});
  // The second run proves nothing unless the first really switched the sound off, so the test
  // stops here on failure.
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // Music was switched off as well and must stay off, while effects, never touched, stays true.
  // Clicking the sound switch again shows that it starts from the saved state: one click turns it
  // on.
  run.WriteFile("check.txt",
                "wait 1.5\n"
                "click PlayButton\n"
                "wait 1\n"
                "expect sound false\n"
                "expect settings.music false\n"
                "expect settings.effects true\n"
                "expect store.SOUND 0\n"
                "click PauseButton\n"
                "frames 2\n"
                "click SettingsButton\n"
                "wait 0.4\n"
                "click SoundToggle\n"
                "frames 2\n"
                "expect sound true\n");
  auto second = run.Run({"--headless", "--script", run.Path("check.txt")});
  EXPECT_EQ(second.exitCode, 0) << second.err << second.out;
}

TEST(SettingsCli, TheHomePagesGearOpensItsOwnPanel) {
  KeyholeRun run;
  // The panel reports itself as home, where the one opened from the pause menu reports level.
  // After it closes, the home page must still be showing.
  run.WriteFile("home.txt",
                "wait 1.5\n"
                "expect panels.home true\n"
                "click HomeSettingsButton\n"
                "wait 0.4\n"
                "expect settings.open home\n"
                "click HapticToggle\n"
                "expect haptics false\n"
                "expect store.HAPTIC 0\n"
                "click HomeSettingsCloseButton\n"
                "wait 0.4\n"
                "expect settings.open null\n"
                "expect panels.home true\n");
  // The level is chosen past the first because a new player's first level opens without the home
  // page.
  auto r = run.Run({"--headless", "--level", "4", "--script", run.Path("home.txt")});
  EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
}

TEST(SettingsCli, TheReportShowsTheRoomsLifeAndTheReadout) {
  KeyholeRun run;
  // The dash sends the report to standard output, where r.Report() reads it. At 60 frames per
  // second, 240 frames give the room four seconds.
  auto r = run.Run({"--headless", "--level", "5", "--fps", "--frames", "240", "--report", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  nlohmann::json report = r.Report();
  EXPECT_GE(report["ambient"].get<int>(), 2);
  // Checked first because reading an absent entry as a double would throw.
  ASSERT_TRUE(report["cleaning"].contains("h1_kitchen")) << report["cleaning"];
  EXPECT_GT(report["cleaning"]["h1_kitchen"].get<double>(), 0.0);
  EXPECT_EQ(report["fps"]["shown"], true);
  EXPECT_EQ(report["fps"]["text"], "60.0 FPS");
  EXPECT_TRUE(report["settings"]["open"].is_null());

  // The same program without --fps, to show that the readout is off unless asked for.
  auto plain = run.Run({"--headless", "--frames", "30", "--report", "-"});
  nlohmann::json quiet = plain.Report();
  EXPECT_EQ(quiet["fps"]["shown"], false);
  EXPECT_TRUE(quiet["fps"]["text"].is_null());
}

}  // namespace
}  // namespace kh
