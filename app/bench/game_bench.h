// `keyhole --bench`: the game's speed and size on this machine, for every shipped level and a
// stress room (the largest room nine times over): start-up to the first interactive frame (the
// game started several times as its own process, step by step), a level load (the scene reload
// that places a level), game-side time per frame with the bot playing, rendering time per frame
// offscreen, and peak memory. Prints a table.
#pragma once

#include "app/app_options.h"

namespace kh {

int RunGameBench(const AppOptions& options);

}  // namespace kh
