// Sound effects, the music's fades along the game states, and the haptic impulses, each obeying
// its setting.
#include "game/feedback/haptic_controller.h"
#include "game/home/homepage_manager.h"
#include "platform/audio/audio_clip.h"
#include "tests/game/flow/game_fixture.h"

namespace kh {
namespace {

using testing::GameFixture;
using testing::MakeClip;

// Adds a music and a button clip to the main scene settings before a test starts the game, so that
// the scene is built with them. The other effects keep no clip, which the skipped-clip test relies
// on.
class SoundsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    MainSceneSettings().sounds["music"] = MakeClip("music", 30.0f);
    MainSceneSettings().sounds["button"] = MakeClip("button", 0.1f);
  }
  SoundsController& Sounds() const { return *SoundsController::instance; }
  AudioSource& Music() const { return *SoundsController::instance->bgAudioSource; }
  // Counts the plays the audio backend recorded under a clip name; overlapping plays of one clip
  // each count.
  int Plays(const std::string& clip) const {
    int n = 0;
    for (auto& p : audio.played) n += p.clip == clip;
    return n;
  }
};

TEST_F(SoundsTest, MusicFadesInWhenPlayStarts) {
  StartLevel(1);
  ASSERT_EQ(State(), GameState::Gameplay);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_TRUE(Music().loop);
  // Long enough for the fade-in to finish; 0.1 is the music's full volume.
  Seconds(0.8f);
  EXPECT_FLOAT_EQ(Music().volume, 0.1f);
}

TEST_F(SoundsTest, SoundOffSilencesEffectsAndMusic) {
  // Stored before the game starts, because the setting is read when the SaveSystem is created.
  store.SetInt("SOUND", 0);
  StartLevel(1);
  Sounds().PlaySound(Sounds().button);
  EXPECT_EQ(Plays("button"), 0);
  EXPECT_FALSE(Music().isPlaying());
  EXPECT_EQ(Plays("music"), 0);
}

TEST_F(SoundsTest, EffectsPlayWithSoundOnAndMissingClipsAreSkipped) {
  StartLevel(1);
  Sounds().PlaySound(Sounds().button);
  Sounds().PlaySound(Sounds().button);
  Sounds().PlaySound(Sounds().tapCorrect);  // no clip given
  EXPECT_EQ(Plays("button"), 2) << "effects overlap";
}

TEST_F(SoundsTest, SwitchingSoundOnBeforePlayStartsTheMusicSilently) {
  store.SetInt("SOUND", 0);
  // Level 2 waits behind the home page, which holds the state at None and lets sound be switched
  // on before play.
  store.SetInt("LEVEL_NUM", 2);
  StartGame();
  Seconds(1.1f);
  ASSERT_EQ(State(), GameState::None);  // the home page shows
  // Outside play the source starts at volume 0. The press on play then enters Gameplay, whose fade
  // brings it up to 0.1.
  SaveSystem::instance->ToggleSound(true);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_EQ(Music().volume, 0.0f);
  HomepageManager::instance->On_PlayButtonPress();
  Seconds(0.8f);
  EXPECT_FLOAT_EQ(Music().volume, 0.1f);
}

TEST_F(SoundsTest, SwitchingSoundOffDuringAFadeStopsIt) {
  StartLevel(1);
  Seconds(0.2f);
  SaveSystem::instance->ToggleSound(false);
  EXPECT_EQ(Music().volume, 0.0f);
  EXPECT_FALSE(Music().isPlaying());
  // Longer than the rest of the fade, so a fade still running would have raised the volume again
  // by now.
  Seconds(1.0f);
  EXPECT_EQ(Music().volume, 0.0f) << "the stopped fade does not come back";
}

TEST_F(SoundsTest, WinDuringTheFadeInFadesOutFromTheVolumeReached) {
  store.SetInt("LEVEL_NUM", 1);
  StartGame();
  // Frames are counted one by one here so that the start of the fade-in is known exactly.
  Frames(60);  // one frame short of Loaded
  Frame();
  ASSERT_EQ(State(), GameState::Gameplay);
  Frames(18);  // 0.3 s into the fade-in
  float reached = Music().volume;
  EXPECT_GT(reached, 0.0f);
  EXPECT_LT(reached, 0.1f);
  Game().ShowWinPanel_Cheat();
  Frame();
  // reached is below 0.1, so a fade-out that began at full volume would show here as a jump
  // upward.
  EXPECT_LT(Music().volume, reached);
  EXPECT_TRUE(Music().isPlaying());
  // With the frame above this makes 43 frames, 0.72 s, just short of the end at 45. The four after
  // the check make 47, 0.78 s.
  Frames(42);
  EXPECT_GT(Music().volume, 0.0f) << "the fade-out lasts 0.75 s";
  Frames(4);
  EXPECT_EQ(Music().volume, 0.0f);
  EXPECT_FALSE(Music().isPlaying()) << "a fade to 0 ends with the music stopped";
}

TEST_F(SoundsTest, BoughtTimeStartsTheMusicAgain) {
  StartLevel(1);
  Game().ShowFailPanel_Cheat();
  Seconds(1.0f);
  EXPECT_FALSE(Music().isPlaying());
  // Enough for the purchase. The paid time takes the game back to Gameplay, and the music starts
  // with it.
  store.SetInt("COINS", 500);
  Game().TimeAdded();
  EXPECT_TRUE(Music().isPlaying());
  Seconds(0.8f);
  EXPECT_FLOAT_EQ(Music().volume, 0.1f);
}

class HapticsTest : public GameFixture {};

TEST_F(HapticsTest, EveryVibrationObeysTheSettingAndMapsToItsImpulse) {
  using Impulse = Haptics::Impulse;
  StartGame();
  HapticController& h = *HapticController::instance;
  // Pairs a member function with its expected impulse. The names do not line up: HapticLight gives
  // Medium, and HapticMedium gives Heavy.
  struct Case {
    void (HapticController::*op)();
    Impulse impulse;
  };
  const std::vector<Case> cases = {
      {&HapticController::HapticSuccess, Impulse::Heavy},
      {&HapticController::HapticFailure, Impulse::Heavy},
      {&HapticController::HapticLight, Impulse::Medium},
      {&HapticController::HapticMedium, Impulse::Heavy},
      {&HapticController::HapticHeavy, Impulse::Heavy},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so the list holds just the one impulse from the call with haptics on,
    // and a second entry would betray a call that ignored the setting.
    haptics.played.clear();
    SaveSystem::instance->ToggleHaptic(true);
    (h.*c.op)();
    EXPECT_EQ(haptics.played, std::vector<Impulse>{c.impulse});
    SaveSystem::instance->ToggleHaptic(false);
    (h.*c.op)();
    EXPECT_EQ(haptics.played.size(), 1u) << "no vibration with haptics off";
  }
}

}  // namespace
}  // namespace kh
