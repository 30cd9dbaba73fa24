// The keyhole binary as a user meets it: exit codes 0 (done), 2 (bad usage or input) and
// 3 (a script expectation failed), the report, and a damaged save store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/store/sqlite_store.h"
#include "tests/app/keyhole_run.h"

namespace kh {
namespace {

using testing::KeyholeRun;

// Runs the keyhole binary through KeyholeRun and judges it from outside, by its exit code, its
// output and the files it leaves. Tests prepare the run's folder first, with a script, a store or
// a content folder, and then start the game on it. Where a report is asked for on "-", it is read
// back from the run's result as JSON.
TEST(Cli, FramesRunStopsAndReports) {
  KeyholeRun run;
  auto r = run.Run({"--headless", "--frames", "30", "--report", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  nlohmann::json report = r.Report();
  ASSERT_TRUE(report.is_object()) << r.out;
  EXPECT_EQ(report["frame"], 30);
  EXPECT_TRUE(report.contains("state"));
  EXPECT_TRUE(std::filesystem::exists(run.Path("keyhole.db")));
}

TEST(Cli, ReportGoesToAFile) {
  KeyholeRun run;
  auto r = run.Run({"--headless", "--frames", "3", "--report", run.Path("state.json")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream in(run.Path("state.json"));
  nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  EXPECT_EQ(report["frame"], 3);
}

TEST(Cli, BadUsageAndBadInputExitTwoWithAMessage) {
  KeyholeRun run;
  // The second line gives tap one number where it needs two, so the message must point at
  // bad.txt:2.
  run.WriteFile("bad.txt", "wait 1\ntap 10\n");
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // The last row is a valid command whose report cannot be written, because its folder does not
  // exist; that counts as bad input too.
  const std::vector<Case> cases = {
      {{"--no-such-option"}, "--no-such-option"},
      {{"--headless", "--frames", "ten"}, "--frames"},
      {{"--headless", "--script", run.Path("missing.txt")}, "missing.txt"},
      {{"--headless", "--script", run.Path("bad.txt")}, "bad.txt:2:"},
      {{"--headless", "--frames", "2", "--report", run.Path("no/such/folder/r.json")}, "r.json"},
  };
  for (const Case& c : cases) {
    auto r = run.Run(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args.back() << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST(Cli, ScriptFromStandardInputEndsWhenTheScriptDoes) {
  KeyholeRun run;
  auto r = run.Run({"--headless", "--script", "-", "--report", "-"}, "frames 12\nwait 0.5\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The script alone sets the length: 12 frames, then 0.5 s at 60 frames a second, which is 30
  // more, makes 42.
  EXPECT_EQ(r.Report()["frame"], 42);
}

TEST(Cli, FailedExpectationExitsThreeNamingTheLine) {
  KeyholeRun run;
  auto r = run.Run({"--headless", "--script", "-"}, "frames 2\nexpect frame 2\nexpect state Levelwin\n");
  EXPECT_EQ(r.exitCode, 3) << r.err;
  EXPECT_NE(r.err.find("standard input:3:"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("standard input:2:"), std::string::npos) << r.err;
}

TEST(Cli, CorruptStoreIsKeptAsideAndTheGameStartsFromDefaults) {
  KeyholeRun run;
  run.WriteFile("keyhole.db", std::string("this is not a database at all\0\x01\x02", 34) + std::string(4000, 'x'));
  auto r = run.Run({"--headless", "--frames", "20", "--report", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("could not be read"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::exists(run.Path("keyhole.db.corrupt-1")));
  // With the damaged file moved away, the run must show a new player's values: 100 coins and level
  // 1.
  nlohmann::json report = r.Report();
  EXPECT_EQ(report["coins"], 100);
  EXPECT_EQ(report["savedLevel"], 1);
  // The bad file is kept as it was.
  std::ifstream kept(run.Path("keyhole.db.corrupt-1"), std::ios::binary);
  // 29 is the length of the readable sentence, up to the first zero byte.
  std::string head(29, '\0');
  kept.read(head.data(), 29);
  EXPECT_EQ(head, "this is not a database at all");
}

TEST(Cli, ASecondRunContinuesFromTheStoredLevelAndCoins) {
  KeyholeRun run;
  {
    // The inner scope ends the use of the store before the game opens the same file, and the flush
    // makes sure both values are written by then.
    std::string problem;
    auto store = SqliteStore::Open(run.Path("keyhole.db"), &problem);
    ASSERT_TRUE(problem.empty()) << problem;
    store->SetInt("LEVEL_NUM", 2);
    store->SetInt("COINS", 345);
    ASSERT_TRUE(store->Flush());
  }
  auto r = run.Run({"--headless", "--frames", "10", "--report", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  nlohmann::json report = r.Report();
  EXPECT_EQ(report["savedLevel"], 2);
  EXPECT_EQ(report["level"], 2);
  EXPECT_EQ(report["coins"], 345);
}

// A content folder of one room whose file is broken.
void WriteBrokenContent(const KeyholeRun& run) {
  std::filesystem::create_directories(run.Path("content/levels"));
  // The catalogue itself is well formed, so the failure has to come from the room it lists.
  run.WriteFile("content/levels/catalogue.json",
                R"({"levelPrefabs": ["room.json"], "levelLoopIndices": [0], "newMapLevels": [1]})");
  // The text stops inside the clues array, so it cannot be parsed as JSON.
  run.WriteFile("content/levels/room.json", "{ \"name\": \"Room\", \"clues\": [ ");
}

TEST(Cli, BrokenLevelFileExitsTwoNamingItAndTouchesNoSave) {
  KeyholeRun run;
  WriteBrokenContent(run);
  auto r = run.Run({"--headless", "--frames", "10"}, "", true, {"KEYHOLE_CONTENT_DIR=" + run.Path("content")});
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_NE(r.err.find("room.json"), std::string::npos) << r.err;
  // No database file may appear: the run has to give up on the content before it creates a store.
  EXPECT_FALSE(std::filesystem::exists(run.Path("keyhole.db")));
}

TEST(Cli, ContentCheckFailsOnBrokenContentNamingTheFile) {
  KeyholeRun run;
  WriteBrokenContent(run);
  auto r = run.Run({"--check-content"}, "", true, {"KEYHOLE_CONTENT_DIR=" + run.Path("content")});
  // Any non-zero code will do here, and the file may be named on either output stream.
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE((r.out + r.err).find("room.json"), std::string::npos) << r.out << r.err;
}

}  // namespace
}  // namespace kh
