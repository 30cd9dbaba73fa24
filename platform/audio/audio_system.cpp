/*
 * Owns the audio device and withdraws it as the current one before freeing it, so that AudioDevice
 * does not keep a dangling pointer.
 */
#include "platform/audio/audio_system.h"

namespace kh {

AudioSystem::~AudioSystem() {
  // A different device made current since then is left in place.
  if (owned_ && &AudioDevice::Current() == owned_.get()) AudioDevice::SetCurrent(nullptr);
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  if (owned_ && &AudioDevice::Current() == owned_.get()) AudioDevice::SetCurrent(nullptr);
  owned_ = std::move(device);
  if (owned_) AudioDevice::SetCurrent(owned_.get());
}

void AudioSystem::OnPause(bool paused) { AudioDevice::Current().PauseAll(paused); }

}  // namespace kh
