/*
 * Stores the scene's state and passes changes to subscribers, whose handlers run only while the
 * owner's life token still holds true.
 */
#include "game/core/main_controller.h"

#include <memory>

namespace kh {

ListenerId MainController::Subscribe(const Component& owner, StateListener handler) {
  std::weak_ptr<bool> alive = owner.lifeToken();
  return GameStateChanged.Add([alive, handler = std::move(handler)](GameState n, GameState o) {
    auto token = alive.lock();
    if (token && *token) handler(n, o);
  });
}

void MainController::Unsubscribe(ListenerId& id) {
  if (id != 0) GameStateChanged.Remove(id);
  id = 0;
}

void MainController::SetGameState(GameState value) {
  if (value == _gameState) return;
  GameState previous = _gameState;
  // Stored before the announcement, so a listener that reads the state or writes it again starts
  // from the new value.
  _gameState = value;
  GameStateChanged.Raise(value, previous);
}

void MainController::Awake() { instance = this; }

void MainController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace kh
