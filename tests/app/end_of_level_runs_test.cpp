// The end of a level played through the keyhole binary, as a player meets it: a win counted to
// the end, Next pressed during the coin flight, time bought with exactly the price and refused
// one coin short, Retry from the fail panel, and the game killed during the coin flight.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/store/sqlite_store.h"
#include "tests/app/keyhole_run.h"

namespace kh {
namespace {

using testing::KeyholeRun;
using testing::RunResult;

// Plays scripts against the real binary in a data folder owned by each test, then judges the
// result by the exit code, which reflects the script's expect lines, and by the values left in the
// SQLite store. SeedCoins writes a balance before the game starts and StoredInt reads one after it
// has ended. Tests that start the game again on the same folder check what survives a restart. The
// last test launches the binary with fork and exec, since it needs a process id to kill.
void SeedCoins(const KeyholeRun& run, int coins) {
  std::string problem;
  auto store = SqliteStore::Open(run.Path("keyhole.db"), &problem);
  // A failed ASSERT returns from this helper alone: the failure is recorded, but the calling test
  // carries on.
  ASSERT_TRUE(problem.empty()) << problem;
  store->SetInt("COINS", coins);
  ASSERT_TRUE(store->Flush());
}

// The tests pass -1 as the fallback, so a missing key can't be mistaken for a stored balance of 0.
int StoredInt(const KeyholeRun& run, const std::string& key, int fallback) {
  std::string problem;
  auto store = SqliteStore::Open(run.Path("keyhole.db"), &problem);
  EXPECT_TRUE(problem.empty()) << problem;
  return store ? store->GetInt(key, fallback) : fallback;
}

// The keys c (win) and f (fail) in the scripts work only because --dev-keys is passed here.
RunResult PlayScript(const KeyholeRun& run, const std::string& script) {
  run.WriteFile("play.txt", script);
  return run.Run({"--headless", "--dev-keys", "--script", run.Path("play.txt"), "--report", "-"});
}

// Level 1 is won with the developer key 1.5 s after the start.
const char* kWin = "wait 1.5\ntap 360 640\nkey c\n";

// The balance goes from the starting 100 to 120 at once, while the panel's rewardShown catches up
// later: still 100 in the progress stage, 120 when done. The waits sample the stages about 4.3,
// 5.3 and 7.3 s after the win, so a change to the panel's timing means changing them too.
TEST(EndOfLevelRuns, AWinCountedToTheEnd) {
  KeyholeRun run;
  auto r = PlayScript(run, std::string(kWin) +
                               "frames 1\n"
                               "expect coins 120\n"  // paid with the win
                               "expect win.stage pause\n"
                               "expect win.rewardShown null\n"
                               "wait 4.3\n"
                               "expect win.stage progress\n"
                               "expect win.progressFrom 0\n"
                               "expect win.rewardShown 100\n"
                               "wait 1\n"
                               "expect win.stage coins\n"
                               "expect win.progressShown 0.142857\n"  // 1 of the first map's 7
                               "expect store.PROGRESS 0.142857\n"
                               "wait 2\n"
                               "expect win.stage done\n"
                               "expect win.rewardShown 120\n"
                               "expect coins 120\n"
                               "expect loading.transition none\n"
                               "click NextButton\n"
                               "frames 2\n"
                               "expect loading.transition closing\n"
                               "wait 1\n"
                               "expect savedLevel 2\n");
  EXPECT_EQ(r.exitCode, 0) << r.out.substr(0, 2000) << r.err.substr(0, 2000);
  EXPECT_EQ(StoredInt(run, "COINS", -1), 120);
  EXPECT_EQ(StoredInt(run, "LEVEL_NUM", -1), 2);
}

TEST(EndOfLevelRuns, NextDuringTheFlightKeepsTheRewardOnce) {
  KeyholeRun run;
  // The coins stage has begun by 5.3 s after the win, so 5.6 s falls inside it. The second click
  // must neither skip to level 3 nor pay another 20 coins.
  auto r = PlayScript(run, std::string(kWin) +
                               "wait 5.6\n"
                               "expect win.stage coins\n"
                               "click NextButton\n"
                               "click NextButton\n"
                               "wait 2\n"
                               "expect savedLevel 2\n"
                               "expect coins 120\n");
  EXPECT_EQ(r.exitCode, 0) << r.out.substr(0, 2000) << r.err.substr(0, 2000);
  // The next start still holds it, once.
  r = run.Run({"--headless", "--frames", "90", "--report", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.Report()["coins"], 120);
  EXPECT_EQ(r.Report()["savedLevel"], 2);
}

TEST(EndOfLevelRuns, TimeBoughtWithExactlyThePriceLeavesNothing) {
  KeyholeRun run;
  SeedCoins(run, 100);
  // The coins are not taken at the click: the balance still reads 100 in the timeAdded stage and 0
  // once play has resumed. The double click must buy just once.
  auto r = PlayScript(run,
                      "wait 1.5\ntap 360 640\nkey f\nwait 0.7\n"
                      "expect fail.stage offer\n"
                      "expect fail.price 100\n"
                      "click PlayOnButton\n"
                      "click PlayOnButton\n"
                      "frames 2\n"
                      "expect fail.stage timeAdded\n"
                      "expect coins 100\n"
                      "wait 2.8\n"
                      "expect state Gameplay\n"
                      "expect fail.stage null\n"
                      "expect coins 0\n");
  EXPECT_EQ(r.exitCode, 0) << r.out.substr(0, 2000) << r.err.substr(0, 2000);
  EXPECT_EQ(StoredInt(run, "COINS", -1), 0);
}

TEST(EndOfLevelRuns, OneCoinShortPlaysTheNoCoinAnswerAndSpendsNothing) {
  KeyholeRun run;
  SeedCoins(run, 99);
  // The final wait of 3 s is longer than the 2.8 s after which bought time has play running again
  // in the test above, so a wrongly granted purchase would show as Gameplay here.
  auto r = PlayScript(run,
                      "wait 1.5\ntap 360 640\nkey f\nwait 0.7\n"
                      "click PlayOnButton\n"
                      "frames 2\n"
                      "expect fail.stage noCoins\n"
                      "wait 3\n"
                      "expect state Levelfail\n"
                      "expect coins 99\n"
                      "expect panels.fail true\n");
  EXPECT_EQ(r.exitCode, 0) << r.out.substr(0, 2000) << r.err.substr(0, 2000);
  EXPECT_EQ(StoredInt(run, "COINS", -1), 99);
}

TEST(EndOfLevelRuns, RetryFromTheFailPanelReplaysTheLevel) {
  KeyholeRun run;
  auto r = PlayScript(run,
                      "wait 1.5\ntap 360 640\nkey f\nwait 0.7\n"
                      "click RetryButton\n"
                      "click RetryButton\n"
                      "wait 1.5\n"
                      "expect state Gameplay\n"
                      "expect level 1\n"
                      "expect savedLevel 1\n"
                      "expect panels.fail false\n"
                      "expect fail.stage null\n"
                      "expect coins 100\n");
  EXPECT_EQ(r.exitCode, 0) << r.out.substr(0, 2000) << r.err.substr(0, 2000);
}

// The game writes its report into a pipe during the coin flight and then blocks on a second pipe
// nobody reads, so it is killed exactly there, before the first coin lands.
TEST(EndOfLevelRuns, AKillDuringTheCoinFlightKeepsTheReward) {
  KeyholeRun run;
  const std::string flight = run.Path("flight.pipe"), hold = run.Path("hold.pipe");
  // Opening a named pipe for writing blocks until someone opens it for reading, which is what
  // holds the game in place at each report.
  ASSERT_EQ(mkfifo(flight.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(hold.c_str(), 0600), 0);
  // The stage turns to coins by about 5.3 s after the win, so 5.35 s lands just inside the flight,
  // with rewardShown still at 100.
  run.WriteFile("play.txt",
                std::string(kWin) + "wait 5.35\nreport " + flight + "\nreport " + hold + "\n");
  const std::string script = run.Path("play.txt");
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    execl(KEYHOLE_BINARY, KEYHOLE_BINARY, "--headless", "--dev-keys", "--data-dir",
          run.dataDir().c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit leaves without running the exit handlers or flushing the
    // buffers copied from the test process.
    _exit(127);
  }
  std::stringstream text;
  {
    std::ifstream in(flight);  // opens once the game has reached the report
    // Reads until the game closes its end of the pipe, so the report is complete before the kill.
    text << in.rdbuf();
  }
  // The game now waits to open the second pipe.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // Proves that the signal ended the game, and that it had not already exited by itself.
  ASSERT_TRUE(WIFSIGNALED(status));

  // With exceptions turned off, broken JSON gives a discarded value, which the is_object check
  // below catches and prints.
  nlohmann::json during = nlohmann::json::parse(text.str(), nullptr, false);
  ASSERT_TRUE(during.is_object()) << text.str();
  EXPECT_EQ(during["win"]["stage"], "coins");
  EXPECT_EQ(during["win"]["rewardShown"], 100) << "no coin had landed yet";

  // Same data folder, no script: 90 frames, or 1.5 s of play, are enough for the new process to
  // load the store and report it.
  auto r = run.Run({"--headless", "--frames", "90", "--report", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  nlohmann::json after = r.Report();
  EXPECT_EQ(after["coins"], 120) << "the next start shows the rewarded balance";
  EXPECT_EQ(after["hud"]["coins"], "120");
  EXPECT_EQ(after["savedLevel"], 2) << "the won level stays won: play goes on with the next";
  EXPECT_EQ(StoredInt(run, "WIN_REWARD_LEVEL", -1), -1);
}

}  // namespace
}  // namespace kh
