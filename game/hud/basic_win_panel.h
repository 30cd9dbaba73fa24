// A plain level-complete panel: title, the level just won, the coin reward (paid as the card
// shows) and a Next button bound to the game controller. Its root stays active to hear the state
// change; the card shows a moment after the win. The full win sequence replaces it.
#pragma once

#include "game/core/game_state.h"
#include "game/goals/clue_canvas_goal_image.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace kh {

class GameObject;
class Label;

class BasicWinPanel : public Component {
 public:
  // Seconds after the win: the last clue's icon has flown to its slot and landed, so it never
  // crosses the card.
  static constexpr float kShowDelay = ClueCanvasGoalImage::kArrivalTime + 0.05f;

  Handle<GameObject> body;  // everything the player sees; hidden until the win
  Handle<Label> levelText;
  Handle<Label> rewardText;

  void On_NextPressed();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine Show();
  ListenerId stateListener_ = 0;
};

}  // namespace kh
