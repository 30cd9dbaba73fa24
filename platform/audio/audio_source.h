// Audio sources and the device behind them. Headless (or SDL_AUDIODRIVER=dummy) the null device
// still "plays": it records what was played, so tests can check sounds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace kh {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Returns a voice id (0 when nothing could play).
  virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void PauseAll(bool paused) = 0;

  static AudioDevice& Current();
  static void SetCurrent(AudioDevice* d) { current_ = d; }

 private:
  static inline AudioDevice* current_ = nullptr;
};

// Plays nothing, remembers every play.
class NullAudioDevice : public AudioDevice {
 public:
  int Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  void PauseAll(bool paused) override { this->paused = paused; }

  struct Played {
    std::string clip;
    float volume;
    bool loop;
  };
  std::vector<Played> played;
  bool paused = false;

 private:
  struct Voice {
    int id;
    float endsAt;  // unscaled time; infinite for loops
  };
  std::vector<Voice> voices_;
  int nextId_ = 1;
};

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  bool isPlaying() const;
  void SetVolume(float v);  // also changes the playing voice

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int voice_ = 0;
};

}  // namespace kh
