// The panel of a failed level: the coin balance and an offer to play on for the game controller's
// price: 60 more seconds when the time ran out, three more lives when the lives did. With enough
// coins the offer cross-fades into the panel of what was bought, whose stopwatch (or heart)
// swings, and after a short pause the price is charged, the time or the lives added and play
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
class GameObject;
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
  // What the offer says, for a level out of time or out of lives: the titles, the question, the
  // play-on button's words, and the pictures (a stopwatch or a heart) shown for one or the other.
  struct Words {
    std::string title, question, playOn, bought;
  };
  Words timeWords{"TIME'S UP!", "Need a little more time?", "+60 s", "+60 SECONDS"};
  Words livesWords{"OUT OF LIVES!", "Need a few more lives?", "+3 lives", "+3 LIVES"};
  Handle<Label> titleText, questionText, playOnText, boughtText;
  Handle<GameObject> timePicture, livesPicture, boughtTimePicture, boughtLivesPicture;
  std::string NOCOIN_TRIG = "NoCoin";

  void On_PlayOnCoinPressed();
  void On_RetryPressed();
  Routine FadePanelSmooth(Handle<CanvasGroup> panel, float alpha, float dur);

  // For the report: "offer", "timeAdded" or "livesAdded" (a purchase running) or "noCoins" (the
  // last press could not pay).
  const std::string& stage() const { return stage_; }
  // Why the level failed, as the panel offers it: "time" or "lives".
  const char* reason() const { return outOfLives_ ? "lives" : "time"; }

 protected:
  void OnEnable() override;

 private:
  Routine FinishPurchase();
  void ResetPanels();
  Animator* TimerAnimator() const;
  int Price() const;  // of what the offer sells
  std::string stage_ = "offer";
  bool buying_ = false;
  bool retrying_ = false;
  bool outOfLives_ = false;
};

}  // namespace kh
