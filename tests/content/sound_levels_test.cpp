// The mix as a player hears it: effects of a kind equally loud and clear over the music, the
// music steady near its level, the worst pile-up the game can start at once kept off full scale,
// every event with a sound of its own, and the music going round its loop without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "content/sounds/sound_bank.h"
#include "platform/audio/loudness.h"
#include "platform/audio/software_mixer.h"

namespace kh {
namespace {

std::vector<float> AsFloat(const AudioClip& c) {
  std::vector<float> f(c.samples.size());
  for (size_t i = 0; i < f.size(); ++i) f[i] = float(c.samples[i]) / 32768.0f;
  return f;
}

// How loud a clip sounds at its strongest when played at full volume, trim included.
double PlayedMoment(const AudioClip& c) {
  return LoudestMomentLufs(AsFloat(c), c.sampleRate) + ToDbfs(c.level);
}

std::vector<std::int16_t> Render(SoftwareMixer& mixer, double seconds) {
  std::vector<std::int16_t> out(size_t(seconds * mixer.sampleRate()) * 2);
  // In blocks the size a sound card asks for.
  for (size_t at = 0; at < out.size(); at += 2048) {
    int frames = int(std::min<size_t>(1024, (out.size() - at) / 2));
    mixer.Mix(out.data() + at, frames);
  }
  return out;
}

TEST(SoundLevels, EffectsOfAKindAreWithinSixDecibelsOfEachOther) {
  std::map<std::string, std::pair<double, double>> range;  // kind -> quietest, loudest
  for (const MixTarget& t : MixTargets()) {
    auto clip = Sounds().Find(t.clip);
    ASSERT_NE(clip, nullptr) << t.clip;
    double played = PlayedMoment(*clip);
    EXPECT_NEAR(played, t.momentLufs, 0.2) << t.clip << " sits where its target says";
    auto [it, fresh] = range.try_emplace(t.kind, played, played);
    it->second.first = std::min(it->second.first, played);
    it->second.second = std::max(it->second.second, played);
  }
  for (auto& [kind, r] : range) EXPECT_LE(r.second - r.first, 6.0) << kind;
}

TEST(SoundLevels, TheMusicIsSteadyNearMinusTwentyAndTheEffectsClearOverIt) {
  SoftwareMixer mixer;
  mixer.Play(*Sounds().music, kMusicPlayVolume, true);
  AudioLevels music = MeasureLevels(Render(mixer, 20.0), mixer.sampleRate());
  EXPECT_NEAR(music.rmsDbfs, kMusicTargetRmsDbfs, 1.0);
  for (double s : music.rmsPerSecondDbfs) EXPECT_NEAR(s, kMusicTargetRmsDbfs, 3.0);
  EXPECT_EQ(music.clippedSamples, 0);
  // Every effect's strongest moment is well over the music's loudness.
  double master = ToDbfs(mixer.master().level);
  for (const MixTarget& t : MixTargets())
    EXPECT_GT(PlayedMoment(*Sounds().Find(t.clip)) + master, music.integratedLufs + 4.0) << t.clip;
}

TEST(SoundLevels, TheWorstPileUpNeverReachesFullScale) {
  // The music at its level, then at once: a find (the tap and the icon landing), a new set laid
  // out, the hint, the win with its confetti, the unlock, the tick, a drawer, a container, a burst
  // of coins: more than can ever start together, twice over.
  SoftwareMixer mixer;
  const SoundBank& bank = Sounds();
  mixer.Play(*bank.music, kMusicPlayVolume, true);
  Render(mixer, 0.5);
  for (int round = 0; round < 2; ++round) {
    for (const MixTarget& t : MixTargets()) mixer.Play(*bank.Find(t.clip), 1.0f, false);
    mixer.Play(*bank.timerTick, 1.0f, true);
    for (int i = 0; i < 4; ++i) mixer.Play(*bank.coinCount, 1.0f, false);
    Render(mixer, 0.03);
  }
  AudioLevels l = MeasureLevels(Render(mixer, 2.5), mixer.sampleRate());
  EXPECT_EQ(l.clippedSamples, 0);
  EXPECT_LE(l.peakDbfs, ToDbfs(mixer.master().ceiling) + 0.01);
  EXPECT_GT(l.peakDbfs, -6.0) << "the pile-up is still loud";
}

// A rough fingerprint: energy in bands an octave apart, and the loudness envelope over time.
struct Fingerprint {
  std::vector<double> bands;
  std::vector<double> envelope;  // RMS per 20 ms, normalised to its loudest
  double seconds;
};

Fingerprint Print(const AudioClip& c) {
  Fingerprint p;
  p.seconds = c.length();
  const double pi = 3.14159265358979;
  for (double f = 125.0; f < 16000.0; f *= 2.0) {
    // A band-pass (one octave wide) on the left channel.
    double w = 2 * pi * f / c.sampleRate, alpha = std::sin(w) * std::sinh(std::log(2.0) / 2 * 1.0 * w / std::sin(w));
    double b0 = alpha, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * std::cos(w), a2 = 1 - alpha;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, e = 0;
    for (size_t i = 0; i < c.samples.size(); i += 2) {
      double x = c.samples[i] / 32768.0;
      double y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0;
      x2 = x1, x1 = x, y2 = y1, y1 = y;
      e += y * y;
    }
    p.bands.push_back(std::log10(e + 1e-9));
  }
  size_t win = size_t(c.sampleRate / 50);
  double best = 1e-12;
  for (size_t at = 0; at < c.samples.size() / 2; at += win) {
    double e = 0;
    for (size_t i = at; i < std::min(at + win, c.samples.size() / 2); ++i)
      e += double(c.samples[2 * i]) * c.samples[2 * i];
    p.envelope.push_back(std::sqrt(e));
    best = std::max(best, std::sqrt(e));
  }
  for (double& v : p.envelope) v /= best;
  return p;
}

// 0 for the same sound, larger the more two sounds differ in timbre, shape or length.
double Difference(const Fingerprint& a, const Fingerprint& b) {
  // Spectra compared by shape, not level: both centred on their mean.
  auto centred = [](std::vector<double> v) {
    double m = 0;
    for (double x : v) m += x;
    m /= double(v.size());
    for (double& x : v) x -= m;
    return v;
  };
  auto sa = centred(a.bands), sb = centred(b.bands);
  double spectral = 0;
  for (size_t i = 0; i < sa.size(); ++i) spectral += std::abs(sa[i] - sb[i]);
  spectral /= double(sa.size());
  double shape = 0;
  size_t n = std::max(a.envelope.size(), b.envelope.size());
  for (size_t i = 0; i < n; ++i) {
    double x = i < a.envelope.size() ? a.envelope[i] : 0, y = i < b.envelope.size() ? b.envelope[i] : 0;
    shape += std::abs(x - y);
  }
  shape /= double(n);
  return spectral + shape + std::abs(std::log2(a.seconds / b.seconds)) * 0.25;
}

TEST(SoundLevels, EachEventSoundsLikeItselfAndNoOtherEvent) {
  // The sound that tells each event: a find, a wrong tap, a set change, a win, a fail, the tick, a
  // drawer, a breaking container, a button and a coin counted.
  const char* events[] = {"tapCorrect", "tapWrong", "loadingClues", "winPanel",  "failPanel",
                          "timerTick",  "drawer",   "breakContainer", "button", "coinCount"};
  std::vector<Fingerprint> prints;
  for (const char* e : events) prints.push_back(Print(*Sounds().Find(e)));
  for (size_t i = 0; i < prints.size(); ++i)
    for (size_t j = i + 1; j < prints.size(); ++j)
      EXPECT_GT(Difference(prints[i], prints[j]), 0.35) << events[i] << " and " << events[j];
  // The measure itself tells a sound from a slightly changed copy of itself.
  AudioClip louder = *Sounds().tapCorrect;
  for (auto& s : louder.samples) s = std::int16_t(s * 0.9);
  EXPECT_LT(Difference(Print(*Sounds().tapCorrect), Print(louder)), 0.05);
}

TEST(SoundLevels, TheMusicGoesRoundItsLoopWithoutASeam) {
  // Through the mixer, across the loop point: no step at the wrap larger than the steps inside the
  // music.
  SoftwareMixer mixer;
  const AudioClip& music = *Sounds().music;
  mixer.Play(music, kMusicPlayVolume, true);
  auto out = Render(mixer, double(music.length()) + 1.0);
  size_t wrap = music.samples.size() / 2;
  int biggest = 0, atWrap = 0;
  for (size_t f = 1; f < out.size() / 2; ++f) {
    int step = std::abs(out[2 * f] - out[2 * (f - 1)]);
    if (f == wrap) atWrap = step;
    else biggest = std::max(biggest, step);
  }
  EXPECT_LE(atWrap, biggest);
  EXPECT_GT(atWrap, 0) << "the music is still sounding at the wrap: notes ring across it";
}

}  // namespace
}  // namespace kh
