// The game's own mixer: every playing voice summed in floating point, then the master level and a
// soft limiter, written as 16-bit stereo. The window back end feeds the sound card from it, and a
// run rendered to a WAV file goes through the very same code, so what a test measures offline is
// what a player hears.
//
// Why not the sound library's own channel mixing: it adds voices in 16 bits and clips wherever
// two loud ones overlap, before any master stage could step in.
//
// Thread safety: every call takes one lock, so the game thread may play and stop voices while the
// audio thread mixes. Clips are resampled (linear) from their own rate; mono plays on both sides.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio_source.h"

namespace kh {

// Master stage settings. The knee bends the signal above `knee` smoothly toward `ceiling`, and
// never past it: a sum of voices, however loud, never lands on full scale.
struct MasterSettings {
  float level = 0.8f;     // gain applied to the sum of voices
  float knee = 0.7f;      // linear up to here (of full scale)
  float ceiling = 0.95f;  // the output never goes past this
  // The limiter's gain follows the envelope of the signal: it drops within `attack` seconds when
  // the sum passes `threshold` and recovers over `release` seconds.
  float threshold = 0.7f;
  float attack = 0.002f;
  float release = 0.12f;
};

class SoftwareMixer : public AudioDevice {
 public:
  explicit SoftwareMixer(int sampleRate = 44100, int maxVoices = 256);
  ~SoftwareMixer() override;

  int Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  void PauseAll(bool paused) override;
  void PauseVoice(int voice, bool paused) override;
  const char* name() const override { return "mixer"; }

  // Mixes the next `frames` frames into `out` (`channels` interleaved; left and right go to the
  // first two, any others are silent, one channel gets their average).
  void Mix(std::int16_t* out, int frames, int channels = 2);
  // The same, before the conversion to 16 bits: what the master stage gives, in [-1, 1].
  void MixFloat(float* stereoOut, int frames);

  int sampleRate() const { return rate_; }
  void SetMaster(const MasterSettings& m);
  MasterSettings master() const;
  // Voice slots: they grow as more voices play at once, up to maxVoices; past that a play is
  // dropped.
  int voiceSlots() const;
  int activeVoices() const;

  // The curve of the master stage on one sample (level applied first): for tests and tools.
  static float Knee(float x, const MasterSettings& m);

 private:
  struct Source;  // a clip's samples as float, shared by every voice that plays it
  struct Voice {
    int id = 0;  // 0: a free slot
    std::shared_ptr<const Source> source;
    double position = 0.0;  // in the clip's frames
    double step = 1.0;      // clip frames per output frame
    float gain = 0.0f;      // now; moves toward target within a few milliseconds
    float target = 0.0f;
    float trim = 1.0f;  // the clip's level
    bool loop = false;
    bool held = false;
    bool done = false;  // ran off its end; the slot is freed by the next call from the game
  };
  std::shared_ptr<const Source> SourceFor(const AudioClip& clip);
  Voice* Find(int voice);
  const Voice* Find(int voice) const;
  void ReleaseFinished();

  mutable std::mutex mutex_;
  int rate_;
  int maxVoices_;
  std::vector<Voice> voices_;
  std::vector<std::shared_ptr<const Source>> sources_;
  std::vector<float> scratch_;
  MasterSettings master_;
  float envelope_ = 0.0f;
  bool pausedAll_ = false;
  int nextId_ = 1;
};

}  // namespace kh
