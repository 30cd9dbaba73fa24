// Records what a player would hear: puts the game's mixer in place of the silent device of a
// headless run, mixes each frame's worth of sound as the frame's time passes, and at the end writes
// a WAV file, a summary of its levels and, if asked, a picture of its loudness over time.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace kh {

class Engine;
class SoftwareMixer;

class AudioRecorder {
 public:
  static constexpr int kRate = 44100;
  // Installs the mixer as the engine's sound device.
  explicit AudioRecorder(Engine& engine);
  // Mixes `seconds` more of sound (a frame's real time).
  void Advance(double seconds);
  // Writes the WAV (and the picture when `picture` is not empty) and prints the summary.
  bool Finish(const std::string& wav, const std::string& picture, std::ostream& summary,
              std::string* error) const;
  const std::vector<std::int16_t>& samples() const { return samples_; }

 private:
  SoftwareMixer* mixer_ = nullptr;  // owned by the engine's audio system
  std::vector<std::int16_t> samples_;
  double seconds_ = 0.0;
};

// A picture of a recording: the waveform's extent per column, and its RMS per tenth of a second
// against a scale in dBFS, with the -20 dBFS line marked.
bool WriteLevelPicture(const std::vector<std::int16_t>& stereo, int rate, const std::string& png,
                       std::string* error);

}  // namespace kh
