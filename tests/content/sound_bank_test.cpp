// The synthesised sounds: every clip the game names exists, is audible without clipping, and the
// music loops without a click at the seam.
#include "content/sounds/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace kh {
namespace {

int Peak(const AudioClip& c) {
  int m = 0;
  for (auto s : c.samples) m = std::max(m, std::abs(int(s)));
  return m;
}

TEST(SoundBank, EveryNamedClipIsAudibleAndUnclipped) {
  const SoundBank& bank = Sounds();
  const char* names[] = {"button",      "itemCollected", "tapCorrect",   "tapWrong",
                         "winConfetti", "hintBooster",   "loadingClues", "timerTick",
                         "winPanel",    "failPanel",     "unlock",       "music"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    auto clip = bank.Find(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, name);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_EQ(clip->samples.size() % 2, 0u);
    EXPECT_GT(clip->length(), 0.05f);
    int peak = Peak(*clip);
    EXPECT_GT(peak, 8000);   // clearly audible
    EXPECT_LT(peak, 32000);  // head-room, no clipping
  }
  EXPECT_EQ(bank.Find("no_such_sound"), nullptr);
  EXPECT_LT(bank.button->length(), 0.2f);  // a button press must not lag behind the finger
  EXPECT_NEAR(bank.timerTick->length(), 1.0f, 1e-3);  // looping it ticks once a second
}

TEST(SoundBank, EffectsEndInSilence) {
  for (auto& clip : Sounds().All()) {
    if (clip->name == "music") continue;
    SCOPED_TRACE(clip->name);
    EXPECT_LT(std::abs(int(clip->samples[clip->samples.size() - 2])), 200);
    EXPECT_LT(std::abs(int(clip->samples.back())), 200);
  }
}

TEST(SoundBank, MusicLoopsWithoutAClick) {
  const AudioClip& m = *Sounds().music;
  EXPECT_GE(m.length(), 8.0f);
  // The step from the last frame back to the first is no bigger than the steps inside the tune.
  auto frames = m.samples.size() / 2;
  int biggestStep = 0;
  for (size_t i = 1; i < frames; ++i)
    biggestStep = std::max(biggestStep, std::abs(m.samples[2 * i] - m.samples[2 * (i - 1)]));
  int seam = std::abs(m.samples[0] - m.samples[2 * (frames - 1)]);
  EXPECT_LE(seam, biggestStep);
  int seamRight = std::abs(m.samples[1] - m.samples[2 * (frames - 1) + 1]);
  EXPECT_LE(seamRight, biggestStep);
}

// Zero crossings per second of the left channel: a rough measure of pitch.
float Brightness(const AudioClip& c) {
  int crossings = 0;
  for (size_t i = 2; i < c.samples.size(); i += 2)
    if ((c.samples[i] < 0) != (c.samples[i - 2] < 0)) ++crossings;
  return float(crossings) / c.length();
}

TEST(SoundBank, ACorrectTapSoundsBrighterThanAWrongOne) {
  const SoundBank& bank = Sounds();
  EXPECT_GT(Brightness(*bank.tapCorrect), 3.0f * Brightness(*bank.tapWrong));
  EXPECT_LT(Brightness(*bank.tapWrong), 1000.0f);  // a low, soft bump
}

TEST(SoundBank, SynthesisIsRepeatable) {
  SoundBank a = SynthesizeSounds(8000), b = SynthesizeSounds(8000);
  EXPECT_EQ(a.tapCorrect->samples, b.tapCorrect->samples);
  EXPECT_EQ(a.winConfetti->samples, b.winConfetti->samples);
  EXPECT_EQ(a.music->sampleRate, 8000);
}

// Start-up makes the clips side by side on worker threads: every clip, noise included, must come
// out as it does when they are made one after another.
TEST(SoundBank, ClipsMadeInParallelEqualThoseMadeInOrder) {
  SoundBank serial = SynthesizeSounds(8000, 1);
  for (int threads : {2, 5, 0}) {
    SCOPED_TRACE(threads);
    SoundBank parallel = SynthesizeSounds(8000, threads);
    auto a = serial.All(), b = parallel.All();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      ASSERT_NE(b[i], nullptr);
      EXPECT_EQ(b[i]->name, a[i]->name);
      EXPECT_EQ(b[i]->samples, a[i]->samples) << a[i]->name;
    }
  }
  // The game's own bank, made on a worker while another thread asks for it too, is the same.
  std::thread worker([] { Sounds(); });
  const SoundBank& bank = Sounds();
  worker.join();
  EXPECT_EQ(bank.music->samples, SynthesizeSounds(44100, 1).music->samples);
}

}  // namespace
}  // namespace kh
