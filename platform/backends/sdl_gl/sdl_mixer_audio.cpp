// SDL2_mixer audio device. Done: one-shot and looping voices, per-voice volume, stop, pause of
// one voice or of all, any clip rate and channel count, a master stage that never clips. Not done:
// 3D placement, streaming, pitch.
#include "platform/backends/sdl_gl/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/engine.h"

namespace kh {

namespace {
// Called on the audio thread for every block the sound card wants.
void FillBlock(void* device, Uint8* stream, int bytes) {
  auto* self = static_cast<SdlMixerAudioDevice*>(device);
  int channels = self->outputChannels();
  int frames = bytes / int(sizeof(std::int16_t)) / channels;
  self->Mix(reinterpret_cast<std::int16_t*>(stream), frames, channels);
}
}  // namespace

SdlMixerAudioDevice::SdlMixerAudioDevice(int rate, int channels)
    : SoftwareMixer(rate), channels_(channels) {}

std::unique_ptr<SdlMixerAudioDevice> SdlMixerAudioDevice::Create(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("SDL audio could not start: ") + SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    if (error) *error = std::string("no audio device opened: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 44100, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  Mix_QuerySpec(&rate, &format, &channels);
  if (format != AUDIO_S16SYS) {
    if (error) *error = "the audio device does not take 16-bit samples";
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlMixerAudioDevice> device(new SdlMixerAudioDevice(rate, channels));
  Mix_AllocateChannels(0);
  Mix_HookMusic(FillBlock, device.get());
  return device;
}

std::unique_ptr<AudioDevice> SdlMixerAudioDevice::OpenOrNull() {
  std::string error;
  if (auto device = Create(&error)) return device;
  Log::Warning("Sound is off for this run ({0})", error);
  return std::make_unique<NullAudioDevice>();
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
  // The hook goes first, under the audio lock, so no block is being mixed while the voices go.
  SDL_LockAudio();
  Mix_HookMusic(nullptr, nullptr);
  SDL_UnlockAudio();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void InstallSdlMixerAudio(Engine& engine) {
  AudioSystem* audio = engine.GetSystem<AudioSystem>();
  if (!audio) {
    engine.AddSystem(std::make_unique<AudioSystem>());
    audio = engine.GetSystem<AudioSystem>();
  }
  audio->SetDevice(SdlMixerAudioDevice::OpenOrNull());
}

}  // namespace kh
