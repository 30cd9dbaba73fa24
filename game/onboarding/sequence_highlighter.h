// Guides the player through a fixed series of clues, one at a time: the first of the list still
// in the room pulses and glows, and each collected clue moves the highlight to the next one still
// there. The level file names the series; the game puts one on the level when it has one.
#pragma once

#include <vector>

#include "game/core/game_state.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace kh {

class ClueElement;

class SequenceHighlighter : public Component {
 public:
  std::vector<Handle<ClueElement>> clueElements;  // in the order they are highlighted
  int _index = 0;
  static constexpr const char* INDEX_KEY = "INDEX_KEY";

  // Highlights the first clue of the list whose own object is active; returns it (null: none).
  ClueElement* HighlightFirstFound();
  void HandleClueCollected(ClueElement* clue);
  void GameManager_GameStateChanged(GameState newState, GameState oldState);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  ListenerId clueListener_ = 0;
  ListenerId stateListener_ = 0;
};

}  // namespace kh
