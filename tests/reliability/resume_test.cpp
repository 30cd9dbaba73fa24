// A level left mid-way comes back whole: the game is killed (SIGKILL) in the middle of level 1
// after two finds and started again. The filled goal slots show their clues' icons, the found
// clues are never offered again, the counter and the set are where they were, the countdown starts
// afresh, and the level can still be won.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/app/keyhole_run.h"

namespace kh {
namespace {

namespace fs = std::filesystem;
using testing::KeyholeRun;

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// Starts keyhole, waits until `marker` exists (or 60 s pass), then kills it outright.
bool RunUntilThenKill(const std::vector<std::string>& args, const std::string& marker) {
  pid_t pid = fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    std::vector<char*> argv = {const_cast<char*>(KEYHOLE_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(KEYHOLE_BINARY, argv.data());
    _exit(127);
  }
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool seen = false;
  while (std::chrono::steady_clock::now() < until) {
    if (fs::exists(marker) && fs::file_size(marker) > 0) {
      seen = true;
      break;
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return false;  // it ended by itself
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The report is written whole before the script goes on; give its file a moment to close.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  return seen;
}

TEST(Resume, ALevelKilledMidWayComesBackWholeAndIsStillWon) {
  KeyholeRun run;
  // Two finds, the store flushed (it flushes every two seconds of play), a report, then the game
  // is still running when it is killed. A fresh level 1 opens under its tutorial: Continue, and
  // its hand shows the suitcase.
  run.WriteFile("play.txt",
                "wait 2\n"
                "click ContinueButton\n"
                "wait 3\n"
                "tap-object Suitcase\n"
                "wait 1.5\n"
                "tap-object TeddyBear\n"
                "wait 1.5\n"
                "tap-object TopHat\n"
                "wait 3\n"
                "report " + run.Path("before.json") + "\n"
                "wait 600\n");
  // Headless, so the finds come at exact moments of play however busy the machine is; ten minutes
  // of play to run on after the report, ended by the kill.
  ASSERT_TRUE(RunUntilThenKill({"--headless", "--data-dir", run.dataDir(), "--level", "1", "--script",
                                run.Path("play.txt")},
                               run.Path("before.json")));
  nlohmann::json before = ReadJson(run.Path("before.json"));
  ASSERT_TRUE(before.is_object());
  // Whatever of the first set was in view was found.
  std::vector<std::string> found;
  for (const auto& slot : before["goalSlots"])
    if (slot["clue"].is_string()) found.push_back(slot["clue"]);
  ASSERT_GE(found.size(), 1u) << before["clueCounter"];

  const std::vector<std::string>& offscreen = testing::kOffscreen;
  auto again = run.Run({"--level", "1", "--frames", "240", "--report", run.Path("after.json")}, "", true, offscreen);
  if (again.exitCode == 1) GTEST_SKIP() << "no offscreen window here: " << again.err;
  ASSERT_EQ(again.exitCode, 0) << again.err;
  nlohmann::json after = ReadJson(run.Path("after.json"));
  EXPECT_EQ(after["clueCounter"], before["clueCounter"]);
  EXPECT_EQ(after["clueSet"]["index"], before["clueSet"]["index"]);
  EXPECT_EQ(after["store"]["CollectedClues_Level_1"], before["store"]["CollectedClues_Level_1"]);
  // The filled slots hold the same clues, each with its own icon (never a blank square).
  for (size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& slot = after["goalSlots"][i];
    EXPECT_EQ(slot["clue"], before["goalSlots"][i]["clue"]);
    EXPECT_EQ(slot["icon"], slot["clue"].get<std::string>() + " icon");
  }
  EXPECT_EQ(after["goalSlots"][found.size()]["isTaken"], false);
  // Found clues are not offered again.
  for (const auto& row : after["rows"])
    for (const std::string& name : found) EXPECT_NE(row["name"], name);
  // The countdown starts afresh, at the player's first touch, as for any level start.
  EXPECT_EQ(after["timer"]["started"], false);
  EXPECT_EQ(after["timer"]["seconds"], 240);

  // And the bot wins the resumed level.
  auto won = run.Run({"--headless", "--level", "1", "--autoplay", "--report", "-"});
  ASSERT_EQ(won.exitCode, 0) << won.err;
  EXPECT_EQ(won.Report()["state"], "Levelwin");
}

TEST(Resume, ALevelWithAContainerLeftMidWayIsStillWon) {
  // The playroom (level 14) holds clues inside containers: played a while, left, resumed, won.
  KeyholeRun run;
  auto part = run.Run({"--headless", "--level", "14", "--autoplay", "--frames", "600", "--report", "-"});
  ASSERT_EQ(part.exitCode, 0) << part.err;
  nlohmann::json left = part.Report();
  ASSERT_NE(left["state"], "Levelwin") << "the bot was to stop mid-way";
  auto won = run.Run({"--headless", "--level", "14", "--autoplay", "--report", "-"});
  ASSERT_EQ(won.exitCode, 0) << won.err;
  EXPECT_EQ(won.Report()["state"], "Levelwin");
}

TEST(Resume, AGameClosedOnTheWinCardGoesOnWithTheNextLevel) {
  // The bot wins level 1 and the run ends on the win card, before Next, as a player who closes
  // the game there.
  KeyholeRun run;
  auto won = run.Run({"--headless", "--autoplay", "--report", "-"});
  ASSERT_EQ(won.exitCode, 0) << won.err;
  nlohmann::json card = won.Report();
  ASSERT_EQ(card["state"], "Levelwin");
  ASSERT_EQ(card["store"].value("LEVEL_NUM", 1), 1) << "Next was not pressed";
  ASSERT_EQ(card["store"]["WIN_REWARD_LEVEL"], 1) << "the reward was paid with the win";
  const int coins = card["store"]["COINS"].get<int>();
  // The next start goes on with level 2, the reward kept and not paid again.
  auto next = run.Run({"--headless", "--frames", "120", "--report", "-"});
  ASSERT_EQ(next.exitCode, 0) << next.err;
  nlohmann::json start = next.Report();
  EXPECT_EQ(start["store"]["LEVEL_NUM"], 2);
  EXPECT_EQ(start["store"]["COINS"], coins);
  EXPECT_FALSE(start["store"].contains("WIN_REWARD_LEVEL"));
  EXPECT_EQ(start["panels"]["home"], true) << "level 2 starts on the home page";
}

}  // namespace
}  // namespace kh
