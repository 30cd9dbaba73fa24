// What the modules below the game controller may ask of it: the level in play, its reward and
// price, and the buttons that end a level. The game controller implements it and sets `instance`
// while it lives, so panels and the clue manager never include the controller itself.
#pragma once

#include "platform/core/handle.h"

namespace kh {

class GameObject;

class GameFlow {
 public:
  static inline GameFlow* instance = nullptr;

  virtual int CurrentLevelNumber() const = 0;
  virtual int CoinReward() const = 0;
  virtual int TimeAdditionCost() const = 0;
  // When set, found clues and the clue set in play are not written to the store.
  virtual bool DontSaveClueCollected() const = 0;

  // Buys 60 seconds for the time price and resumes play; returns whether it was bought.
  virtual bool TimeAdded() = 0;
  // Lives left in the level; the price of three more, and buying them for a level failed by
  // running out of them (play resumes); returns whether they were bought.
  virtual int LivesLeft() const = 0;
  virtual int LivesAdditionCost() const = 0;
  virtual bool LivesAdded() = 0;
  virtual void On_RetryButtonClicked() = 0;
  virtual void On_NextButtonClicked() = 0;
  virtual void LoadNextLevel() = 0;
  // Deactivates obj after `seconds`, on the controller's object, which outlives the caller's.
  virtual void DisposeLater(Handle<GameObject> obj, float seconds) = 0;

 protected:
  ~GameFlow() = default;
};

}  // namespace kh
