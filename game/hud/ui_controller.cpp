#include "game/hud/ui_controller.h"

#include <cmath>
#include <cstdio>

#include "game/feedback/haptic_controller.h"
#include "game/feedback/sounds_controller.h"
#include "game/core/main_controller.h"
#include "game/core/save_system.h"
#include "game/hud/pause_panel.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh {

void UIController::Awake() { instance = this; }

void UIController::OnDestroy() {
  // Clears the pointer only if it is still this object's, so a controller that woke later keeps
  // its registration.
  if (instance == this) instance = nullptr;
}

void UIController::OnEnable() {
  // The callbacks hold a bare this, so both ids are kept for OnDisable to remove them.
  stateListener_ = MainController::Subscribe(
      *this, [this](GameState n, GameState o) { GameManager_GameStateChanged(n, o); });
  settingsListener_ = SaveSystem::SettingsChanged.Add([this] { ApplyTickSetting(); });
}

void UIController::OnDisable() {
  MainController::Unsubscribe(stateListener_);
  SaveSystem::SettingsChanged.Remove(settingsListener_);
}

bool UIController::CountdownMayRun() {
  // A player reading the settings is not playing: the clock holds as it does in the background.
  if (instance && instance->IsSettingsOpen()) return false;
  // Without a hub (a HUD on its own) there is no state to wait for.
  if (PausePanel::IsPaused()) return false;
  // With no MainController the clock is free to run; otherwise only Gameplay lets it.
  return !MainController::instance || MainController::instance->gameState() == GameState::Gameplay;
}

std::string UIController::OpenSettingsPanel() const {
  if (settingsToggle) return "level";
  if (homepageSettingToggle) return "home";
  return "";
}

void UIController::ApplyTickSetting() {
  if (!timerAudioSource) return;
  if (!SaveSystem::GetEffectsState()) {
    if (timerAudioSource->isPlaying()) timerAudioSource->Stop();
    return;
  }
  // Switched back on in the last ten seconds of a running clock: the tick comes back.
  bool counting = totalSeconds > 0 && totalSeconds <= 10 && canStartCountdown &&
                  MainController::CurrentState() == GameState::Gameplay;
  if (counting && !timerAudioSource->isPlaying()) {
    // The win and fail handlers disable the source, so it is enabled again before Play.
    timerAudioSource->SetEnabled(true);
    timerAudioSource->Play();
  }
}

void UIController::Update() {
  // Escape closes the home page's settings panel as it does the level's (see PausePanel).
  if (homepageSettingToggle && Input::GetKeyDown(Keys::Escape)) OnClickSettingsOpen_Homepage();
  bool pressed = Input::GetMouseButtonDown(0) ||
                 (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began);
  // A press on the home page or before play starts does not start the clock, nor one whose frame
  // began there: a quick click on Play is pressed and released in one frame, and play has begun
  // by the time this runs or will have by the next.
  const bool mayRun = CountdownMayRun();
  if (pressed && mayRun && countdownMayRunBefore_) canStartCountdown = true;
  countdownMayRunBefore_ = mayRun;
  UpdateTimerLook();
  UpdateHintLook();
  if (GameObject* notice = NoticeRoot(); notice && notice->activeSelf() && Time::unscaledTime >= noticeUntil_)
    notice->SetActive(false);
}

void UIController::UpdateTimerLook() {
  // The last ten seconds show on the timer itself, not only in the tick: red, and a beat once
  // a second while the clock runs.
  const GameState state = MainController::CurrentState();
  // Levelfail counts too, so the timer stays red at 00:00 after the time has run out.
  const bool warning = totalSeconds <= 10 && canStartCountdown &&
                       (state == GameState::Gameplay || state == GameState::Levelfail);
  if (warning != timerWarning_) {
    timerWarning_ = warning;
    if (timerText) {
      // The normal colour is saved on entry and put back on exit, for example when added time
      // lifts the clock above ten. The label's alpha is left alone, so a label that TabularText
      // has made see-through stays so.
      if (warning) timerColor = glm::vec4(glm::vec3(timerText->color), 1.0f);
      timerText->color = glm::vec4(glm::vec3(warning ? timerWarningColor : timerColor), timerText->color.a);
    }
    if (!warning && timerChip) timerChip->localScale = glm::vec3(1.0f);
  }
  if (warning && timerChip) {
    const bool beating = CountdownMayRun() && totalSeconds > 0;
    // The beat is strongest at each whole second of game time and fades fast: the scale is 1.1 at
    // phase 0 and about 1.005 at phase 0.5. While the clock is held the scale rests at 1.
    const double phase = Time::time - std::floor(Time::time);
    const float beat = beating ? float(std::exp(-6.0 * phase)) : 0.0f;
    timerChip->localScale = glm::vec3(1.0f + 0.1f * beat);
  }
}

bool UIController::hintLocked() const {
  if (!hintButton) return false;
  if (!hintButton->interactable) return true;
  // An interactable bulb that cannot be paid for (no free hint, too few coins) cannot act either.
  SaveSystem* save = SaveSystem::instance;
  // With the tutorial done and no free hint left, 24 coins lock the button and 25 do not. Without
  // a SaveSystem the interactable flag alone decides.
  return save && save->IsHintTutorialDone() && save->GetFreeHintsRemaining() <= 0 &&
         save->GetSavedCoins() < kHintCost;
}

std::string UIController::HintLockedReason() const {
  if (!hintLocked()) return "";
  SaveSystem* save = SaveSystem::instance;
  if (!save || !save->IsHintTutorialDone()) {
    if (currentLevelNumber <= 1) return "Hints open on level 2, with their tutorial";
    return "Hints open once their tutorial is done";
  }
  return "A hint costs " + std::to_string(kHintCost) + " coins";
}

void UIController::UpdateHintLook() {
  const bool lessonUp = hintLessonLayer && hintLessonLayer->activeInHierarchy();
  const HintLook look = !hintLocked() ? HintLook::Open
                        : lessonUp    ? HintLook::UnderLesson
                                      : HintLook::Locked;
  if (look == hintLook_) return;
  hintLook_ = look;
  const bool locked = look != HintLook::Open;
  if (hintLock) hintLock->SetActive(look == HintLook::Locked);
  if (hintFace) hintFace->color = locked ? hintLockedColor : hintColor;
  if (hintArt) hintArt->alpha = locked ? 0.45f : 1.0f;
}

GameObject* UIController::NoticeRoot() const {
  if (!noticeText) return nullptr;
  // The label sits on the notice's plate (its parent), shown and hidden as a whole.
  Transform* plate = noticeText->transform().parent();
  return plate ? plate->gameObject() : noticeText->gameObject();
}

void UIController::ShowNotice(const std::string& text, float seconds) {
  GameObject* notice = NoticeRoot();
  if (!notice || text.empty()) return;
  noticeText->text = text;
  notice->SetActive(true);
  // Moved last among its siblings so that it draws over them. A second notice replaces the text
  // and restarts the time.
  notice->transform().SetAsLastSibling();
  noticeUntil_ = Time::unscaledTime + double(seconds);
}

void UIController::InitializeLevelUi(int levelNumber, int timer) {
  tempTotalTime = timer;
  currentLevelNumber = levelNumber;
  totalSeconds = timer;

  // The old countdown must stop first, or two coroutines would both take seconds off totalSeconds.
  if (countdownTimer) StopCoroutine(countdownTimer);
  UpdateTimerDisplay();
  countdownTimer = StartCoroutine(CountDownTimer());

  if (levelNumText) levelNumText->text = "LVL  " + std::to_string(levelNumber);

  if (levelNumber == 1) {
    // No hints on the first level.
    if (hintButton) hintButton->interactable = false;
    SetHintBadgeVisible(false);
    if (hintCoinPanel) hintCoinPanel->SetActive(false);
  }

  if (SaveSystem::instance) UpdateCoinUi(SaveSystem::instance->GetSavedCoins());

  // After the coins, so the hint state set here wins over the coin check.
  if (levelNumber != 1) RefreshFreeHintsUI();
}

std::string UIController::FormatTime(int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

void UIController::UpdateTimerDisplay() {
  if (timerText) timerText->text = FormatTime(totalSeconds);
}

Routine UIController::CountDownTimer() {
  while (true) {
    if (totalSeconds <= 0) {
      totalSeconds = 0;
      UpdateTimerDisplay();
      // A level already won is not failed by a clock that reaches zero.
      if (MainController::instance && MainController::instance->gameState() != GameState::Levelwin)
        MainController::instance->SetActionType(GameState::Levelfail);
      co_return;
    }
    // The display shows the second about to pass, and keeps the full time until the player's
    // first press in play.
    UpdateTimerDisplay();
    while (!canStartCountdown || !CountdownMayRun()) co_await NextFrame{};
    // One second of play: frames outside play (a win, the fail panel) do not count.
    double counted = 0.0;
    // Adds up frame time spent in play, so a pause in mid-second keeps the part already counted.
    // The small tolerance stops rounding in the sum from costing an extra frame.
    while (counted < 1.0 - 1e-6) {
      co_await NextFrame{};
      if (CountdownMayRun()) counted += double(Time::deltaTime);
    }
    int before = totalSeconds;
    totalSeconds -= 1;
    // Going from 11 to 10 starts the tick, in step with the warning look, which begins at 10.
    if (before == 11 && SaveSystem::GetEffectsState() && timerAudioSource) {
      timerAudioSource->SetEnabled(true);
      timerAudioSource->Play();
    }
  }
}

void UIController::On_TimerAdded(int seconds) {
  // The time is added before the restart because the coroutine ends itself when it finds zero
  // seconds left. The new one also begins a fresh second.
  totalSeconds += seconds;
  tempTotalTime += seconds;
  if (countdownTimer) StopCoroutine(countdownTimer);
  countdownTimer = StartCoroutine(CountDownTimer());
  if (failPanel) failPanel->SetActive(false);
}

void UIController::UpdateCoinUi(int val) {
  if (coinNumText) coinNumText->text = std::to_string(val);
  UpdateHintButton_OnCoinSpend();
}

void UIController::UpdateHintButton_OnCoinSpend() {
  if (!hintButton || !SaveSystem::instance) return;
  SaveSystem& save = *SaveSystem::instance;
  // This method only turns the button off; RefreshFreeHintsUI is what turns it on again.
  if (save.GetSavedCoins() >= kHintCost) return;
  // A free hint still pays for the hint, so the button stays usable while one is left.
  if (save.IsHintTutorialDone() && save.GetFreeHintsRemaining() > 0) return;
  hintButton->interactable = false;
}

void UIController::UpdateLivesCounterDisplay(int val) {
  bool infinite = val == -1;
  if (infiniteLivesIcon) infiniteLivesIcon->SetActive(infinite);
  if (livesCounterText) {
    livesCounterText->gameObject()->SetActive(!infinite);
    if (!infinite) livesCounterText->text = std::to_string(val);
  }
}

void UIController::SetHintBadgeVisible(bool visible) {
  if (!hintsCounterText) return;
  Transform* badge = hintsCounterText->transform().parent();
  GameObject* target = badge ? badge->gameObject() : hintsCounterText->gameObject();
  target->SetActive(visible);
}

void UIController::RefreshFreeHintsUI() {
  bool done = SaveSystem::instance && SaveSystem::instance->IsHintTutorialDone();
  if (done) {
    int n = SaveSystem::instance->GetFreeHintsRemaining();
    hintsCounter = n;
    if (hintsCounterText) hintsCounterText->text = std::to_string(n);
    SetHintBadgeVisible(n > 0);
    // The price tag and the free-hint badge exclude each other: the badge shows above zero free
    // hints, the tag at zero.
    if (hintCoinPanel) hintCoinPanel->SetActive(n <= 0);
    if (hintButton) hintButton->interactable = true;
  } else {
    // Three free hints wait behind the hint tutorial.
    if (hintButton) hintButton->interactable = false;
    hintsCounter = 3;
    if (hintsCounterText) hintsCounterText->text = "3";
    SetHintBadgeVisible(true);
    if (hintCoinPanel) hintCoinPanel->SetActive(false);
  }
}

void UIController::UpdateHintsCounter() {
  if (SaveSystem::instance) SaveSystem::instance->UseFreeHint();
  RefreshFreeHintsUI();
}

GameObject* UIController::ShowWrongTapFx(glm::vec3 mousePosition) {
  if (!wrongTapPrefab) return nullptr;
  Canvas* canvas = HUD ? HUD->GetComponentInParent<Canvas>() : nullptr;
  Transform* parent = canvas ? &canvas->transform() : (HUD ? &HUD->transform() : nullptr);
  GameObject* icon = scene().Instantiate(wrongTapPrefab, parent);
  if (!icon) return nullptr;
  glm::vec3 screen(mousePosition.x, mousePosition.y, 0.0f);
  if (auto* rect = icon->GetComponent<RectTransform>()) {
    // On an overlay canvas the pixel position is used directly. Otherwise it is converted through
    // the canvas camera into the parent's rectangle, and if that fails the icon stays where the
    // prefab put it.
    if (canvas && canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
      icon->transform().SetPosition(screen);
    } else if (RectTransform* parentRect =
                   parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr) {
      glm::vec2 local(0.0f);
      const Camera* cam = canvas ? canvas->worldCamera : nullptr;
      if (RectTransformUtility::ScreenPointToLocalPointInRectangle(parentRect, {screen.x, screen.y},
                                                                   cam, local))
        rect->SetAnchoredPosition(local);
    } else {
      icon->transform().SetPosition(screen);
    }
  }
  icon->transform().SetAsLastSibling();
  return icon;
}

Routine UIController::ShowWinFailPanel(GameState state, float dur) {
  co_await WaitForSeconds{dur};
  Handle<GameObject> panel = state == GameState::Levelwin ? winPanel : failPanel;
  if (panel) panel->SetActive(true);
}

void UIController::OnClickSettingsOpen() {
  if (settingsAnimator)
    settingsAnimator->SetTrigger(settingsToggle ? "SettingClose" : "SettingOpen");
  // The flag flips at the click, not when the animation ends, so CountdownMayRun holds the clock
  // at once, even if no animator is set.
  settingsToggle = !settingsToggle;
  if (SoundsController::instance)
    SoundsController::instance->PlaySound(SoundsController::instance->button);
}

void UIController::OnClickSettingsOpen_Homepage() {
  if (settingAnimHomepage)
    settingAnimHomepage->SetTrigger(homepageSettingToggle ? "SettingClose" : "SettingOpen");
  homepageSettingToggle = !homepageSettingToggle;
  if (SoundsController::instance)
    SoundsController::instance->PlaySound(SoundsController::instance->button);
}

void UIController::GameManager_GameStateChanged(GameState newState, GameState) {
  switch (newState) {
    case GameState::Gameplay:
      if (failPanel) failPanel->SetActive(false);
      if (timerFailPanel) timerFailPanel->SetActive(false);
      break;
    case GameState::Levelwin:
      if (HapticController::instance) HapticController::instance->HapticHeavy();
      // The clock stands still once the level is won, so its tick stops too.
      if (timerAudioSource) timerAudioSource->SetEnabled(false);
      break;
    case GameState::Levelfail:
      // The fail panel waits half a second, while the tick and the haptic react immediately.
      StartCoroutine(ShowWinFailPanel(GameState::Levelfail, 0.5f));
      if (timerAudioSource) timerAudioSource->SetEnabled(false);
      if (HapticController::instance) HapticController::instance->HapticFailure();
      break;
    default:
      break;
  }
}

}  // namespace kh
