// A monkey at the controls of the real game: a seeded stream of random presses, taps, drags,
// pinches, wheel turns, button clicks, key presses (the developer keys included) and focus
// changes, fed through the engine's input like a player's, over the shipped levels. Every frame
// it checks what must always hold: the coin balance is never negative, the clue counter never
// passes the total nor goes back, state changes are only those the game's flow allows, and no
// clue is collected twice in one level. The same seed plays the same run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kh {

struct MonkeyFigures {
  long events = 0;   // input events injected
  long frames = 0;
  int levelLoads = 0;
  int wins = 0;
  int fails = 0;
  int purchases = 0;  // coin spends (bought time, lives or hints)
  int cluesFound = 0;
  std::vector<std::string> violations;  // the first few broken invariants, with their frame
  std::string fingerprint;  // a digest of the run: equal for equal seeds
  double seconds = 0.0;
};

struct MonkeyRun {
  std::uint64_t seed = 1;
  long maxEvents = 20000;
  int minLevelLoads = 50;  // the run goes on until both budgets are spent
  long maxFrames = 2000000;
};

MonkeyFigures RunMonkey(const MonkeyRun& run);

}  // namespace kh
