// The report shows what the player sees and what the store holds, at the moment it is asked for.
#include <fstream>

#include "tests/app/app_fixture.h"

namespace kh {
namespace {

// Starts the game on the fixture's engine and store, then compares the JSON report with what was
// stored, shown on the HUD or played by a script. Values a test puts in the store or the timer
// have to be set before StartGame, and frames run after it.
class ReportTest : public testing::AppFixture {};

TEST_F(ReportTest, ShowsTheLevelInPlay) {
  store.SetInt("COINS", 230);
  StartGame();
  for (int i = 0; i < 90; ++i) engine->RunFrame();
  // Held as a non-const value on purpose of use: operator[] then yields null for an absent key, so
  // a missing field fails its comparison.
  nlohmann::json r = Report();
  EXPECT_EQ(r["frame"], 90);
  EXPECT_EQ(r["state"], "Gameplay");
  EXPECT_EQ(r["level"], 1);
  EXPECT_EQ(r["savedLevel"], 1);
  EXPECT_EQ(r["coins"], 230);
  EXPECT_EQ(r["freeHints"], 0);
  EXPECT_EQ(r["hintTutorialDone"], false);
  EXPECT_EQ(r["lives"], 5);
  // The 90 frames already run take nothing off the clock, because it has not started; 90 seconds
  // shows as 01:30.
  EXPECT_EQ(r["timer"]["seconds"], 90);
  EXPECT_EQ(r["timer"]["text"], "01:30");
  EXPECT_EQ(r["timer"]["started"], false);
  EXPECT_EQ(r["hud"]["level"], "LVL  1");
  EXPECT_EQ(r["hud"]["coins"], "230");
  EXPECT_EQ(r["hud"]["lives"], "5");
  EXPECT_EQ(r["hud"]["hintButton"], false);  // no hints on the first level
  for (const char* panel : {"win", "fail", "home", "hint"}) EXPECT_EQ(r["panels"][panel], false) << panel;
  EXPECT_TRUE(r["camera"]["orthoSize"].is_number());
  EXPECT_EQ(r["camera"]["pitch"], 90.0) << "the test room's own: a level made in code looks straight down";
  EXPECT_EQ(r["store"]["COINS"], 230);
  EXPECT_EQ(r["paused"], false);
}

TEST_F(ReportTest, FollowsTheHomePageAndTheFail) {
  // A short limit, so the script's wait of 2.7 after the tap is enough to reach 00:00 and
  // Levelfail.
  timer = 2;
  store.SetInt("LEVEL_NUM", 2);
  StartGame();
  auto f = Play("wait 1.5\nexpect panels.home true\nexpect state None\nexpect level 2\n"
                "click PlayButton\nwait 0.5\nexpect panels.home false\nexpect state Gameplay\n"
                "tap 360 300\nwait 2.7\nexpect state Levelfail\nexpect timer.text 00:00\nexpect panels.fail true\n");
  EXPECT_TRUE(f.empty()) << ::testing::PrintToString(f);
}

TEST_F(ReportTest, WritesStoredTextOfAnyBytes) {
  // Bytes ff and fe never occur in UTF-8 and 80 cannot stand alone, so a strict JSON dump would
  // throw on this text.
  store.SetString("CollectedClues_Level_1", std::string("\xff\xfe,1,\x80", 6));
  StartGame();
  engine->RunFrame();
  std::string file = ::testing::TempDir() + "/report-bytes.json";
  std::string why;
  ASSERT_TRUE(Report::Write(Report(), file, &why)) << why;
  std::ifstream in(file);
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
  // catches.
  nlohmann::json back = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(back.is_discarded());
  EXPECT_TRUE(back["store"]["CollectedClues_Level_1"].is_string());
}

}  // namespace
}  // namespace kh
