// The game's short sound effects and its background music. Effects are fired by naming one of
// the clips; the music follows the game state, fading in while play runs and out on a win or a
// fail. Effects obey the sound and effects switches of the save system, the music the sound and
// music switches.
#pragma once

#include <memory>

#include "game/core/game_state.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace kh {

class AudioSource;
struct AudioClip;

class SoundsController : public Component {
 public:
  using Clip = std::shared_ptr<AudioClip>;

  static inline SoundsController* instance = nullptr;

  Handle<AudioSource> mainAudioSource;  // on the controller's own object; plays every effect
  Handle<AudioSource> bgAudioSource;    // the music; without it there is no music at all
  Clip button;                          // any button press
  Clip itemCollected;                   // a found clue reaching its goal slot
  Clip tapCorrect;                      // a tap that found a clue
  Clip tapWrong;                        // a wrong tap
  Clip winConfetti;                     // the win panel's confetti
  Clip hintBooster;                     // the hint booster revealing its clue
  Clip loadingClues;                    // a new clue set being laid out
  Clip drawer;                          // a drawer, door or lid opening or closing
  Clip breakContainer;                  // a container bursting
  Clip coinCount;                       // one coin reaching the balance
  float bgVolume = 0.1f;
  float bgFadeDuration = 0.75f;  // seconds, every music fade
  Coroutine bgFadeRoutine;

  // Plays the clip once over whatever is playing; nothing with sound off or without a clip.
  void PlaySound(const Clip& clip);
  // Starts or stops the music at once to match the setting (called when the setting changes).
  void ApplySoundSetting(bool enabled);
  // Silences the effects still ringing when they are switched off (nothing to do when on: the
  // next effect plays).
  void ApplyEffectsSetting(bool enabled);
  // Fades the music to targetVolume over duration seconds; one fade runs at a time.
  void FadeBGTo(float targetVolume, float duration);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void GameManager_GameStateChanged(GameState newState, GameState oldState);
  Routine FadeBG(float targetVolume, float duration);
  ListenerId stateListener_ = 0;
};

}  // namespace kh
