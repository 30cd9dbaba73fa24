// Sound through SDL2_mixer: the library opens the sound card (44100 Hz, 16-bit; it may pick another
// rate or channel count, which the mix follows) and asks for each block of sound through its music
// hook, which the game's own mixer fills: every voice summed in floating point, then the master
// level and the soft limiter (see software_mixer.h). The library's own channels stay unused.
// With SDL_AUDIODRIVER=dummy it mixes into nothing, in real time. Limits: no positional sound, no
// streaming (music is a looping clip), no per-voice pitch.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/software_mixer.h"

namespace kh {

class Engine;

// Gives the engine's audio system the mixer (or the silent fallback); call once the standard
// systems are installed, for the window back end.
void InstallSdlMixerAudio(Engine& engine);

class SdlMixerAudioDevice : public SoftwareMixer {
 public:
  // Opens the sound card; null with `error` set when no audio device can be opened.
  static std::unique_ptr<SdlMixerAudioDevice> Create(std::string* error);
  // The mixer, or else a silent null device after one warning that says why there is no sound.
  static std::unique_ptr<AudioDevice> OpenOrNull();
  ~SdlMixerAudioDevice() override;

  const char* name() const override { return "sdl_mixer"; }
  int channelCount() const { return voiceSlots(); }
  int outputChannels() const { return channels_; }

 private:
  SdlMixerAudioDevice(int rate, int channels);
  int channels_;
};

}  // namespace kh
