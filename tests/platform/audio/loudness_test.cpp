// The level meter against sounds whose figures are known: a 997 Hz tone at full scale reads 0 LUFS
// in both channels and 3 dB less in one; RMS, peak and clipped samples count as they should.
#include "platform/audio/loudness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kh {
namespace {

std::vector<std::int16_t> Tone(double dbfs, double seconds, bool left, bool right, int rate = 44100) {
  std::vector<std::int16_t> s;
  double amp = std::pow(10.0, dbfs / 20.0) * 32767.0;
  for (int f = 0; f < int(seconds * rate); ++f) {
    auto v = std::int16_t(std::lround(amp * std::sin(2.0 * 3.14159265358979 * 997.0 * f / rate)));
    s.push_back(left ? v : 0);
    s.push_back(right ? v : 0);
  }
  return s;
}

TEST(Loudness, KnownTonesReadTheirKnownFigures) {
  struct Case {
    double dbfs;
    bool left, right;
    int rate;
    double lufs;
  };
  for (const Case& c : {Case{0.0, true, true, 44100, 0.0}, Case{0.0, true, false, 44100, -3.01},
                        Case{-20.0, true, true, 44100, -20.0}, Case{-20.0, true, true, 48000, -20.0}}) {
    SCOPED_TRACE(testing::Message() << c.dbfs << " dBFS at " << c.rate);
    AudioLevels l = MeasureLevels(Tone(c.dbfs, 3.0, c.left, c.right, c.rate), c.rate);
    EXPECT_NEAR(l.integratedLufs, c.lufs, 0.1);
    EXPECT_NEAR(l.peakDbfs, c.dbfs, 0.05);
    if (c.left && c.right) {
      EXPECT_NEAR(l.rmsDbfs, c.dbfs - 3.01, 0.05);
    }
    EXPECT_EQ(l.rmsPerSecondDbfs.size(), 3u);
    EXPECT_NEAR(l.seconds, 3.0, 1e-9);
  }
}

TEST(Loudness, SilenceIsBelowTheGateAndFullScaleCountsAsClipped) {
  AudioLevels quiet = MeasureLevels(std::vector<std::int16_t>(44100 * 2, 0), 44100);
  EXPECT_EQ(quiet.integratedLufs, -200.0);
  EXPECT_EQ(quiet.clippedSamples, 0);
  std::vector<std::int16_t> s(2000, 100);
  s[10] = 32767;
  s[11] = -32768;
  s[12] = 32766;
  AudioLevels hot = MeasureLevels(s, 44100);
  EXPECT_EQ(hot.clippedSamples, 2);
  EXPECT_EQ(hot.rmsPerSecondDbfs.size(), 1u) << "a partial second still gets its figure";
}

}  // namespace
}  // namespace kh
