// SDL2_mixer audio device. Done: one-shot and looping voices, per-voice volume, stop, pause of
// one voice or of all, clip conversion to the device format, channel growth. Not done: 3D
// placement, streaming, pitch.
#include "platform/backends/sdl_gl/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/engine.h"

namespace kh {

namespace {
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;
constexpr int kChannelStep = 16;

int MixerVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

struct SdlMixerAudioDevice::Impl {
  // A clip converted to the device format. The clip's deviceHandle points here; it is only ever
  // compared, never followed, so a stale handle from another device or a freed clip is harmless.
  struct Converted {
    const AudioClip* owner = nullptr;
    const void* samples = nullptr;
    size_t count = 0;
    std::vector<Uint8> bytes;  // the converted sound, unless the chunk plays the clip's own
    std::shared_ptr<const AudioClip> borrowed;  // kept alive while the chunk plays its samples
    Mix_Chunk* chunk = nullptr;
  };
  std::vector<std::unique_ptr<Converted>> converted;
  std::vector<int> channelVoice;  // voice id on each channel (0 none)
  std::vector<bool> held;         // channel paused on its own
  std::unordered_map<int, int> voiceChannel;
  int nextVoice = 1;
  bool pausedAll = false;
  int frequency = 44100;
  Uint16 format = AUDIO_S16SYS;
  int channels = 2;

  int ChannelOf(int voice) const {
    auto it = voiceChannel.find(voice);
    if (it == voiceChannel.end()) return -1;
    int ch = it->second;
    return ch >= 0 && ch < int(channelVoice.size()) && channelVoice[size_t(ch)] == voice ? ch : -1;
  }

  bool IsChunkPlaying(const Mix_Chunk* chunk) const {
    for (int ch = 0; ch < int(channelVoice.size()); ++ch)
      if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) return true;
    return false;
  }

  Mix_Chunk* ChunkFor(const AudioClip& clip) {
    for (auto& c : converted)
      if (c.get() == clip.deviceHandle && c->owner == &clip && c->samples == clip.samples.data() &&
          c->count == clip.samples.size())
        return c->chunk;
    if (clip.samples.empty() || clip.channels < 1 || clip.sampleRate < 1) return nullptr;
    // A clip rebuilt in place leaves its old conversion behind: drop it once it is silent.
    converted.erase(std::remove_if(converted.begin(), converted.end(),
                                   [&](const std::unique_ptr<Converted>& c) {
                                     if (c->owner != &clip || IsChunkPlaying(c->chunk))
                                       return false;
                                     Mix_FreeChunk(c->chunk);
                                     return true;
                                   }),
                    converted.end());
    auto c = std::make_unique<Converted>();
    c->owner = &clip;
    c->samples = clip.samples.data();
    c->count = clip.samples.size();
    SDL_AudioCVT cvt;
    int need = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(clip.channels), clip.sampleRate, format,
                                 Uint8(channels), frequency);
    if (need < 0) {
      Log::Warning("Sound '{0}' cannot be converted for the audio device: {1}", clip.name,
                   SDL_GetError());
      return nullptr;
    }
    size_t len = clip.samples.size() * sizeof(std::int16_t);
    // A clip already in the device's format, and shared, is played from its own samples: the
    // music alone would otherwise be held twice (some 3.5 MB).
    if (!need) c->borrowed = clip.weak_from_this().lock();
    if (c->borrowed) {
      // The mixer only reads the samples; it wants them as a mutable pointer all the same.
      c->chunk = Mix_QuickLoad_RAW(
          reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip.samples.data())), Uint32(len));
      if (!c->chunk) return nullptr;
      clip.deviceHandle = c.get();
      converted.push_back(std::move(c));
      return converted.back()->chunk;
    }
    c->bytes.resize(len * size_t(need ? cvt.len_mult : 1));
    std::memcpy(c->bytes.data(), clip.samples.data(), len);
    if (need) {
      cvt.buf = c->bytes.data();
      cvt.len = int(len);
      if (SDL_ConvertAudio(&cvt) != 0) {
        Log::Warning("Sound '{0}' cannot be converted for the audio device: {1}", clip.name,
                     SDL_GetError());
        return nullptr;
      }
      c->bytes.resize(size_t(cvt.len_cvt));
    }
    c->chunk = Mix_QuickLoad_RAW(c->bytes.data(), Uint32(c->bytes.size()));
    if (!c->chunk) return nullptr;
    clip.deviceHandle = c.get();
    converted.push_back(std::move(c));
    return converted.back()->chunk;
  }

  int FreeChannel() {
    int ch = Mix_GroupAvailable(-1);
    if (ch >= 0 || int(channelVoice.size()) >= kMaxChannels) return ch;
    int now = Mix_AllocateChannels(std::min(kMaxChannels, int(channelVoice.size()) + kChannelStep));
    channelVoice.resize(size_t(now), 0);
    held.resize(size_t(now), false);
    return Mix_GroupAvailable(-1);
  }
};

SdlMixerAudioDevice::SdlMixerAudioDevice() : impl_(std::make_unique<Impl>()) {}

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
  std::unique_ptr<SdlMixerAudioDevice> device(new SdlMixerAudioDevice());
  Impl& impl = *device->impl_;
  Mix_QuerySpec(&impl.frequency, &impl.format, &impl.channels);
  int n = Mix_AllocateChannels(kFirstChannels);
  impl.channelVoice.assign(size_t(n), 0);
  impl.held.assign(size_t(n), false);
  return device;
}

std::unique_ptr<AudioDevice> SdlMixerAudioDevice::OpenOrNull() {
  std::string error;
  if (auto device = Create(&error)) return device;
  Log::Warning("Sound is off for this run ({0})", error);
  return std::make_unique<NullAudioDevice>();
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
  Mix_HaltChannel(-1);
  for (auto& c : impl_->converted) Mix_FreeChunk(c->chunk);
  impl_->converted.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
  Mix_Chunk* chunk = impl_->ChunkFor(clip);
  if (!chunk) return 0;
  int ch = impl_->FreeChannel();
  if (ch < 0) return 0;  // every channel busy: the sound is dropped
  Mix_Volume(ch, MixerVolume(volume));
  ch = Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
  if (ch < 0) return 0;
  if (impl_->pausedAll) Mix_Pause(ch);
  int old = impl_->channelVoice[size_t(ch)];
  if (old) impl_->voiceChannel.erase(old);
  int voice = impl_->nextVoice++;
  impl_->channelVoice[size_t(ch)] = voice;
  impl_->held[size_t(ch)] = false;
  impl_->voiceChannel[voice] = ch;
  return voice;
}

void SdlMixerAudioDevice::Stop(int voice) {
  int ch = impl_->ChannelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  impl_->held[size_t(ch)] = false;
}

void SdlMixerAudioDevice::SetVolume(int voice, float volume) {
  int ch = impl_->ChannelOf(voice);
  if (ch >= 0) Mix_Volume(ch, MixerVolume(volume));
}

bool SdlMixerAudioDevice::IsPlaying(int voice) const {
  int ch = impl_->ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;  // a paused channel still counts as playing
}

void SdlMixerAudioDevice::PauseAll(bool paused) {
  impl_->pausedAll = paused;
  for (int ch = 0; ch < int(impl_->channelVoice.size()); ++ch) {
    if (paused)
      Mix_Pause(ch);
    else if (!impl_->held[size_t(ch)])
      Mix_Resume(ch);
  }
}

void SdlMixerAudioDevice::PauseVoice(int voice, bool paused) {
  int ch = impl_->ChannelOf(voice);
  if (ch < 0) return;
  impl_->held[size_t(ch)] = paused;
  if (paused)
    Mix_Pause(ch);
  else if (!impl_->pausedAll)
    Mix_Resume(ch);
}

void InstallSdlMixerAudio(Engine& engine) {
  AudioSystem* audio = engine.GetSystem<AudioSystem>();
  if (!audio) {
    engine.AddSystem(std::make_unique<AudioSystem>());
    audio = engine.GetSystem<AudioSystem>();
  }
  audio->SetDevice(SdlMixerAudioDevice::OpenOrNull());
}

int SdlMixerAudioDevice::channelCount() const { return int(impl_->channelVoice.size()); }

}  // namespace kh
