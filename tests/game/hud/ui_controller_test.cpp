// The HUD through the real scene: the countdown and its tick, coins, lives, the hint button,
// the wrong-tap icon, the fail panel and the settings panel's triggers.
#include "game/hud/fail_panel_view.h"
#include "game/hud/win_panel_view.h"
#include "game/home/homepage_manager.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"
#include "tests/game/flow/game_fixture.h"
#include "tests/support/quick_click.h"

namespace kh {
namespace {

using testing::GameFixture;
using testing::MakeClip;

class HudTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The key "timerTick" and the clip's own name "tick" differ on purpose: the game finds the
    // sound by the key, while the playback record is searched by the clip name.
    MainSceneSettings().sounds["timerTick"] = MakeClip("tick", 1.0f);
  }
  std::string TimerText() const { return Hud().timerText->text; }
  // Nothing in these tests empties the record after the tick, so true means it has started at some
  // time since the test began, not that it still sounds.
  bool TickPlayed() const {
    for (auto& p : audio.played)
      if (p.clip == "tick") return true;
    return false;
  }
  // The badge is the parent object of the counter text. activeSelf reads that object's own flag,
  // so a hidden ancestor would not make this false.
  bool HintBadgeShown() const {
    return Hud().hintsCounterText->transform().parent()->gameObject()->activeSelf();
  }
};

TEST_F(HudTest, TimerTextIsMinutesAndSecondsOfTwoDigitsAtLeast) {
  struct Case {
    int seconds;
    const char* text;
  };
  // Minutes do not roll over into hours: 6000 / 60 gives 100, printed with three digits, while 75
  // is one minute and 15 seconds, each padded to two digits.
  for (Case c : {Case{75, "01:15"}, Case{6000, "100:00"}, Case{0, "00:00"}, Case{59, "00:59"},
                 Case{90, "01:30"}})
    EXPECT_EQ(UIController::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(HudTest, CountdownWaitsForTheFirstPressInPlay) {
  StartLevel(1);
  ASSERT_EQ(State(), GameState::Gameplay);
  // Three seconds pass in play without a press, so a clock that started with the level would read
  // 01:27 here.
  Seconds(3.0f);
  EXPECT_EQ(TimerText(), "01:30");
  EXPECT_EQ(Hud().totalSeconds, 90);
  Tap();
  Seconds(1.0f);
  EXPECT_EQ(TimerText(), "01:29");
  Seconds(1.0f);
  EXPECT_EQ(TimerText(), "01:28");
}

TEST_F(HudTest, HomePageAndItsPressDoNotEatTime) {
  store.SetInt("LEVEL_NUM", 2);
  StartGame();
  // A stored level 2 leads to the home page, where the state is still None; the tests that start
  // level 1 go straight into play.
  Seconds(1.1f);
  ASSERT_EQ(State(), GameState::None);
  Tap();  // a press on the home page
  Seconds(2.0f);
  HomepageManager::instance->On_PlayButtonPress();
  Seconds(2.0f);
  // Two seconds have passed after the tap on the home page and two more after Play. A press
  // remembered from the home page would have taken some of them off the 90.
  EXPECT_EQ(Hud().totalSeconds, 90) << "the clock starts at the first press in play";
  Tap();
  Seconds(1.0f);
  EXPECT_EQ(Hud().totalSeconds, 89);
}

TEST_F(HudTest, AClickOnPlayThatComesInOneFrameDoesNotStartTheClock) {
  // A quick mouse click (or a late frame) brings the press and the release in the same frame:
  // Play takes the release and play begins within the frame the press was seen in.
  store.SetInt("LEVEL_NUM", 2);
  StartGame();
  Seconds(1.5f);
  ASSERT_EQ(State(), GameState::None);
  ASSERT_TRUE(testing::ClickInOneFrame(*engine, "PlayButton"));
  // Long enough to tell the cases apart: if the click on Play also counted as the first press in
  // play, the clock would be well below 90 by now.
  Seconds(3.0f);
  ASSERT_EQ(State(), GameState::Gameplay) << "Play took the click";
  EXPECT_EQ(Hud().totalSeconds, 90) << "the clock waits for a press in play";
  Tap();
  Seconds(1.0f);
  EXPECT_EQ(Hud().totalSeconds, 89);
}

TEST_F(HudTest, CountdownStandsStillOutsidePlay) {
  StartLevel(1);
  Tap();
  Seconds(2.0f);
  // Read from the HUD rather than written as a number, because the test only needs the value at
  // the win to stay the same for the next three seconds.
  int left = Hud().totalSeconds;
  Game().ShowWinPanel_Cheat();
  Seconds(3.0f);
  EXPECT_EQ(Hud().totalSeconds, left);
  EXPECT_EQ(State(), GameState::Levelwin);
}

TEST_F(HudTest, TickStartsOnceAtTenSecondsWithSoundOn) {
  // The second argument is the level time in seconds: 12 here, so one second of play shows 00:11
  // and the next reaches the threshold.
  MainSceneSettings().levelPrefabs = testing::TestLevels(10, 12);
  StartLevel(1);
  Tap();
  Seconds(1.0f);
  EXPECT_EQ(TimerText(), "00:11");
  // Eleven seconds must still be silent and ten must tick, which pins the threshold as ten
  // inclusive.
  EXPECT_FALSE(TickPlayed());
  EXPECT_FALSE(Hud().timerAudioSource->enabled());
  Seconds(1.0f);
  EXPECT_EQ(TimerText(), "00:10");
  EXPECT_TRUE(TickPlayed());
  EXPECT_TRUE(Hud().timerAudioSource->enabled());
  Game().ShowWinPanel_Cheat();
  // No frame runs between the win and this check, so the source has to be switched off within the
  // win itself and not by a later update.
  EXPECT_FALSE(Hud().timerAudioSource->enabled()) << "the clock stands still after a win";
}

TEST_F(HudTest, NoTickWithSoundOff) {
  MainSceneSettings().levelPrefabs = testing::TestLevels(10, 12);
  store.SetInt("SOUND", 0);
  StartLevel(1);
  Tap();
  Seconds(5.0f);
  // 12 - 5 = 7 is well under the ten-second threshold, so the tick was due and only the sound
  // setting held it back.
  EXPECT_EQ(TimerText(), "00:07");
  EXPECT_FALSE(TickPlayed());
}

TEST_F(HudTest, RunningOutFailsTheLevelAndShowsTheFailPanelHalfASecondLater) {
  MainSceneSettings().levelPrefabs = testing::TestLevels(10, 2);
  StartLevel(1);
  Tap();
  // Drops impulses left from starting and tapping, so the exact comparison below sees those of the
  // failure alone.
  haptics.played.clear();
  Seconds(2.0f);
  EXPECT_EQ(TimerText(), "00:00");
  EXPECT_EQ(State(), GameState::Levelfail);
  EXPECT_EQ(haptics.played, std::vector<Haptics::Impulse>{Haptics::Impulse::Heavy});
  EXPECT_FALSE(Hud().timerAudioSource->enabled());
  // The state changes as the clock reaches zero, but the panel waits another half second; checking
  // both sides of that wait fixes the order.
  EXPECT_FALSE(Hud().failPanel->activeSelf());
  Seconds(0.5f);
  EXPECT_TRUE(Hud().failPanel->activeSelf());

  store.SetInt("COINS", 100);
  // The purchase costs 100, so a balance of exactly 100 must be enough. It adds 60 seconds to the
  // zero left on the clock.
  ASSERT_TRUE(Game().TimeAdded());
  EXPECT_EQ(TimerText(), "01:00") << "shown at once";
  EXPECT_FALSE(Hud().failPanel->activeSelf());
  EXPECT_EQ(State(), GameState::Gameplay);
  // There is no new tap before this second, so the clock must go on by itself after a purchase
  // instead of waiting for a press as at the level's start.
  Seconds(1.0f);
  EXPECT_EQ(TimerText(), "00:59");
}

TEST_F(HudTest, FirstLevelHasNoHints) {
  StartLevel(1);
  EXPECT_EQ(Hud().levelNumText->text, "LVL  1");
  // On this level the button is off and neither the free-hint badge nor the coin tag is shown, so
  // nothing offers a hint.
  EXPECT_FALSE(Hud().hintButton->interactable);
  EXPECT_FALSE(HintBadgeShown());
  EXPECT_FALSE(Hud().hintCoinPanel->activeSelf());
  EXPECT_EQ(Hud().livesCounterText->text, "5");
}

TEST_F(HudTest, HintButtonFollowsFreeHintsAndCoins) {
  struct Case {
    int freeHints;
    int spendTo;  // coins left after a spend from 30
    bool coinTag, interactableAfter;
  };
  // With free hints left the button stays usable whatever the coins.
  for (Case c : {Case{0, 24, true, false}, Case{0, 26, true, true}, Case{2, 10, false, true}}) {
    // Drops the previous round's engine before the store is wiped, so each case starts from its
    // own values and not from the coins or the HUD of the one before.
    engine.reset();
    store.DeleteAll();
    // Without this flag the button on level 2 would be disabled whatever the hints and coins are,
    // and the cases would prove nothing.
    store.SetInt("HINT_TUTORIAL_DONE", 1);
    store.SetInt("FREE_HINTS", c.freeHints);
    store.SetInt("COINS", 30);
    store.SetInt("LEVEL_NUM", 2);
    GameController::isRestarting = true;
    StartGame();
    EXPECT_EQ(Hud().hintCoinPanel->activeSelf(), c.coinTag);
    EXPECT_EQ(HintBadgeShown(), !c.coinTag);
    EXPECT_TRUE(Hud().hintButton->interactable);
    // Spending 6 leaves 24, too little for a hint, and spending 4 leaves 26, which is enough. The
    // HUD must follow the spend at once, since no frame runs before the checks.
    ASSERT_TRUE(SaveSystem::instance->SpendCoin(30 - c.spendTo));
    EXPECT_EQ(Hud().coinNumText->text, std::to_string(c.spendTo));
    EXPECT_EQ(Hud().hintButton->interactable, c.interactableAfter)
        << c.freeHints << " hints, " << c.spendTo;
  }
}

TEST_F(HudTest, HintTutorialNotDoneShowsThreeHintsBehindADisabledButton) {
  store.SetInt("LEVEL_NUM", 2);
  GameController::isRestarting = true;
  StartGame();
  EXPECT_FALSE(Hud().hintButton->interactable);
  EXPECT_EQ(Hud().hintsCounterText->text, "3");
  EXPECT_TRUE(HintBadgeShown());
  EXPECT_FALSE(Hud().hintCoinPanel->activeSelf());
  // The flag is written straight into the store, so the test itself asks the HUD to read it again.
  // The count then falls from 3 to 2 and the button comes on.
  store.SetInt("HINT_TUTORIAL_DONE", 1);
  Hud().UpdateHintsCounter();
  EXPECT_EQ(Hud().hintsCounterText->text, "2");
  EXPECT_TRUE(Hud().hintButton->interactable);
}

TEST_F(HudTest, InfiniteLivesShowTheIcon) {
  StartLevel(1);
  // -1 is the value for infinite lives: the icon replaces the number. The later call with 3 checks
  // that a finite count swaps them back.
  Hud().UpdateLivesCounterDisplay(-1);
  EXPECT_TRUE(Hud().infiniteLivesIcon->activeSelf());
  EXPECT_FALSE(Hud().livesCounterText->gameObject()->activeSelf());
  Hud().UpdateLivesCounterDisplay(3);
  EXPECT_FALSE(Hud().infiniteLivesIcon->activeSelf());
  EXPECT_EQ(Hud().livesCounterText->text, "3");
}

TEST_F(HudTest, SettingsButtonOpensThenCloses) {
  StartLevel(1);
  Hud().OnClickSettingsOpen();
  Frame();
  EXPECT_TRUE(Hud().settingsToggle);
  EXPECT_EQ(Hud().settingsAnimator->currentState(), "SettingOpen");
  // The same handler serves both ways, choosing by settingsToggle, so the second call closes what
  // the first one opened.
  Hud().OnClickSettingsOpen();
  Frame();
  EXPECT_FALSE(Hud().settingsToggle);
  EXPECT_EQ(Hud().settingsAnimator->currentState(), "SettingClose");
}

TEST_F(HudTest, WrongTapIconSitsOnTheHudCanvasAtThePointOnTop) {
  StartLevel(1);
  // Only x and y are compared below, because they are what places the icon at the tapped point.
  GameObject* icon = Hud().ShowWrongTapFx({120.0f, 300.0f, 0.0f});
  ASSERT_NE(icon, nullptr);
  Transform* parent = icon->transform().parent();
  ASSERT_NE(parent, nullptr);
  EXPECT_NE(parent->gameObject()->GetComponent<Canvas>(), nullptr);
  glm::vec3 at = icon->transform().position();
  EXPECT_NEAR(at.x, 120.0f, 0.01f);
  EXPECT_NEAR(at.y, 300.0f, 0.01f);
  EXPECT_EQ(icon->transform().GetSiblingIndex(), parent->childCount() - 1);
}

TEST_F(HudTest, WinGivesAHeavyImpulse) {
  StartLevel(1);
  haptics.played.clear();
  Game().ShowWinPanel_Cheat();
  EXPECT_EQ(haptics.played, std::vector<Haptics::Impulse>{Haptics::Impulse::Heavy});
  // Longer than the half second after which a failure shows its panel, so a fail panel wrongly
  // scheduled by the win would be up by now.
  Seconds(0.6f);
  EXPECT_FALSE(Hud().failPanel->activeSelf());
}

}  // namespace
}  // namespace kh

namespace kh {
namespace {

class PanelsTest : public testing::GameFixture {
 protected:
  // Null means that no such object was found or that it has no Button. The tests rely on a hidden
  // button not being found.
  Button* FindButton(const std::string& name) {
    GameObject* obj = scene().Find(name);
    return obj ? obj->GetComponent<Button>() : nullptr;
  }
};

TEST_F(PanelsTest, WinPaysTheRewardAtOnceShowsNextLaterAndNextLoadsTheFollowingLevel) {
  store.SetInt("COINS", 130);
  StartLevel(1);
  EXPECT_EQ(FindButton("NextButton"), nullptr) << "hidden during play";
  Game().ShowWinPanel_Cheat();
  Frame();
  // The reward is 20: 130 + 20 = 150. The report below still carries 130, so it must be made
  // before the payment.
  EXPECT_EQ(store.GetInt("COINS"), 150) << "paid with the win, before any coin flies";
  ASSERT_EQ(analytics.reports.size(), 1u);
  EXPECT_EQ(analytics.reports[0].score, 130.0f) << "reported before the reward";
  // Next belongs to the card's contents, shown once the background has faded in.
  const float contentsAt = WinPanelView::kStartPause + WinPanelView::kSlideSeconds +
                           WinPanelView::kConfettiPause + WinPanelView::kFadeSeconds +
                           WinPanelView::kAfterFade;
  // The two waits look about a tenth of a second before and after the moment the contents appear,
  // so both an early and a late button fail.
  Seconds(contentsAt - 0.1f);
  EXPECT_EQ(FindButton("NextButton"), nullptr);
  Seconds(0.2f);
  Button* next = FindButton("NextButton");
  ASSERT_NE(next, nullptr);
  next->Click();
  Seconds(1.0f);
  EXPECT_EQ(store.GetInt("LEVEL_NUM"), 2);
  EXPECT_EQ(Game().currentLevelNumber, 2);
  EXPECT_EQ(store.GetInt("COINS"), 150) << "paid once";
}

TEST_F(PanelsTest, FailPanelBuysTimeOnlyWhenAffordableAndRetries) {
  // Short of the price of 100, so the first click must be refused with neither the state nor the
  // balance changed.
  store.SetInt("COINS", 60);
  StartLevel(1);
  Game().ShowFailPanel_Cheat();
  Seconds(0.6f);
  Button* buy = FindButton("PlayOnButton");
  ASSERT_NE(buy, nullptr);
  auto* panel = scene().FindObjectOfType<FailPanelView>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->stage(), "offer");
  buy->Click();
  Frames(3);
  EXPECT_EQ(State(), GameState::Levelfail);
  EXPECT_EQ(store.GetInt("COINS"), 60);
  EXPECT_EQ(panel->stage(), "noCoins");
  GameObject* note = scene().Find("NoCoinNote");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->activeInHierarchy()) << "the player is told why";

  store.SetInt("COINS", 250);
  // The panel is still in its noCoins stage here, so the button has to stay usable after a refusal
  // and look at the balance again.
  buy->Click();
  buy->Click();  // a second finger on the same button buys nothing more
  EXPECT_EQ(panel->stage(), "timeAdded");
  Seconds(FailPanelView::kPurchaseSeconds - 0.1f);
  EXPECT_EQ(State(), GameState::Levelfail) << "charged only after the time-added panel";
  EXPECT_EQ(store.GetInt("COINS"), 250);
  Seconds(0.2f);
  EXPECT_EQ(State(), GameState::Gameplay);
  EXPECT_EQ(store.GetInt("COINS"), 150);
  // No tap has started the clock, so the full 90 seconds remain and 60 are added. The coins also
  // come to 150, from 250 - 100.
  EXPECT_EQ(Hud().totalSeconds, 150);

  Game().ShowFailPanel_Cheat();
  Seconds(0.6f);
  EXPECT_EQ(panel->stage(), "offer") << "each failure opens on the offer";
  // Taken before the clicks, so that two quick presses on Retry can be shown to cause a single
  // scene load.
  int loads = scene().loadCount();
  FindButton("RetryButton")->Click();
  FindButton("RetryButton")->Click();
  Frame();
  EXPECT_EQ(scene().loadCount(), loads + 1);
  EXPECT_EQ(Game().currentLevelNumber, 1);
}

}  // namespace
}  // namespace kh

namespace kh {
namespace {

class BackgroundTest : public testing::GameFixture {
 protected:
  void Focus(bool gained) {
    InputEvent e;
    e.type = gained ? InputEvent::Type::FocusGained : InputEvent::Type::FocusLost;
    // The event is only queued here; the frame after it lets the game act on the change of focus
    // before the test goes on.
    engine->Inject(e);
    Frame();
  }
};

TEST_F(BackgroundTest, TheClockAndTheMusicStopInTheBackground) {
  MainSceneSettings().sounds["music"] = std::make_shared<AudioClip>();
  StartLevel(1);
  Tap();
  Seconds(2.0f);
  int left = Hud().totalSeconds;
  Focus(false);
  EXPECT_TRUE(audio.paused);
  Seconds(5.0f);
  EXPECT_EQ(Hud().totalSeconds, left);
  EXPECT_EQ(State(), GameState::Gameplay);
  Focus(true);
  EXPECT_FALSE(audio.paused);
  // The extra tenth leaves room for the part of a second already run before the focus was lost.
  // Had the five seconds in the background counted, the clock would be several lower.
  Seconds(1.1f);
  EXPECT_EQ(Hud().totalSeconds, left - 1);
}

}  // namespace
}  // namespace kh
