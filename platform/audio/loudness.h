// Measures a stretch of stereo sound the way a mix is judged: RMS and peak in dBFS, samples at
// full scale (clicks), RMS second by second, and the integrated loudness in LUFS (K-weighted and
// gated, as broadcast meters measure it; stereo with both channels weighted 1).
#pragma once

#include <cstdint>
#include <vector>

namespace kh {

struct AudioLevels {
  double seconds = 0.0;
  double rmsDbfs = -200.0;   // over the whole stretch
  double peakDbfs = -200.0;  // the largest sample
  long clippedSamples = 0;   // samples at full scale (+32767 or -32768)
  double integratedLufs = -200.0;  // -200 when everything is below the gate
  std::vector<double> rmsPerSecondDbfs;  // one figure per whole or last partial second
  std::vector<double> rmsPerWindowDbfs;  // one figure per `window` seconds (for pictures)
  double window = 0.1;
};

// `stereo` holds interleaved left/right 16-bit frames at `rate` frames a second.
AudioLevels MeasureLevels(const std::vector<std::int16_t>& stereo, int rate, double window = 0.1);
// The integrated loudness of interleaved left/right samples in [-1, 1].
double IntegratedLoudness(const std::vector<float>& stereo, int rate);
// The loudest stretch of `window` seconds, K-weighted like the integrated figure (LUFS): how loud
// a short effect sounds at its strongest. A clip shorter than the window is measured as if
// followed by silence.
double LoudestMomentLufs(const std::vector<float>& stereo, int rate, double window = 0.1);
// dBFS of a linear amplitude or RMS (full scale = 1); -200 for silence.
double ToDbfs(double linear);

}  // namespace kh
