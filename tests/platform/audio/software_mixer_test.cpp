// The game's mixer: voices come out as they went in, at any rate, paused and looped as asked, and
// the master stage keeps any pile-up of loud voices off full scale while leaving quiet sound alone.
#include "platform/audio/software_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace kh {
namespace {

// The master stage out of the way: unity level, no limiting, no knee.
MasterSettings Transparent() {
  MasterSettings m;
  m.level = 1.0f;
  m.knee = 1.0f;
  m.ceiling = 1.0f;
  m.threshold = 10.0f;
  return m;
}

// Each sample tells where it came from: frame f holds f * 10 on the first channel and 3 more on
// the second, so frame 20 of a stereo clip reads 200 and 203.
std::shared_ptr<AudioClip> Ramp(int rate, int channels, int frames) {
  auto c = std::make_shared<AudioClip>();
  c->name = "ramp";
  c->sampleRate = rate;
  c->channels = channels;
  for (int f = 0; f < frames; ++f)
    for (int ch = 0; ch < channels; ++ch) c->samples.push_back(std::int16_t(f * 10 + ch * 3));
  return c;
}

// The output is interleaved stereo, so the left side of frame f is out[2 * f] and the right side
// the one after it. Each call moves the mixer on, and the next call starts where this one ended.
std::vector<std::int16_t> Render(SoftwareMixer& mixer, int frames) {
  std::vector<std::int16_t> out(size_t(frames) * 2);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(SoftwareMixer, PlaysAClipAsItIsAndEndsOnItsLastFrame) {
  struct Case {
    int rate, channels;
    int outputFrames;  // of the 100-frame clip at the mixer's 44100 Hz
  };
  for (const Case& c : {Case{44100, 2, 100}, Case{44100, 1, 100}, Case{22050, 2, 200}}) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channel(s)");
    SoftwareMixer mixer(44100);
    mixer.SetMaster(Transparent());
    auto clip = Ramp(c.rate, c.channels, 100);
    int voice = mixer.Play(*clip, 1.0f, false);
    ASSERT_NE(voice, 0);
    // Ten frames more than the clip fills, to see the silence after it and the voice ending.
    auto out = Render(mixer, c.outputFrames + 10);
    // Frame 20 of the clip, reached after 20 (or 40 at half the rate) output frames.
    size_t at = size_t(c.outputFrames / 100 * 20);
    EXPECT_NEAR(out[2 * at], 200, 1);
    // A mono clip goes to both sides, so the right side reads 200 as well.
    EXPECT_NEAR(out[2 * at + 1], c.channels == 2 ? 203 : 200, 1);
    EXPECT_EQ(out[2 * size_t(c.outputFrames + 5)], 0) << "silent after its end";
    EXPECT_FALSE(mixer.IsPlaying(voice));
  }
}

TEST(SoftwareMixer, LoopsPausesHoldsAndStops) {
  SoftwareMixer mixer(44100);
  mixer.SetMaster(Transparent());
  auto clip = Ramp(44100, 2, 50);
  int loop = mixer.Play(*clip, 1.0f, true);
  // Two whole rounds of 50 frames and 20 more, so frame 20 is the next one due when the pause
  // below is lifted.
  auto out = Render(mixer, 120);
  EXPECT_EQ(out[2 * 55], 50) << "the loop came round to its fifth frame";
  EXPECT_TRUE(mixer.IsPlaying(loop));

  mixer.PauseAll(true);
  EXPECT_EQ(Render(mixer, 30), std::vector<std::int16_t>(60, 0));
  EXPECT_TRUE(mixer.IsPlaying(loop)) << "a paused voice still counts as playing";
  mixer.PauseAll(false);
  EXPECT_EQ(Render(mixer, 1)[0], 200) << "it goes on where it stopped (frame 20)";

  mixer.PauseVoice(loop, true);
  // The pause of the whole mixer and the hold on one voice are separate states: lifting the first
  // must not release the second.
  mixer.PauseAll(true);
  mixer.PauseAll(false);
  EXPECT_EQ(Render(mixer, 5)[0], 0) << "a voice held on its own stays held";
  mixer.PauseVoice(loop, false);
  // Frame 20 was used up by the single frame rendered after the first pause, and the hold used
  // none, so frame 21 comes next.
  EXPECT_EQ(Render(mixer, 1)[0], 210);

  mixer.Stop(loop);
  EXPECT_FALSE(mixer.IsPlaying(loop));
  EXPECT_EQ(Render(mixer, 5)[0], 0);
}

TEST(SoftwareMixer, VolumeChangesGlideInsteadOfStepping) {
  SoftwareMixer mixer(44100);
  mixer.SetMaster(Transparent());
  auto dc = std::make_shared<AudioClip>();
  // A constant signal, so a change in the output can come from the gain alone.
  dc->samples.assign(44100 * 2, 10000);
  int v = mixer.Play(*dc, 1.0f, true);
  Render(mixer, 10);
  mixer.SetVolume(v, 0.0f);
  // 400 frames are about 9 ms at 44100 Hz, the time the glide has to reach zero.
  auto out = Render(mixer, 400);
  EXPECT_GT(out[0], 9000) << "no jump on the first frame";
  EXPECT_LT(out[0], 10000);
  EXPECT_EQ(out[2 * 399], 0) << "down within a few milliseconds";
  for (size_t f = 1; f < 400; ++f) EXPECT_LE(out[2 * f], out[2 * (f - 1)]);
}

TEST(SoftwareMixer, QuietSoundPassesTheMasterStageUntouchedButLevelled) {
  SoftwareMixer mixer(44100);
  MasterSettings m;  // the game's own settings
  mixer.SetMaster(m);
  auto dc = std::make_shared<AudioClip>();
  dc->samples.assign(4410 * 2, 8192);  // a quarter of full scale
  mixer.Play(*dc, 1.0f, false);
  // Well inside the clip's 4410 frames, so the sample read below is not near its end.
  auto out = Render(mixer, 1000);
  EXPECT_NEAR(out[2 * 500], 8192 * m.level, 2);
}

TEST(SoftwareMixer, NoPileOfLoudVoicesReachesFullScale) {
  SoftwareMixer mixer(44100);
  // Twelve full-scale square waves at slightly different pitches: far more than the game ever
  // starts at once.
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (int k = 0; k < 12; ++k) {
    auto c = std::make_shared<AudioClip>();
    // Periods run from 80 to 157 frames, so the waves drift against each other and their peaks add
    // up in changing ways.
    int period = 80 + 7 * k;
    for (int f = 0; f < 44100; ++f) {
      std::int16_t s = (f / (period / 2)) % 2 ? 32767 : -32768;
      c->samples.push_back(s);
      c->samples.push_back(s);
    }
    clips.push_back(c);
    mixer.Play(*c, 1.0f, false);
  }
  auto out = Render(mixer, 44100);
  int peak = 0;
  // Widened to int first, since the absolute value of -32768 does not fit in sixteen bits.
  for (auto s : out) peak = std::max(peak, std::abs(int(s)));
  EXPECT_LT(peak, 32767);
  // The one extra step leaves room for rounding to whole samples.
  EXPECT_LE(peak, int(32767 * mixer.master().ceiling) + 1);
  EXPECT_GT(peak, 20000) << "still loud";
}

TEST(SoftwareMixer, TheKneeIsLinearBelowItAndNeverReachesTheCeiling) {
  MasterSettings m;
  for (float x : {0.0f, 0.3f, -0.5f, m.knee}) EXPECT_FLOAT_EQ(SoftwareMixer::Knee(x, m), x);
  float last = m.knee;
  // Steps grow by a tenth each time, close together near the knee where the curve bends and wide
  // apart far above full scale.
  for (float x = m.knee + 0.01f; x < 20.0f; x *= 1.1f) {
    float y = SoftwareMixer::Knee(x, m);
    // Equal values are allowed, as the curve may flatten until two inputs give the same float.
    EXPECT_GE(y, last) << x;
    EXPECT_LE(y, m.ceiling) << x;
    EXPECT_FLOAT_EQ(SoftwareMixer::Knee(-x, m), -y);
    last = y;
  }
}

TEST(SoftwareMixer, KeepsASharedClipAliveWhilePlayingAndLetsGoAfter) {
  SoftwareMixer mixer(44100);
  auto clip = Ramp(44100, 2, 100);
  std::weak_ptr<AudioClip> watch = clip;
  int a = mixer.Play(*clip, 1.0f, false);
  mixer.Play(*clip, 1.0f, false);
  // One count is the test's own pointer, the other the mixer's, although two voices play the clip.
  EXPECT_EQ(watch.use_count(), 2) << "one hold for every voice of the clip";
  clip.reset();
  EXPECT_FALSE(watch.expired());
  EXPECT_TRUE(mixer.IsPlaying(a));
  Render(mixer, 200);
  EXPECT_FALSE(mixer.IsPlaying(a));
  // A plain copy on the stack with samples of its own, so playing it adds no hold on the watched
  // clip.
  AudioClip other = *Ramp(44100, 1, 10);
  mixer.Play(other, 1.0f, false);  // the next call from the game frees what ended
  EXPECT_TRUE(watch.expired());
}

TEST(SoftwareMixer, GrowsItsVoiceSlotsUpToTheLimitThenDrops) {
  SoftwareMixer mixer(44100, 40);
  auto clip = Ramp(44100, 2, 100);
  // Looping voices do not run out, so the slots stay taken while the limit is tried.
  for (int i = 0; i < 40; ++i) EXPECT_NE(mixer.Play(*clip, 0.1f, true), 0);
  EXPECT_EQ(mixer.voiceSlots(), 40);
  EXPECT_EQ(mixer.Play(*clip, 0.1f, true), 0);
  // The refused call returned 0 and pushed out none of the voices already playing.
  EXPECT_EQ(mixer.activeVoices(), 40);
  AudioClip empty;
  EXPECT_EQ(mixer.Play(empty, 1.0f, false), 0);
}

}  // namespace
}  // namespace kh
