#include "platform/audio/audio_source.h"

namespace kh {

AudioDevice& AudioDevice::Current() {
  static NullAudioDevice fallback;
  return current_ ? *current_ : fallback;
}

int NullAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
  played.push_back({clip.name, volume, loop});
  return nextId_++;
}
void NullAudioDevice::Stop(int) {}
void NullAudioDevice::SetVolume(int, float) {}
bool NullAudioDevice::IsPlaying(int) const { return false; }

void AudioSource::Play() {}
void AudioSource::Stop() {}
void AudioSource::Pause() {}
void AudioSource::UnPause() {}
void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>&, float) {}
bool AudioSource::isPlaying() const { return false; }
void AudioSource::SetVolume(float v) { volume = v; }
void AudioSource::Awake() {}
void AudioSource::OnDisable() {}
void AudioSource::OnDestroy() {}

}  // namespace kh
