#include "game/feedback/sounds_controller.h"

#include <algorithm>

#include "game/core/main_controller.h"
#include "game/core/save_system.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace kh {

void SoundsController::Awake() { instance = this; }

void SoundsController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundsController::Start() {
  mainAudioSource = gameObject()->GetComponent<AudioSource>();
  if (bgAudioSource) {
    bgAudioSource->loop = true;
    bgAudioSource->SetVolume(0.0f);
    ApplySoundSetting(SaveSystem::GetMusicState());
  }
}

void SoundsController::OnEnable() {
  stateListener_ = MainController::Subscribe(
      *this, [this](GameState n, GameState o) { GameManager_GameStateChanged(n, o); });
}

void SoundsController::OnDisable() { MainController::Unsubscribe(stateListener_); }

void SoundsController::PlaySound(const Clip& clip) {
  if (!SaveSystem::GetEffectsState() || !clip) return;
  if (!mainAudioSource) mainAudioSource = gameObject()->GetComponent<AudioSource>();
  if (mainAudioSource) mainAudioSource->PlayOneShot(clip, 1.0f);
}

void SoundsController::ApplySoundSetting(bool enabled) {
  if (!bgAudioSource) return;
  bgAudioSource->SetEnabled(enabled);
  if (enabled) {
    if (!bgAudioSource->isPlaying()) bgAudioSource->Play();
    if (MainController::instance && MainController::instance->gameState() == GameState::Gameplay)
      FadeBGTo(bgVolume, bgFadeDuration);
    else
      bgAudioSource->SetVolume(0.0f);  // plays silently until play runs
  } else {
    if (bgFadeRoutine) StopCoroutine(bgFadeRoutine);
    bgFadeRoutine = {};
    bgAudioSource->SetVolume(0.0f);
    if (bgAudioSource->isPlaying()) bgAudioSource->Stop();
  }
}

void SoundsController::ApplyEffectsSetting(bool enabled) {
  if (enabled) return;
  if (!mainAudioSource) mainAudioSource = gameObject()->GetComponent<AudioSource>();
  // Stop() ends the one-shots too: a long effect must not ring on once the player said no.
  if (mainAudioSource) mainAudioSource->Stop();
}

void SoundsController::FadeBGTo(float targetVolume, float duration) {
  if (bgFadeRoutine) StopCoroutine(bgFadeRoutine);
  bgFadeRoutine = StartCoroutine(FadeBG(targetVolume, duration));
}

Routine SoundsController::FadeBG(float targetVolume, float duration) {
  if (!bgAudioSource) co_return;
  float start = bgAudioSource->volume;
  float elapsed = 0.0f;
  duration = std::max(duration, 0.0001f);
  if (!SaveSystem::GetMusicState()) targetVolume = 0.0f;
  while (elapsed < duration) {
    // The switches are read every step as well as at the start: music switched off while it
    // fades in must not come back with the next step of the fade.
    if (!SaveSystem::GetMusicState()) targetVolume = 0.0f;
    elapsed += Time::deltaTime;
    float k = std::clamp(elapsed / duration, 0.0f, 1.0f);
    float eased = k * k * (3.0f - 2.0f * k);
    if (bgAudioSource) bgAudioSource->SetVolume(start + (targetVolume - start) * eased);
    co_await NextFrame{};
  }
  if (!bgAudioSource) co_return;
  bgAudioSource->SetVolume(targetVolume);
  if (targetVolume == 0.0f) bgAudioSource->Stop();
}

void SoundsController::GameManager_GameStateChanged(GameState newState, GameState) {
  if (!bgAudioSource) return;
  switch (newState) {
    case GameState::Gameplay:
      if (!SaveSystem::GetMusicState()) return;
      // A disabled source cannot play: the setting may have been switched on since.
      bgAudioSource->SetEnabled(true);
      if (!bgAudioSource->isPlaying()) bgAudioSource->Play();
      FadeBGTo(bgVolume, bgFadeDuration);
      break;
    case GameState::Levelwin:
    case GameState::Levelfail:
      FadeBGTo(0.0f, bgFadeDuration);
      break;
    default:
      break;
  }
}

}  // namespace kh
