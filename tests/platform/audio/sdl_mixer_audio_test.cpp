// The SDL2_mixer device on SDL's dummy driver: it mixes into nothing, so no sound card is used.
#include "platform/backends/sdl_gl/sdl_mixer_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace kh {
namespace {

// A device on SDL's dummy driver, whatever driver the environment names for the rest.
std::unique_ptr<SdlMixerAudioDevice> DummyDevice(std::string* error) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto device = SdlMixerAudioDevice::Create(error);
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  return device;
}

TEST(SdlMixerAudioTest, PlaysStopsAndPausesOnTheDummyDriver) {
  std::string error;
  auto device = DummyDevice(&error);
  if (!device) GTEST_SKIP() << "no dummy audio driver here: " << error;

  AudioClip mono;
  mono.name = "beep";
  mono.sampleRate = 22050;  // converted to the device's 44100 Hz stereo
  mono.channels = 1;
  mono.samples.assign(22050 * 2, 1000);
  int a = device->Play(mono, 0.5f, true);
  int b = device->Play(mono, 1.0f, false);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_TRUE(device->IsPlaying(a));
  device->SetVolume(a, 0.2f);
  device->PauseAll(true);
  EXPECT_TRUE(device->IsPlaying(a)) << "paused voices still count as playing";
  device->PauseAll(false);
  device->Stop(a);
  EXPECT_FALSE(device->IsPlaying(a));
  EXPECT_TRUE(device->IsPlaying(b));

  AudioClip empty;
  EXPECT_EQ(device->Play(empty, 1.0f, false), 0) << "an empty clip plays nothing";

  // More voices than the first channels: the mixer grows.
  for (int i = 0; i < 40; ++i) EXPECT_NE(device->Play(mono, 0.1f, true), 0);
  EXPECT_GE(device->channelCount(), 41);
}

// A shared clip already in the device's format is played from its own samples, not copied: the
// device keeps the clip alive instead, so it still plays after its owner lets go of it.
TEST(SdlMixerAudioTest, ASharedClipInTheDeviceFormatPlaysFromItsOwnSamples) {
  std::string error;
  auto device = DummyDevice(&error);
  if (!device) GTEST_SKIP() << "no dummy audio driver here: " << error;

  auto music = std::make_shared<AudioClip>();
  music->name = "music";
  music->samples.assign(44100 * 2, 1200);  // one second at 44100 Hz stereo, as the device plays
  std::weak_ptr<AudioClip> watch = music;
  int voice = device->Play(*music, 1.0f, true);
  ASSERT_NE(voice, 0);
  EXPECT_EQ(watch.use_count(), 2) << "the device holds the clip it plays from";
  EXPECT_NE(device->Play(*music, 0.5f, false), 0) << "a second voice shares the same chunk";
  EXPECT_EQ(watch.use_count(), 2);
  music.reset();
  EXPECT_FALSE(watch.expired());
  EXPECT_TRUE(device->IsPlaying(voice));
  device.reset();
  EXPECT_TRUE(watch.expired()) << "closing the device lets go of the clip";
}

TEST(SdlMixerAudioTest, NoDeviceMeansSilenceWithOneWarning) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  std::vector<std::string> warnings;
  auto old = Log::SetSink([&](LogLevel l, const std::string& t) {
    if (l == LogLevel::Warning) warnings.push_back(t);
  });
  auto device = SdlMixerAudioDevice::OpenOrNull();
  Log::SetSink(old);
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  ASSERT_NE(device, nullptr);
  EXPECT_STREQ(device->name(), "null");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Sound is off"), std::string::npos) << warnings[0];
  AudioClip clip;
  clip.name = "tap";
  EXPECT_NE(device->Play(clip, 1.0f, false), 0) << "the game plays on against the silent device";
}

}  // namespace
}  // namespace kh
