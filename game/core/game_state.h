// The game's state: one is current at a time, held by MainController and announced on change.
#pragma once

#include <cstdint>

namespace kh {

enum class GameState : std::int32_t {
  None = 0,       // scene just loaded: the level is being placed or the home page is showing
  Loaded = 1,     // the level is placed and the player chose to play it
  Gameplay = 2,   // play is running: clues can be found, the timer runs
  Levelwin = 3,   // every clue of the level was found
  Levelfail = 4,  // the timer ran out (or the lives did)
};

// "None", "Loaded", "Gameplay", "Levelwin" or "Levelfail"; "Unknown" for any other value.
const char* GameStateName(GameState state);

}  // namespace kh
