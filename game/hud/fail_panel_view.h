// The panel of a level whose time ran out: the coin balance and an offer of 60 more seconds for
// the game controller's price. With enough coins the offer cross-fades into the time-added panel,
// whose stopwatch turns, and after a short pause the price is charged, the time added and play
// resumed; without, the offer plays its no-coin shake and nothing is spent. Retry replays the
// level for a player who does not want to pay. The HUD controller shows the panel when the level
// fails and hides it when play resumes.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace kh {

class Animator;
class AudioSource;
class CanvasGroup;
class Label;
class RectTransform;

class FailPanelView : public Component {
 public:
  static constexpr float kFadeSeconds = 1.0f;
  static constexpr float kBeforeTimer = 0.5f;
  static constexpr float kTimerSeconds = 1.25f;
  // From the press to play resuming: 2.75 s.
  static constexpr float kPurchaseSeconds = kFadeSeconds + kBeforeTimer + kTimerSeconds;

  Handle<CanvasGroup> mainFailPanel;    // its object carries the animator of the no-coin shake
  Handle<CanvasGroup> timerAdderPanel;  // hidden until a purchase
  Handle<RectTransform> timerIcon;      // its animator runs only while buying
  Handle<Label> coinText;
  Handle<Label> priceText;
  std::string NOCOIN_TRIG = "NoCoin";

  void On_PlayOnCoinPressed();
  void On_RetryPressed();
  Routine FadePanelSmooth(Handle<CanvasGroup> panel, float alpha, float dur);

  // For the report: "offer", "timeAdded" (a purchase running) or "noCoins" (the last press could
  // not pay).
  const std::string& stage() const { return stage_; }

 protected:
  void OnEnable() override;

 private:
  Routine FinishPurchase();
  void ResetPanels();
  Animator* TimerAnimator() const;
  std::string stage_ = "offer";
  bool buying_ = false;
  bool retrying_ = false;
};

}  // namespace kh
