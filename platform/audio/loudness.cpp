/*
 * Turns stereo samples into level figures: RMS and peak in dBFS, and loudness from the power left
 * after two filters in series on each channel. MeasureLevels gathers its RMS figures in one pass
 * over the 16-bit samples, converting them to floats on the way for IntegratedLoudness. Each
 * loudness call builds its own filters, so nothing carries over from one clip to the next. A
 * result of -200 stands for silence or for input that can not be measured.
 */
#include "platform/audio/loudness.h"

#include <algorithm>
#include <cmath>

namespace kh {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Coefficients are already divided by a0. z1 and z2 carry the signal's history, so each channel
// needs its own filter and samples must arrive in order.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0.0, z2 = 0.0;
  double Step(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two stages of the K-weighting (a shelf that lifts the highs as the head does, then a
// high-pass that ignores rumble), derived for any sample rate from their analogue prototypes.
Biquad Shelf(int rate) {
  const double g = 3.999843853973347, q = 0.7071752369554196, fc = 1681.974450955533;
  // The tangent makes up for the frequency warping of the bilinear transform, which keeps fc in
  // place at different sample rates.
  double k = std::tan(kPi * fc / rate);
  double vh = std::pow(10.0, g / 20.0), vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1.0 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad HighPass(int rate) {
  const double q = 0.5003270373238773, fc = 38.13547087602444;
  double k = std::tan(kPi * fc / rate);
  double a0 = 1.0 + k / q + k * k;
  // The first three coefficients sum to zero, so a constant offset in the signal fades to nothing.
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}
}  // namespace

// The floor meets the formula: 1e-10 is exactly -200 dB. It also keeps zero away from the
// logarithm.
double ToDbfs(double linear) { return linear > 1e-10 ? 20.0 * std::log10(linear) : -200.0; }

double IntegratedLoudness(const std::vector<float>& stereo, int rate) {
  if (rate <= 0) return -200.0;
  size_t frames = stereo.size() / 2;
  // Mean square of the weighted signal in 100 ms steps; blocks are four steps (400 ms, 75 %
  // overlap).
  size_t step = size_t(rate) / 10;
  // At 44100 a step is 4410 frames, so under 17640 frames there is no full block. A rate below 10
  // makes step 0, which the modulo below could not take.
  if (step == 0 || frames < step * 4) return -200.0;
  Biquad shelf[2] = {Shelf(rate), Shelf(rate)}, pass[2] = {HighPass(rate), HighPass(rate)};
  std::vector<double> stepPower;
  double acc = 0.0;
  for (size_t f = 0; f < frames; ++f) {
    for (int c = 0; c < 2; ++c) {
      double y = pass[c].Step(shelf[c].Step(double(stereo[2 * f + size_t(c)])));
      // The channels are added, not averaged. Frames after the last full step never reach
      // stepPower.
      acc += y * y;
    }
    if ((f + 1) % step == 0) {
      stepPower.push_back(acc / double(step));
      acc = 0.0;
    }
  }
  std::vector<double> blocks;
  for (size_t i = 0; i + 4 <= stepPower.size(); ++i)
    blocks.push_back((stepPower[i] + stepPower[i + 1] + stepPower[i + 2] + stepPower[i + 3]) / 4.0);
  auto lufs = [](double power) { return power > 0.0 ? -0.691 + 10.0 * std::log10(power) : -200.0; };
  // Averages power rather than decibels, over the blocks louder than the gate; 0 means none
  // passed.
  auto gatedMean = [&](double gate) {
    double sum = 0.0;
    int n = 0;
    for (double b : blocks)
      if (lufs(b) > gate) {
        sum += b;
        ++n;
      }
    return n ? sum / n : 0.0;
  };
  double absolute = gatedMean(-70.0);
  if (absolute <= 0.0) return -200.0;
  // The second gate follows the material: if the first pass averages -20 LUFS, blocks at -30 or
  // below are left out, so pauses do not drag the figure down.
  double relative = gatedMean(lufs(absolute) - 10.0);
  return relative > 0.0 ? lufs(relative) : -200.0;
}

double LoudestMomentLufs(const std::vector<float>& stereo, int rate, double window) {
  if (rate <= 0) return -200.0;
  size_t frames = stereo.size() / 2, span = std::max<size_t>(1, size_t(window * rate));
  Biquad shelf[2] = {Shelf(rate), Shelf(rate)}, pass[2] = {HighPass(rate), HighPass(rate)};
  // Weighted power of every frame, then a running sum over the window.
  std::vector<double> power(std::max(frames, span), 0.0);
  for (size_t f = 0; f < frames; ++f)
    for (int c = 0; c < 2; ++c) {
      double y = pass[c].Step(shelf[c].Step(double(stereo[2 * f + size_t(c)])));
      power[f] += y * y;
    }
  double sum = 0.0, best = 0.0;
  for (size_t f = 0; f < power.size(); ++f) {
    sum += power[f];
    // Keeps the cost per frame the same for any window. With a span of 3, f = 3 adds frame 3 and
    // drops frame 0.
    if (f >= span) sum -= power[f - span];
    // Partial windows at the start do not compete. power holds at least span entries, so one full
    // window is reached even for a short clip.
    if (f + 1 >= span) best = std::max(best, sum / double(span));
  }
  return best > 0.0 ? -0.691 + 10.0 * std::log10(best) : -200.0;
}

AudioLevels MeasureLevels(const std::vector<std::int16_t>& stereo, int rate, double window) {
  AudioLevels out;
  out.window = window;
  if (rate <= 0) return out;
  size_t frames = stereo.size() / 2;
  out.seconds = double(frames) / rate;
  std::vector<float> asFloat(frames * 2);
  double total = 0.0, second = 0.0, win = 0.0;
  size_t inSecond = 0, inWindow = 0;
  size_t windowFrames = std::max<size_t>(1, size_t(window * rate));
  int peak = 0;
  for (size_t f = 0; f < frames; ++f) {
    double frame = 0.0;
    for (int c = 0; c < 2; ++c) {
      int s = stereo[2 * f + size_t(c)];
      if (s >= 32767 || s <= -32768) ++out.clippedSamples;
      // s is an int, so the absolute value of -32768 fits; it gives a peak of exactly 0 dBFS.
      peak = std::max(peak, std::abs(s));
      double v = s / 32768.0;
      asFloat[2 * f + size_t(c)] = float(v);
      frame += v * v;
    }
    frame *= 0.5;
    total += frame;
    second += frame;
    win += frame;
    // Divides by the frames actually counted, so a short tail is not diluted: 2.5 s at 48000 gives
    // three figures, the last over 24000 frames.
    if (++inSecond == size_t(rate) || f + 1 == frames) {
      out.rmsPerSecondDbfs.push_back(ToDbfs(std::sqrt(second / double(inSecond))));
      second = 0.0;
      inSecond = 0;
    }
    if (++inWindow == windowFrames || f + 1 == frames) {
      out.rmsPerWindowDbfs.push_back(ToDbfs(std::sqrt(win / double(inWindow))));
      win = 0.0;
      inWindow = 0;
    }
  }
  if (frames) out.rmsDbfs = ToDbfs(std::sqrt(total / double(frames)));
  out.peakDbfs = ToDbfs(peak / 32768.0);
  out.integratedLufs = IntegratedLoudness(asFloat, rate);
  return out;
}

}  // namespace kh
