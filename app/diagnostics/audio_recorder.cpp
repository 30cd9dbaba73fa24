/*
 * Captures the game's sound by making a software mixer the audio system's device and pulling
 * samples from it as time is advanced. Each Advance call appends interleaved stereo frames to one
 * growing buffer. Finish then saves that buffer as a WAV, writes its measured levels to the
 * summary and, if asked, has WriteLevelPicture draw them.
 */
#include "app/diagnostics/audio_recorder.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/audio/audio_system.h"
#include "platform/audio/loudness.h"
#include "platform/audio/software_mixer.h"
#include "platform/audio/wav.h"
#include "platform/engine.h"

namespace kh {

AudioRecorder::AudioRecorder(Engine& engine) {
  AudioSystem* audio = engine.GetSystem<AudioSystem>();
  if (!audio) {
    engine.AddSystem(std::make_unique<AudioSystem>());
    audio = engine.GetSystem<AudioSystem>();
  }
  auto mixer = std::make_unique<SoftwareMixer>(kRate);
  // The pointer is taken before ownership moves to the audio system, so it is valid only while
  // that system keeps this device.
  mixer_ = mixer.get();
  audio->SetDevice(std::move(mixer));
}

void AudioRecorder::Advance(double seconds) {
  if (!mixer_ || seconds <= 0.0) return;
  // Whole frames only, the remainder carried, so a run of 1/60 s steps stays on the sample grid.
  size_t before = samples_.size() / 2;
  // The target is rounded from the total time, not from each step, so errors cannot add up. At 100
  // frames a second, steps of 0.016 s reach 1.6, 3.2 and 4.8, giving 2, 1 and 2 new frames.
  seconds_ += seconds;
  auto target = size_t(std::llround(seconds_ * kRate));
  if (target <= before) return;
  samples_.resize(target * 2);
  mixer_->Mix(samples_.data() + before * 2, int(target - before));
}

namespace {
std::string Db(double v) {
  char buf[32];
  // Levels at or below this floor count as silence.
  if (v <= -199.0) return "-inf";
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}
}  // namespace

// The WAV is written first, so it remains on disk if the picture fails, and the summary then
// already holds the levels. An empty recording fails if a picture is wanted.
bool AudioRecorder::Finish(const std::string& wav, const std::string& picture,
                           std::ostream& summary, std::string* error) const {
  AudioClip clip;
  clip.name = "recording";
  clip.sampleRate = kRate;
  clip.channels = 2;
  clip.samples = samples_;
  if (!SaveWav(wav, clip, error)) return false;
  AudioLevels l = MeasureLevels(samples_, kRate);
  summary << "keyhole: recorded " << Db(l.seconds) << " s of sound to " << wav << " (" << kRate
          << " Hz, stereo, 16-bit)\n";
  summary << "  loudness " << Db(l.integratedLufs) << " LUFS integrated; RMS " << Db(l.rmsDbfs)
          << " dBFS; peak " << Db(l.peakDbfs) << " dBFS; " << l.clippedSamples
          << " clipped samples\n";
  summary << "  RMS per second (dBFS):";
  for (double s : l.rmsPerSecondDbfs) summary << ' ' << Db(s);
  summary << "\n";
  if (!picture.empty()) {
    if (!WriteLevelPicture(samples_, kRate, picture, error)) return false;
    summary << "  picture of the levels: " << picture << "\n";
  }
  return true;
}

bool WriteLevelPicture(const std::vector<std::int16_t>& stereo, int rate, const std::string& png,
                       std::string* error) {
  const int w = 1200, h = 400, mid = h / 2 - 40, half = 150, meterTop = h - 70, meterH = 60;
  std::vector<unsigned char> px(size_t(w) * h * 3, 0);
  auto put = [&](int x, int y, unsigned char r, unsigned char g, unsigned char b) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    unsigned char* p = &px[(size_t(y) * w + size_t(x)) * 3];
    p[0] = r, p[1] = g, p[2] = b;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) put(x, y, 250, 247, 240);
  size_t frames = stereo.size() / 2;
  if (frames == 0) {
    if (error) *error = "nothing was recorded to draw";
    return false;
  }
  // The waveform: the extent of each column's samples; full scale marked in red.
  for (int y : {mid - half, mid + half})
    for (int x = 0; x < w; ++x) put(x, y, 220, 80, 70);
  for (int x = 0; x < w; ++x) {
    // Every column gets at least one frame, even when there are fewer frames than columns: with
    // 600 frames, column 1 covers frame 0 alone.
    size_t a = frames * size_t(x) / w, b = std::max(a + 1, frames * size_t(x + 1) / w);
    int lo = 0, hi = 0;
    for (size_t f = a; f < b && f < frames; ++f) {
      int s = (int(stereo[2 * f]) + int(stereo[2 * f + 1])) / 2;
      lo = std::min(lo, s), hi = std::max(hi, s);
    }
    // Full scale is 150 pixels either side of row 160, so a peak of 16384 reaches row 85. Silence
    // still draws a one-pixel line.
    for (int y = mid - hi * half / 32768; y <= mid - lo * half / 32768; ++y) put(x, y, 60, 90, 140);
  }
  // The meter: RMS per tenth of a second from -60 to 0 dBFS, the -20 dBFS line dashed.
  AudioLevels l = MeasureLevels(stereo, rate, 0.1);
  // One pixel per decibel: 0 dBFS is row 330, -20 is row 350, and -60 or quieter is clamped to row
  // 390.
  auto yOf = [&](double db) {
    return meterTop + meterH - int(std::clamp((db + 60.0) / 60.0, 0.0, 1.0) * meterH);
  };
  for (int x = 0; x < w; x += 2) put(x, yOf(-20.0), 200, 120, 40);
  size_t n = l.rmsPerWindowDbfs.size();
  for (int x = 0; x < w; ++x) {
    double db = l.rmsPerWindowDbfs[std::min(n - 1, n * size_t(x) / w)];
    for (int y = yOf(db); y < meterTop + meterH; ++y) put(x, y, 90, 150, 90);
  }
  // A tick every second along the bottom.
  for (size_t s = 0; s * size_t(rate) < frames; ++s) {
    // For a three-second recording the ticks fall at columns 0, 400 and 800.
    int x = int(s * size_t(rate) * w / frames);
    for (int y = h - 8; y < h; ++y) put(x, y, 40, 40, 40);
  }
  if (!stbi_write_png(png.c_str(), w, h, 3, px.data(), w * 3)) {
    if (error) *error = "cannot write the picture " + png;
    return false;
  }
  return true;
}

}  // namespace kh
