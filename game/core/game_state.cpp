/*
 * Gives each state a fixed text; a value outside the enum matches no case and falls through to
 * "Unknown".
 */
#include "game/core/game_state.h"

namespace kh {

const char* GameStateName(GameState state) {
  switch (state) {
    case GameState::None:
      return "None";
    case GameState::Loaded:
      return "Loaded";
    case GameState::Gameplay:
      return "Gameplay";
    case GameState::Levelwin:
      return "Levelwin";
    case GameState::Levelfail:
      return "Levelfail";
  }
  return "Unknown";
}

}  // namespace kh
