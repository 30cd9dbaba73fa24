// Wrong taps: one now and then is free, a burst of them is spam and costs a life (shown on the
// HUD), and the second click of a double click on a find is not a miss.
#include "game/interaction/wrong_tap_guard.h"

#include "tests/app/plain_level_fixture.h"

namespace kh::testing {
namespace {

TEST(WrongTapGuard, ABurstOfFourWithinOneAndAHalfSecondsCompletesOnce) {
  struct Case {
    const char* what;
    std::vector<double> taps;
    int bursts;
  };
  const Case cases[] = {
      {"four quick taps", {0.0, 0.3, 0.6, 0.9}, 1},
      {"three quick taps", {0.0, 0.3, 0.6}, 0},
      {"four taps spread over 1.8 s", {0.0, 0.6, 1.2, 1.8}, 0},
      {"four taps exactly 1.5 s from first to last", {0.0, 0.5, 1.0, 1.5}, 1},
      {"eight quick taps", {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}, 2},
      {"a slow tap, then four quick ones", {0.0, 5.0, 5.2, 5.4, 5.6}, 1},
  };
  for (const Case& c : cases) {
    WrongTapGuard guard;
    int bursts = 0;
    for (double t : c.taps) bursts += guard.Record(t) ? 1 : 0;
    EXPECT_EQ(bursts, c.bursts) << c.what;
  }
}

class TapsInPlay : public PlainLevelFixture {
 protected:
  void StartLevelFour() { ASSERT_TRUE(StartPlainLevel().empty()); }
};

TEST_F(TapsInPlay, SpamCostsALifeAndSingleMissesStayFree) {
  struct Case {
    const char* what;
    const char* taps;  // script lines
    int lives, wrongTaps;
  };
  const Case cases[] = {
      {"single misses", "tap 620 300\nwait 0.8\ntap 620 300\nwait 0.8\ntap 620 300\n", 5, 3},
      {"a burst of four",
       "tap 620 300\nwait 0.2\ntap 620 300\nwait 0.2\ntap 620 300\nwait 0.2\ntap 620 300\n", 4, 4},
      {"two bursts",
       "tap 620 300\ntap 620 300\ntap 620 300\ntap 620 300\n"
       "tap 620 300\ntap 620 300\ntap 620 300\ntap 620 300\n",
       3, 8},
  };
  for (const Case& c : cases) {
    StartLevelFour();
    auto failures = Play(std::string(c.taps) + "wait 0.2\n");
    EXPECT_TRUE(failures.empty()) << c.what;
    nlohmann::json r = Report();
    EXPECT_EQ(r["wrongTaps"], c.wrongTaps) << c.what;
    EXPECT_EQ(r["lives"], c.lives) << c.what;
    EXPECT_EQ(r["hud"]["lives"], std::to_string(c.lives)) << c.what << ": the HUD shows it";
  }
}

TEST_F(TapsInPlay, TheSecondClickOfADoubleClickOnAFindIsNotAMiss) {
  struct Case {
    float gap;  // seconds between the two clicks
    int wrongTaps;
  };
  StartLevelFour();
  const int before = Report()["wrongTaps"].get<int>();
  int expected = before, clue = 0;
  // One clue of the set for each case, the set's three clues in turn (the last find of a set
  // holds taps while the next set comes, so the late click goes first).
  for (const Case& c : {Case{0.6f, 1}, Case{0.1f, 0}, Case{0.25f, 0}}) {
    nlohmann::json target = Report()["clues"][clue];
    ASSERT_TRUE(target["screen"]["open"].get<bool>()) << target.dump();
    const std::string at = std::to_string(int(target["screen"]["x"].get<float>())) + " " +
                           std::to_string(int(target["screen"]["y"].get<float>()));
    auto failures =
        Play("tap " + at + "\nwait " + std::to_string(c.gap) + "\ntap " + at + "\nwait 0.4\n");
    EXPECT_TRUE(failures.empty());
    nlohmann::json r = Report();
    EXPECT_TRUE(r["clues"][clue]["found"].get<bool>()) << c.gap;
    expected += c.wrongTaps;
    EXPECT_EQ(r["wrongTaps"], expected) << "second click " << c.gap << " s later";
    ++clue;
  }
}

}  // namespace
}  // namespace kh::testing
