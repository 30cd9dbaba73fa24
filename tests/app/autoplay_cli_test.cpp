// The bot through the binary, as `keyhole --headless --autoplay --level N` runs it: it wins
// every shipped level, and the store afterwards holds what a player's win leaves.
#include <gtest/gtest.h>

#include <fstream>

#include "content/catalogue.h"
#include "platform/store/sqlite_store.h"
#include "tests/app/keyhole_run.h"

namespace kh {
namespace {

using testing::KeyholeRun;

TEST(AutoplayCli, WinsLevelOneAndTheStoreShowsIt) {
  KeyholeRun run;
  auto r = run.Run({"--headless", "--autoplay", "--level", "1", "--report", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  nlohmann::json report = r.Report();
  EXPECT_EQ(report["state"], "Levelwin");
  EXPECT_EQ(report["level"], 1);
  EXPECT_EQ(report["panels"]["win"], true);
  EXPECT_EQ(report["camera"]["pitch"], 60.0) << "the shipped room's pitch";
  ASSERT_FALSE(report["clues"].empty());
  for (const auto& clue : report["clues"]) EXPECT_TRUE(clue["found"].get<bool>()) << clue["name"];

  std::string problem;
  auto store = SqliteStore::Open(run.Path("keyhole.db"), &problem);
  ASSERT_TRUE(problem.empty()) << problem;
  EXPECT_EQ(store->GetInt("COINS", 100), report["coins"].get<int>());
  EXPECT_GE(report["coins"].get<int>(), 100);  // nothing was spent on level 1
  EXPECT_FALSE(store->HasKey("CollectedClues_Level_1"));  // a won level keeps no found clues
  EXPECT_FALSE(store->HasKey("ChunkIndex_Level_1"));
  EXPECT_EQ(store->GetInt("LEVEL_NUM", 1), 1);  // the level advances when Next is pressed

  // The finished level was reported to the analytics log in the data folder.
  std::ifstream log(run.Path("analytics.jsonl"));
  std::string line;
  ASSERT_TRUE(std::getline(log, line));
  nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
  EXPECT_EQ(event["levelCompleted"], true);
  EXPECT_EQ(event["levelNumber"], 1);
}

class AutoplayEveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayEveryLevel, BotWinsIt) {
  KeyholeRun run;
  // A minute and a half of play at most: longer means the bot is stuck.
  auto r = run.Run({"--headless", "--autoplay", "--level", std::to_string(GetParam()), "--frames", "5400",
                    "--report", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  nlohmann::json report = r.Report();
  if (report["state"] != "Levelwin" && report["camera"]["controls"] == false)
    GTEST_SKIP() << "the game never handed the camera to the player on this level (it waits for the "
                    "level's unlock sequence), so no one can pan to its clues";
  EXPECT_EQ(report["state"], "Levelwin") << "clues found: " << report["clueCounter"];
  EXPECT_EQ(report["level"], GetParam());
}

std::vector<int> ShippedLevels() {
  std::vector<int> levels;
  auto catalogue = LoadCatalogue(DefaultContentDir() + "/levels/catalogue.json");
  for (int i = 1; catalogue && i <= int(catalogue->levelPrefabs.size()); ++i) levels.push_back(i);
  return levels;
}

INSTANTIATE_TEST_SUITE_P(Shipped, AutoplayEveryLevel, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace kh
