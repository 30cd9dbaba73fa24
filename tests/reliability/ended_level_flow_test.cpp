// A level ended by a developer key stays ended: the spawn routine and the home page's Play button
// only load a level whose state is still None, and a won level sells no time nor lives.
#include "tests/app/app_fixture.h"

namespace kh {
namespace {

class EndedLevelFlow : public testing::AppFixture {};

TEST_F(EndedLevelFlow, AWinOrFailBeforeTheLoadIsNotUndone) {
  GameController::devKeysEnabled = true;
  for (const char* key : {"c", "f"}) {
    SCOPED_TRACE(key);
    StartGame();
    const std::string ended = key[0] == 'c' ? "Levelwin" : "Levelfail";
    auto f = Play(std::string("frames 5\nkey ") + key + "\nframes 2\nexpect state " + ended +
                  "\nwait 1.5\nexpect state " + ended + "\n");
    EXPECT_TRUE(f.empty()) << ::testing::PrintToString(f);
  }
}

TEST_F(EndedLevelFlow, PlayOnTheHomePageDoesNotReopenAnEndedLevel) {
  GameController::devKeysEnabled = true;
  store.SetInt("LEVEL_NUM", 2);  // any level but the first opens on the home page
  StartGame();
  auto f = Play("wait 1.5\nexpect panels.home true\nexpect state None\nkey f\nframes 2\n"
                "click PlayButton\nframes 2\nexpect state Levelfail\nwait 1\nexpect state Levelfail\n");
  EXPECT_TRUE(f.empty()) << ::testing::PrintToString(f);
}

TEST_F(EndedLevelFlow, TimeCannotBeBoughtForALevelWonUnderTheFailPanel) {
  GameController::devKeysEnabled = true;
  StartGame();
  auto f = Play("wait 1.5\ntap 360 300\nkey f\nwait 0.7\nexpect panels.fail true\nkey c\nframes 2\n"
                "expect state Levelwin\nclick PlayOnButton\nwait 3\nexpect state Levelwin\nexpect coins 120\n");
  EXPECT_TRUE(f.empty()) << ::testing::PrintToString(f);
  // The 20 coins are the win's reward; nothing was spent on time.
  EXPECT_EQ(store.GetInt("COINS", 100), 120);
}

}  // namespace
}  // namespace kh
