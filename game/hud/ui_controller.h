// The in-level heads-up display: level label, countdown (which fails the level when it runs
// out), coin counter, lives counter, the hint button with its free-hint badge or coin price tag,
// the wrong-tap icon, the fail panel's appearance and the settings panels' open and close.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "game/core/game_state.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"

namespace kh {

class Animator;
class AudioSource;
class Button;
class CanvasGroup;
class Image;
class Transform;
class GameObject;
class Label;

class UIController : public Component {
 public:
  static inline UIController* instance = nullptr;
  // The price of one hint in coins.
  static constexpr int kHintCost = 25;

  Handle<Label> levelNumText;
  Handle<Label> coinNumText;
  Handle<Label> timerText;
  Handle<AudioSource> timerAudioSource;  // the tick of the last ten seconds
  Handle<Label> livesCounterText;
  Handle<GameObject> infiniteLivesIcon;
  Handle<Label> hintsCounterText;    // sits in a badge (its parent), shown and hidden as a whole
  Handle<GameObject> hintCoinPanel;  // the hint button's coin price tag
  Handle<GameObject> HUD;            // the HUD root; the wrong-tap icon goes on its canvas
  Handle<GameObject> winPanel;
  Handle<GameObject> failPanel;
  Handle<GameObject> timerFailPanel;
  Handle<GameObject> loadingScreen;
  Handle<Button> hintButton;
  Prefab wrongTapPrefab;
  Handle<Animator> settingsAnimator;
  Handle<Animator> settingAnimHomepage;
  // The look of the last ten seconds (the timer turns red and beats) is drawn on these.
  Handle<Transform> timerChip;
  // A hint button that cannot act is drawn so: greyed, with a lock on it.
  Handle<GameObject> hintLock;
  Handle<Image> hintFace;
  Handle<CanvasGroup> hintArt;
  // The hint lesson's layer: while it is up, its copy of the bulb lies over the real one, which
  // the lesson is about to let the player use: the lock that would peek out is not drawn.
  Handle<GameObject> hintLessonLayer;
  // A short line over the room saying why something cannot be done now.
  Handle<Label> noticeText;
  glm::vec4 timerColor{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 timerWarningColor{0.91f, 0.29f, 0.25f, 1.0f};
  glm::vec4 hintColor{1.0f}, hintLockedColor{0.72f, 0.7f, 0.7f, 1.0f};

  int totalSeconds = 0;   // seconds left
  int tempTotalTime = 0;  // time granted so far: level time plus added time
  int currentLevelNumber = 0;
  int hintsCounter = 0;
  Coroutine countdownTimer;
  bool canStartCountdown = false;  // the player's first press in play starts the clock
  bool canUpdatePos = false;
  bool settingsToggle = false;
  bool homepageSettingToggle = false;

  // Called once per level by the game controller's spawn routine.
  void InitializeLevelUi(int levelNumber, int timer);
  void UpdateTimerDisplay();
  // "{0:00}:{1:00}" of minutes and seconds: 75 gives "01:15", 6000 gives "100:00".
  static std::string FormatTime(int seconds);
  Routine CountDownTimer();
  // Adds time, restarts the countdown and hides the fail panel.
  void On_TimerAdded(int seconds);
  void UpdateCoinUi(int val);
  void UpdateHintButton_OnCoinSpend();
  // -1 shows the infinite-lives icon instead of a number.
  void UpdateLivesCounterDisplay(int val);
  void RefreshFreeHintsUI();
  // Spends one free hint and redraws the hint counter.
  void UpdateHintsCounter();
  // Places a wrong-tap icon at a screen position (pixels) on the HUD's canvas and returns it;
  // the caller animates and removes it.
  GameObject* ShowWrongTapFx(glm::vec3 mousePosition);
  Routine ShowWinFailPanel(GameState state, float dur);
  void OnClickSettingsOpen();
  void OnClickSettingsOpen_Homepage();
  // Shows `text` over the room for `seconds` (unscaled: it is read while the game is paused too).
  void ShowNotice(const std::string& text, float seconds = 2.2f);
  // What a press on the hint button while it cannot act says; empty when it can act.
  std::string HintLockedReason() const;
  bool hintLocked() const;
  // The last ten seconds are showing (red, beating timer).
  bool timerWarning() const { return timerWarning_; }

  // Which settings panel is open: "level", "home", or empty when none is.
  std::string OpenSettingsPanel() const;
  bool IsSettingsOpen() const { return settingsToggle || homepageSettingToggle; }
  // Stops the timer's tick when effects are switched off, brings it back when they return.
  void ApplyTickSetting();

  // Whether the clock may count now: only while the game is in play and no settings panel is
  // open, so the home page, the set-up before play and the menus do not eat the player's time.
  static bool CountdownMayRun();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void GameManager_GameStateChanged(GameState newState, GameState oldState);
  void SetHintBadgeVisible(bool visible);
  void UpdateTimerLook();
  void UpdateHintLook();
  GameObject* NoticeRoot() const;
  ListenerId stateListener_ = 0;
  bool timerWarning_ = false;
  bool countdownMayRunBefore_ = false;  // whether the clock could run in the last frame
  // How the hint button was last drawn: able to act, locked, or locked under the hint lesson's
  // copy (no lock drawn); none before the first frame.
  enum class HintLook { None, Open, Locked, UnderLesson };
  HintLook hintLook_ = HintLook::None;
  double noticeUntil_ = 0.0;
  ListenerId settingsListener_ = 0;
};

}  // namespace kh
