// A loading indicator that survives scene reloads. Its two operations are bound to scene controls
// or animation events; the game's code does not call them.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace kh {

class Animator;

class LoadManager : public Component {
 public:
  static inline LoadManager* instance = nullptr;

  bool Load = false;
  Handle<Animator> loadingAnim;

  void setLoad() { Load = true; }
  // Plays the indicator's closing animation.
  void showLoading();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace kh
