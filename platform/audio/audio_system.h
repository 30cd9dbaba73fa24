// Engine system for sound: holds the audio device the run plays through and pauses every sound
// while the engine is paused (the application in the background), resuming them on return.
#pragma once

#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/engine.h"

namespace kh {

class AudioSystem : public EngineSystem {
 public:
  ~AudioSystem() override;
  // Takes the device and makes it the current one (the window back end hands over its mixer).
  void SetDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice& device() const { return AudioDevice::Current(); }
  void OnPause(bool paused) override;

 private:
  std::unique_ptr<AudioDevice> owned_;
};

}  // namespace kh
