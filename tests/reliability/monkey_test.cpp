// The short monkey run: several thousand random inputs over at least 50 level loads,
// every invariant checked each frame, and the same seed replaying the same run. The long form is
// tools/monkey.sh (KEYHOLE_MONKEY_EVENTS=1000000).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "tests/reliability/monkey.h"

namespace kh {
namespace {

void Print(const MonkeyFigures& f, std::uint64_t seed) {
  std::cout << "[ monkey   ] seed " << seed << ": " << f.events << " events, " << f.frames << " frames, "
            << f.levelLoads << " level loads, " << f.wins << " wins, " << f.fails << " fails, "
            << f.purchases << " purchases, " << f.cluesFound << " clues found, " << f.violations.size()
            << " broken invariants, " << f.seconds << " s\n";
}

TEST(Monkey, RandomPlayKeepsEveryInvariantAndReplaysFromItsSeed) {
  MonkeyRun run;
  run.seed = 20261223;
  run.maxEvents = 8000;
  run.minLevelLoads = 50;
  if (const char* v = std::getenv("KEYHOLE_MONKEY_EVENTS")) {
    run.maxEvents = std::atol(v);
    run.maxFrames = std::max(run.maxFrames, run.maxEvents * 5);
  }
  if (const char* v = std::getenv("KEYHOLE_MONKEY_SEED")) run.seed = std::strtoull(v, nullptr, 10);
  MonkeyFigures first = RunMonkey(run);
  Print(first, run.seed);
  for (const std::string& v : first.violations) ADD_FAILURE() << v;
  EXPECT_GE(first.levelLoads, run.minLevelLoads);
  EXPECT_GT(first.wins, 0);
  EXPECT_GT(first.fails, 0);

  // The replay: a shorter stretch of the same seed must go exactly the same way.
  MonkeyRun shorter = run;
  shorter.maxEvents = 3000;
  shorter.minLevelLoads = 5;
  MonkeyFigures a = RunMonkey(shorter), b = RunMonkey(shorter);
  EXPECT_EQ(a.fingerprint, b.fingerprint);
}

}  // namespace
}  // namespace kh
