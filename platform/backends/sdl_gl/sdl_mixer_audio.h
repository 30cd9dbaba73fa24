// Sound through SDL2_mixer: 44100 Hz stereo 16-bit output, one mixer channel per playing voice
// (more channels are allocated as needed, up to 256). Clips are converted once to the device's
// format into chunks the device owns, or, when a shared clip is in that format already, played
// from its own samples with the clip kept alive; either way a clip may be released while its
// sound still plays.
// With SDL_AUDIODRIVER=dummy it mixes into nothing, in real time. Limits: no positional sound,
// no streaming (music is a looping clip), no per-voice pitch.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_source.h"

namespace kh {

class Engine;

// Gives the engine's audio system the mixer (or the silent fallback); call once the standard
// systems are installed, for the window back end.
void InstallSdlMixerAudio(Engine& engine);

class SdlMixerAudioDevice : public AudioDevice {
 public:
  // Opens the mixer; null with `error` set when no audio device can be opened.
  static std::unique_ptr<SdlMixerAudioDevice> Create(std::string* error);
  // The mixer, or else a silent null device after one warning that says why there is no sound.
  static std::unique_ptr<AudioDevice> OpenOrNull();
  ~SdlMixerAudioDevice() override;

  int Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  void PauseAll(bool paused) override;
  void PauseVoice(int voice, bool paused) override;
  const char* name() const override { return "sdl_mixer"; }
  int channelCount() const;

 private:
  SdlMixerAudioDevice();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kh
