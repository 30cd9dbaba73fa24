// Retry, the next level, bought time and the developer keys, played through scripts the way a
// player (or a tester at a keyboard) would, and checked in the report and the store.
#include "tests/app/app_fixture.h"

namespace kh {
namespace {

// Runs the game inside the test process through AppFixture. A test first sets the level time, the
// store or the developer key flag, then calls StartGame, and then Play, which returns the
// expectations that failed; an empty list is a pass. Failures only turns that list into text for
// the assertion message.
class FlowScripts : public testing::AppFixture {};

std::string Failures(const std::vector<std::string>& f) { return ::testing::PrintToString(f); }

TEST_F(FlowScripts, DeveloperKeysWorkOnlyWhenEnabled) {
  StartGame();
  auto f = Play("wait 1.5\nkey c\nframes 2\nexpect state Gameplay\nkey f\nframes 2\nexpect state Gameplay\n");
  EXPECT_TRUE(f.empty()) << Failures(f);

  // The flag is static and outlives a StartGame, so the part that needs the keys off has to come
  // first.
  GameController::devKeysEnabled = true;
  StartGame();
  f = Play("wait 1.5\nkey c\nframes 2\nexpect state Levelwin\n");
  EXPECT_TRUE(f.empty()) << Failures(f);
  // Level 1 again, not the level after the win above.
  store.DeleteAll();
  StartGame();
  f = Play("wait 1.5\nkey f\nframes 2\nexpect state Levelfail\nwait 0.6\nexpect panels.fail true\n"
           "key r\nframes 3\nexpect state None\nwait 1.2\nexpect state Gameplay\nexpect level 1\n");
  EXPECT_TRUE(f.empty()) << Failures(f);
}

TEST_F(FlowScripts, BoughtTimeResumesPlayAndCostsTheCoins) {
  timer = 3;
  StartGame();
  // The tap starts the 3 s countdown, so the level has failed 3.5 s later. The purchase takes all
  // 100 starting coins and gives 60 s; after another 2.1 s about 57.9 are left, shown as 58.
  auto f = Play(
      "wait 1.5\n"
      "tap 360 300\n"
      "wait 3.5\n"
      "expect state Levelfail\n"
      "wait 0.6\n"
      "expect panels.fail true\n"
      "click PlayOnButton\n"
      "frames 2\n"
      "expect fail.stage timeAdded\n"
      "expect state Levelfail\n"
      "wait 2.75\n"
      "expect state Gameplay\n"
      "expect panels.fail false\n"
      "expect coins 0\n"
      "expect timer.text 01:00\n"
      "wait 2.1\n"
      "expect timer.seconds 58\n");
  EXPECT_TRUE(f.empty()) << Failures(f);
  EXPECT_EQ(store.GetInt("COINS", -1), 0);
}

TEST_F(FlowScripts, BoughtTimeWithTooFewCoinsGrantsNothing) {
  timer = 3;
  store.SetInt("COINS", 40);
  StartGame();
  // The 40 coins are below the price of 100, so the click must leave the balance, the failed state
  // and the empty timer as they were.
  auto f = Play("wait 1.5\ntap 360 300\nwait 4.2\nclick PlayOnButton\nframes 2\n"
                "expect state Levelfail\nexpect coins 40\nexpect timer.seconds 0\n");
  EXPECT_TRUE(f.empty()) << Failures(f);
}

TEST_F(FlowScripts, RetryReplaysTheSameLevelFromTheStart) {
  timer = 3;
  // Level 2 opens on the home page, unlike level 1, so the script can show that a retry goes
  // straight back into play.
  store.SetInt("LEVEL_NUM", 2);
  StartGame();
  auto f = Play(
      "wait 1.5\n"
      "expect panels.home true\n"
      "click PlayButton\n"
      "wait 0.5\n"
      "expect state Gameplay\n"
      "tap 360 300\n"
      "wait 4.2\n"
      "expect panels.fail true\n"
      "click RetryButton\n"
      "wait 1.5\n"
      "expect panels.home false\n"  // a retry skips the home page
      "expect state Gameplay\n"
      "expect level 2\n"
      "expect lives 5\n"
      "expect timer.seconds 3\n");
  EXPECT_TRUE(f.empty()) << Failures(f);
}

TEST_F(FlowScripts, NextLevelAdvancesAndIsStored) {
  GameController::devKeysEnabled = true;
  StartGame();
  auto f = Play(
      "wait 1.5\n"
      "key c\n"
      "wait 4.5\n"
      "expect panels.win true\n"
      "click NextButton\n"
      "wait 3\n"
      "expect level 2\n"
      "expect savedLevel 2\n"
      "expect store.LEVEL_NUM 2\n"
      "expect panels.home true\n"
      "click PlayButton\n"
      "wait 0.5\n"
      "expect state Gameplay\n");
  EXPECT_TRUE(f.empty()) << Failures(f);
}

}  // namespace
}  // namespace kh
