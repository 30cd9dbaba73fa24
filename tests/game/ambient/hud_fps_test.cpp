// The frame-rate readout: its colours and decimals, its readings over each interval (none before
// the first interval has frames), its switch, and that it never changes the game's pacing.
#include <gtest/gtest.h>

#include <cmath>

#include "game/ambient/fps_overlay_switch.h"
#include "game/ambient/hud_fps.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "tests/game/flow/game_fixture.h"

namespace kh {
namespace {

// Checks the text and colour rules as a plain table, then runs the readout inside live engines.
// One fixture steps a bare engine at 1/45 s, so a steady run must read exactly 45.0. The other
// plays levels through the shared game fixture and works the readout with the F3 key. Time's
// settings are static and outlive an engine, so the first fixture resets them after its tests.
TEST(HudFpsReading, ColourAndDecimalsByRate) {
  // The cases pin the band edges: 30.0 is green while 29.95 is red, and 10.0 is already yellow.
  // The last two pin the decimals: a request for 12 is held to ten, and -1 counts as none, so
  // 60.25 reads "60".
  const glm::vec4 green{0, 1, 0, 1}, red{1, 0, 0, 1}, yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
  struct Case {
    float rate;
    int decimals;
    const char* text;
    glm::vec4 color;
  } cases[] = {{45.0f, 1, "45.0", green}, {30.0f, 1, "30.0", green}, {29.95f, 2, "29.95", red},
               {20.0f, 1, "20.0", red},   {10.0f, 0, "10", yellow},  {8.0f, 1, "8.0", yellow},
               {60.0f, 12, "60.0000000000", green},  {60.25f, -1, "60", green}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    EXPECT_EQ(HUDFPS::Format(c.rate, c.decimals), c.text);
    EXPECT_EQ(HUDFPS::ColorFor(c.rate), c.color);
  }
}

class HudFpsTest : public ::testing::Test {
 protected:
  HudFpsTest() : engine(std::make_unique<HeadlessBackend>(1.0f / 45.0f)) {
    engine.Init(BackendConfig{}, nullptr);
    engine.RunFrame();
  }
  // The scene is cleared while the engine is still whole. The reset then undoes what a test left
  // in the static Time, such as a target of 60.
  ~HudFpsTest() override {
    engine.scene().Clear();
    Time::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
  }
  Engine engine;
};

TEST_F(HudFpsTest, ShowsNoRateUntilTheFirstIntervalHasFramesThenASteadyRate) {
  auto* fps = engine.scene().CreateObject("FPS")->AddComponent<HUDFPS>();
  engine.RunFrame();
  EXPECT_EQ(fps->Text(), "") << "no reading out of zero frames";
  // No frames over no time would be 0/0, which prints as "nan" if it is not guarded.
  EXPECT_EQ(fps->sFPS.find("nan"), std::string::npos);
  // With the frame above this makes 24 frames, or 24/45 = 0.533 s; 22 frames would be 0.489 s and
  // leave the text empty.
  Frames(23);  // just past half a second at 45 frames a second
  EXPECT_EQ(fps->Text(), "45.0 FPS");
  EXPECT_EQ(fps->color, glm::vec4(0, 1, 0, 1));
}

TEST_F(HudFpsTest, AnIntervalWithoutFramesKeepsTheLastReading) {
  auto* fps = engine.scene().CreateObject("FPS")->AddComponent<HUDFPS>();
  Frames(24);
  ASSERT_EQ(fps->Text(), "45.0 FPS");
  fps->TakeReading();  // an interval of no frames at all
  EXPECT_EQ(fps->Text(), "45.0 FPS");
}

TEST_F(HudFpsTest, StartingTheReadoutLeavesTheFrameRateTargetAlone) {
  // Set before the component exists, so that a write made while it starts would show.
  Time::targetFrameRate = 60;
  auto* fps = engine.scene().CreateObject("FPS")->AddComponent<HUDFPS>();
  Frames(40);
  EXPECT_EQ(Time::targetFrameRate, 60);
  // Switching off and on runs the enabling path a second time, which must leave the target alone
  // too.
  fps->SetEnabled(false);
  fps->SetEnabled(true);
  Frames(5);
  EXPECT_EQ(Time::targetFrameRate, 60);
}

class FpsSwitchTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    Install(7, true);
    MainSceneSettings().levelPrefabs = testing::TestLevels(3);
  }
  // Looks the readout up anew on each call, so no pointer is held across a retry.
  HUDFPS* Readout() { return scene().FindObjectOfType<HUDFPS>(true); }
};

TEST_F(FpsSwitchTest, TheDeveloperKeyShowsAndHidesItAndTheChoiceOutlivesARetry) {
  StartLevel(1);
  ASSERT_NE(Readout(), nullptr);
  EXPECT_FALSE(Readout()->enabled()) << "off in a player's game";
  Key(Keys::F3);
  Frame();
  EXPECT_TRUE(Readout()->enabled());
  Game().On_RetryButtonClicked();
  Seconds(1.5f);
  ASSERT_NE(Readout(), nullptr);
  EXPECT_TRUE(Readout()->enabled());
  Key(Keys::F3);
  Frame();
  EXPECT_FALSE(Readout()->enabled());
}

TEST_F(FpsSwitchTest, WithoutDeveloperKeysTheKeyDoesNothing) {
  FpsOverlaySwitch::developerKeyEnabled = false;
  StartLevel(1);
  Key(Keys::F3);
  Frame();
  // The readout must exist even with the key turned off, since this check goes through its
  // pointer.
  EXPECT_FALSE(Readout()->enabled());
}

}  // namespace
}  // namespace kh
