// Audio sources and the device behind them. Headless (or SDL_AUDIODRIVER=dummy) the null device
// still "plays": it records what was played, so tests can check sounds.
//
// Volume fades are left to the game's own routines: AudioSource::SetVolume changes the playing
// voice at once, so a routine that sets the volume each frame is a fade (the music fade is one).
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace kh {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Returns a voice id (0 when nothing could play). Volume in [0, 1].
  virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  // A paused voice still counts as playing.
  virtual bool IsPlaying(int voice) const = 0;
  virtual void PauseAll(bool paused) = 0;
  // Holds one voice where it is (PauseAll(false) does not resume a voice held here).
  virtual void PauseVoice(int voice, bool paused) = 0;
  virtual const char* name() const = 0;

  // The device sounds go to; a silent null device until one is set.
  static AudioDevice& Current();
  static void SetCurrent(AudioDevice* d) { current_ = d; }

 private:
  static inline AudioDevice* current_ = nullptr;
};

// Plays nothing, remembers every play. A voice "plays" for its clip's length of unscaled time
// (for ever when looping), and time spent paused does not count.
class NullAudioDevice : public AudioDevice {
 public:
  int Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  void PauseAll(bool paused) override;
  void PauseVoice(int voice, bool paused) override;
  const char* name() const override { return "null"; }

  struct Played {
    std::string clip;
    float volume;
    bool loop;
  };
  std::vector<Played> played;
  bool paused = false;

  // Current volume of a voice (-1 for a voice that is not playing).
  float VolumeOf(int voice) const;
  // Voices still playing (paused ones included).
  int activeVoices() const;
  void Clear() {
    played.clear();
    voices_.clear();
  }

 private:
  struct Voice {
    int id;
    float endsAt;  // unscaled time; infinite for loops
    float volume = 1.0f;
    bool held = false;  // paused on its own
    float heldSince = 0.0f;
  };
  const Voice* Find(int voice) const;
  double Now() const;
  std::vector<Voice> voices_;
  int nextId_ = 1;
  double pausedSince_ = 0.0;
};

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;  // writes to the field reach a playing voice at the end of the frame
  bool loop = false;
  bool mute = false;         // plays on, silently
  bool playOnAwake = false;  // plays `clip` each time the source is enabled

  // Plays `clip` from the start (restarting it if it plays). A disabled source or one on an
  // inactive object refuses, with a warning, as nothing could ever stop it.
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip once over whatever this source plays, at volume × volumeScale.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  // The clip is playing (a paused one is not).
  bool isPlaying() const;
  void SetVolume(float v);  // also changes the playing voice
  void SetMute(bool m);     // also changes the playing voices

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float EffectiveVolume(float scale = 1.0f) const { return mute ? 0.0f : volume * scale; }
  void StopAll();
  int voice_ = 0;
  bool paused_ = false;
  float appliedVolume_ = -1.0f;
  bool appliedMute_ = false;
  struct OneShot {
    int voice;
    float scale;
  };
  std::vector<OneShot> oneShots_;
};

}  // namespace kh
