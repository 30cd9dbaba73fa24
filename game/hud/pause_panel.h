// The pause panel: Escape or the HUD's pause button opens it during play, and so does the
// window losing focus, so a player who comes back sees that the game waited. While it is open
// the game's time stands still (the countdown holds) and the room takes no taps. It offers
// resume, retry, the settings panel and the home page; what retry and home do is the caller's
// (the game controller's), handed in as actions.
#pragma once

#include <functional>

#include "game/core/game_state.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace kh {

class GameObject;

class PausePanel : public Component {
 public:
  static inline PausePanel* instance = nullptr;
  // Whether the game is held by an open pause panel (the countdown reads it).
  static bool IsPaused() { return instance && instance->open_; }

  Handle<GameObject> body;  // what shows while paused
  std::function<void()> onRetry;
  std::function<void()> onHome;
  std::function<void()> onSettings;

  // Opens the panel if the game is in play; false when there is nothing to pause.
  bool Open();
  void Close();
  void Toggle();
  bool isOpen() const { return open_; }

  void On_ResumeClicked() { Close(); }
  void On_RetryClicked();
  void On_HomeClicked();
  void On_SettingsClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  bool open_ = false;
  bool openedByFocusLoss_ = false;
  float savedTimeScale_ = 1.0f;
};

}  // namespace kh
