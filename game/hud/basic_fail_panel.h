// A plain fail panel: the coin balance, an offer of 60 more seconds for the game controller's
// timeAdditionCost (bought only when the balance covers it) and Retry. The HUD controller shows
// it when the level fails and hides it when play resumes; the full fail panel replaces it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace kh {

class GameObject;
class Label;

class BasicFailPanel : public Component {
 public:
  Handle<Label> coinText;
  Handle<Label> priceText;
  Handle<GameObject> noCoinNote;  // shown when the player cannot pay

  // Buys the time when affordable; otherwise shows the note and spends nothing.
  void On_PlayOnCoinPressed();
  void On_RetryPressed();

 protected:
  void OnEnable() override;
};

}  // namespace kh
