// The hub of the game's flow: holds the current GameState of the scene and announces every change
// through the static event GameStateChanged(newState, oldState). Controllers never tell each other
// that a level loaded, started, was won or lost; they write the state here and listen for it.
#pragma once

#include <functional>

#include "game/core/game_state.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace kh {

class MainController : public Component {
 public:
  using StateListener = std::function<void(GameState newState, GameState oldState)>;

  // The hub of the current scene; null between scenes.
  static inline MainController* instance = nullptr;

  // Static, so it outlives the scene: every listener is a component that subscribes when enabled
  // and unsubscribes when disabled. A listener may write the state while it runs; the nested
  // change is announced at once, inside the outer announcement.
  static inline Event<GameState, GameState> GameStateChanged;

  // Subscribes a component's handler, guarded by the component's life: should the component be
  // destroyed without unsubscribing, the handler is skipped instead of called on a dead object.
  static ListenerId Subscribe(const Component& owner, StateListener handler);
  static void Unsubscribe(ListenerId& id);

  GameState gameState() const { return _gameState; }
  // Writing the current value does nothing. Otherwise the value is stored first, then the change
  // is announced synchronously.
  void SetGameState(GameState value);
  // The same as SetGameState; the name the clue manager and the home page use.
  void SetActionType(GameState _curState) { SetGameState(_curState); }

  // The state of the current scene's hub, None when there is none.
  static GameState CurrentState() { return instance ? instance->_gameState : GameState::None; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  GameState _gameState = GameState::None;
};

}  // namespace kh
