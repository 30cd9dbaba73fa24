// Audio sources over the recording null device: play, one-shot, loop, volume, mute, pause,
// enable and disable, and the engine pause.
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/standard_systems.h"

namespace kh {
namespace {

// Plays sounds through an AudioSource into a recording device and checks both what the device was
// told and what the source reports. The fixture makes its own device the current one before it
// adds the source, and clears that pointer after each test. Wait moves the clock and then steps
// the scene, so clip lengths run in simulated seconds. The last tests do without the fixture: one
// moves the device's clock directly, the others check AudioSystem, which owns its device and
// follows the engine's pause.
std::shared_ptr<AudioClip> MakeClip(const std::string& name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = 1000;
  clip->channels = 1;
  // At 1000 Hz mono one sample is one millisecond, so 0.3 s gives 300 silent samples and the
  // length follows from the count.
  clip->samples.assign(size_t(seconds * 1000.0f), 0);
  return clip;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    AudioDevice::SetCurrent(&device);
    obj = scene.CreateObject("sounds");
    source = obj->AddComponent<AudioSource>();
  }
  void TearDown() override { AudioDevice::SetCurrent(nullptr); }
  void Wait(float seconds) {
    // Rounds the wait up to whole steps of 0.1 s: 0.25 s would take three. The small margin keeps
    // rounding in t from adding a step.
    for (float t = 0; t < seconds - 1e-6f; t += 0.1f) {
      Time::Advance(0.1f);
      scene.Step();
    }
  }
  // Declared before the scene and so destroyed after it: the device object outlives the sources.
  NullAudioDevice device;
  Scene scene;
  GameObject* obj = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayRunsForTheClipsLength) {
  source->clip = MakeClip("music", 1.0f);
  source->volume = 0.5f;
  source->Play();
  ASSERT_EQ(device.played.size(), 1u);
  EXPECT_EQ(device.played[0].clip, "music");
  EXPECT_FLOAT_EQ(device.played[0].volume, 0.5f);
  EXPECT_FALSE(device.played[0].loop);
  EXPECT_TRUE(source->isPlaying());
  Wait(0.9f);
  EXPECT_TRUE(source->isPlaying());
  // Brings the clock to 1.1 s, a full step past the clip's end, so float rounding cannot decide
  // the result.
  Wait(0.2f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
  source->clip = MakeClip("music", 0.5f);
  source->loop = true;
  source->Play();
  Wait(3.0f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(device.played.back().loop);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(device.activeVoices(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsInsteadOfDoubling) {
  source->clip = MakeClip("music", 5.0f);
  source->loop = true;
  source->Play();
  source->Play();
  // The list is a history of starts and keeps both, while the voice count shows that the second
  // Play replaced the first voice.
  EXPECT_EQ(device.played.size(), 2u);
  EXPECT_EQ(device.activeVoices(), 1);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndScaleTheVolume) {
  auto tap = MakeClip("tap", 0.3f);
  source->volume = 0.8f;
  source->PlayOneShot(tap, 0.5f);
  source->PlayOneShot(tap);
  ASSERT_EQ(device.played.size(), 2u);
  // The source's volume times the shot's own scale: 0.8 * 0.5 = 0.4. With the scale left out it
  // counts as 1.
  EXPECT_FLOAT_EQ(device.played[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(device.played[1].volume, 0.8f);
  EXPECT_EQ(device.activeVoices(), 2);
  EXPECT_FALSE(source->isPlaying()) << "one-shots are not the source's clip";
  source->PlayOneShot(nullptr);
  EXPECT_EQ(device.played.size(), 2u);
  Wait(0.4f);
  EXPECT_EQ(device.activeVoices(), 0);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachThePlayingVoice) {
  source->clip = MakeClip("music", 10.0f);
  // A source at volume zero must still take a voice, or the later volume changes would have
  // nothing to reach.
  source->volume = 0.0f;
  source->Play();
  ASSERT_EQ(device.activeVoices(), 1);  // voice 1 of a fresh device
  source->SetVolume(0.3f);
  EXPECT_FLOAT_EQ(device.VolumeOf(1), 0.3f);
  source->volume = 0.6f;  // a plain field write lands at the end of the frame
  Wait(0.1f);
  EXPECT_FLOAT_EQ(device.VolumeOf(1), 0.6f);
  source->SetMute(true);
  EXPECT_FLOAT_EQ(device.VolumeOf(1), 0.0f);
  EXPECT_TRUE(source->isPlaying()) << "muted sound plays on silently";
  source->SetMute(false);
  EXPECT_FLOAT_EQ(device.VolumeOf(1), 0.6f);
}

TEST_F(AudioSourceTest, PauseHoldsTheClipsPlace) {
  source->clip = MakeClip("music", 1.0f);
  source->Play();
  Wait(0.5f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // Paused time must not count: 0.5 s were played before it, 0.4 s after it make 0.9 s, and the
  // last 0.2 s pass the clip's end.
  Wait(2.0f);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  Wait(0.4f);
  EXPECT_TRUE(source->isPlaying());
  Wait(0.2f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsEverythingAndADisabledSourceRefuses) {
  source->clip = MakeClip("music", 10.0f);
  source->loop = true;
  source->Play();
  source->PlayOneShot(MakeClip("tap", 5.0f));
  EXPECT_EQ(device.activeVoices(), 2);
  source->SetEnabled(false);
  EXPECT_EQ(device.activeVoices(), 0);
  EXPECT_FALSE(source->isPlaying());

  int warnings = 0;
  // The sink writes to a local variable by reference, so the old sink has to be back before this
  // test returns.
  auto old =
      Log::SetSink([&](LogLevel l, const std::string&) { warnings += l == LogLevel::Warning; });
  source->Play();
  source->PlayOneShot(MakeClip("tap", 1.0f));
  Log::SetSink(old);
  EXPECT_EQ(warnings, 2);
  EXPECT_EQ(device.played.size(), 2u);

  source->SetEnabled(true);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  obj->SetActive(false);
  EXPECT_EQ(device.activeVoices(), 0) << "hiding the object stops its sound";
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeItIsEnabled) {
  GameObject* other = scene.CreateObject("ambience");
  // Inactive while it is set up, so the clip and the flag are in place when the source is first
  // enabled.
  other->SetActive(false);
  auto* s = other->AddComponent<AudioSource>();
  s->clip = MakeClip("hum", 10.0f);
  s->playOnAwake = true;
  other->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  s->SetEnabled(false);
  s->SetEnabled(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(device.played.size(), 2u);
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSound) {
  source->clip = MakeClip("music", 10.0f);
  source->Play();
  scene.DestroyImmediate(obj);
  EXPECT_EQ(device.activeVoices(), 0);
}

TEST(NullAudioDeviceTest, PauseAllFreezesEveryVoicesClock) {
  Time::Reset();
  NullAudioDevice device;
  AudioClip clip;
  clip.name = "tick";
  clip.sampleRate = 1000;
  clip.channels = 1;
  clip.samples.assign(1000, 0);
  int v = device.Play(clip, 1.0f, false);
  Time::Advance(0.25f);
  Time::Advance(0.25f);
  device.PauseAll(true);
  // These 0.9 s pass while paused. Had they counted, the clip would stand at 1.4 s and be over.
  Time::Advance(0.3f);
  Time::Advance(0.3f);
  Time::Advance(0.3f);
  EXPECT_TRUE(device.IsPlaying(v));
  device.PauseAll(false);
  Time::Advance(0.3f);
  EXPECT_TRUE(device.IsPlaying(v)) << "0.8 s of the 1 s clip have played";
  Time::Advance(0.3f);
  EXPECT_FALSE(device.IsPlaying(v));
}

TEST(AudioSystemTest, EnginePausePausesAllSound) {
  Engine engine(std::make_unique<HeadlessBackend>());
  InstallStandardSystems(engine);
  auto* audio = engine.GetSystem<AudioSystem>();
  ASSERT_NE(audio, nullptr);
  auto owned = std::make_unique<NullAudioDevice>();
  // Kept because the system takes over ownership in the next step; valid as long as the system
  // holds this device.
  NullAudioDevice* device = owned.get();
  audio->SetDevice(std::move(owned));
  EXPECT_EQ(&AudioDevice::Current(), device);
  engine.SetPaused(true);
  EXPECT_TRUE(device->paused);
  engine.SetPaused(false);
  EXPECT_FALSE(device->paused);
}

TEST(AudioSystemTest, LeavesNoDanglingDeviceBehind) {
  {
    AudioSystem system;
    system.SetDevice(std::make_unique<NullAudioDevice>());
  }
  // The system and its device are gone here, so a current device still pointing at the old one
  // would make the Play below use freed memory.
  AudioClip clip;
  clip.name = "after";
  EXPECT_NE(AudioDevice::Current().Play(clip, 1.0f, false), 0)
      << "falls back to the built-in null device";
}

}  // namespace
}  // namespace kh
