// The fail panel: who may buy time and what it costs, the cross-fade into the time-added panel and
// its timing, the no-coin answer, one purchase or one retry per press however fast the presses
// come, and a purchase the game can no longer honour changing nothing.
#include "game/hud/fail_panel_view.h"

#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "tests/game/flow/game_fixture.h"

namespace kh {
namespace {

// The tests start a level, bring it to a failure and press the buttons by name as a player would.
// The outcome is read from the game state, the stored coins and the panel's stage, which tells a
// press that was refused or ignored from one that worked.
class FailPanel : public testing::GameFixture {
 protected:
  FailPanelView& Panel() { return *scene().FindObjectOfType<FailPanelView>(true); }
  Button* Find(const std::string& name) {
    GameObject* obj = scene().Find(name);
    return obj ? obj->GetComponent<Button>() : nullptr;
  }
  void Fail() {
    Game().ShowFailPanel_Cheat();
    Seconds(0.6f);
  }
};

TEST_F(FailPanel, APurchaseCostsThePriceExactlyWhenTheBalanceCoversIt) {
  struct Case {
    int coins;
    int price;
    bool bought;
    int left;
  };
  // The border is a balance equal to the price: 100 for 100 is sold and leaves 0, while 99 is
  // refused and stays 99. A price of 0 is still a purchase and adds the time for no coins.
  const Case cases[] = {
      {100, 100, true, 0}, {99, 100, false, 99}, {250, 100, true, 150},
      {0, 100, false, 0},  {40, 0, true, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.coins) + " coins, price " + std::to_string(c.price));
    MainSceneSettings().timeAdditionCost = c.price;
    store.SetInt("COINS", c.coins);
    StartLevel(1);
    const int seconds = Hud().totalSeconds;
    Fail();
    EXPECT_EQ(Panel().coinText->text, std::to_string(c.coins));
    EXPECT_EQ(Panel().priceText->text, std::to_string(c.price));
    Find("PlayOnButton")->Click();
    Seconds(FailPanelView::kPurchaseSeconds + 0.1f);
    EXPECT_EQ(State(), c.bought ? GameState::Gameplay : GameState::Levelfail);
    EXPECT_EQ(store.GetInt("COINS"), c.left);
    EXPECT_EQ(Hud().coinNumText->text, std::to_string(c.left)) << "the HUD shows what is left";
    // Exact, because no tap has started the clock in this test, so only the bought 60 s can change
    // it.
    EXPECT_EQ(Hud().totalSeconds, seconds + (c.bought ? 60 : 0));
    if (!c.bought) {
      EXPECT_EQ(Panel().stage(), "noCoins");
    }
  }
}

TEST_F(FailPanel, TheOfferCrossFadesIntoTheTimeAddedPanel) {
  store.SetInt("COINS", 100);
  StartLevel(1);
  Fail();
  CanvasGroup* offer = Panel().mainFailPanel.get();
  CanvasGroup* added = Panel().timerAdderPanel.get();
  Animator* stopwatch = Panel().timerIcon->gameObject()->GetComponent<Animator>();
  EXPECT_FALSE(added->gameObject()->activeSelf());
  Find("PlayOnButton")->Click();
  EXPECT_TRUE(added->gameObject()->activeSelf());
  // The fade takes about a second: at 0.5 s both panels are at half, and at 1.05 s it is over. The
  // waits add up to 1.55 s when the stopwatch turns and the coins are still whole, and to 2.8 s
  // when play has resumed and they are paid.
  Seconds(0.5f);
  EXPECT_NEAR(offer->alpha, 0.5f, 0.03f);
  EXPECT_NEAR(added->alpha, 0.5f, 0.03f);
  EXPECT_FALSE(stopwatch->enabled());
  Seconds(0.55f);
  EXPECT_FLOAT_EQ(offer->alpha, 0.0f);
  EXPECT_FLOAT_EQ(added->alpha, 1.0f);
  Seconds(0.5f);
  EXPECT_TRUE(stopwatch->enabled()) << "the stopwatch turns once the panel has settled";
  EXPECT_EQ(State(), GameState::Levelfail);
  EXPECT_EQ(store.GetInt("COINS"), 100) << "charged at the end, not at the press";
  Seconds(1.25f);
  EXPECT_EQ(State(), GameState::Gameplay);
  EXPECT_EQ(store.GetInt("COINS"), 0);
  EXPECT_FALSE(Hud().failPanel->activeSelf());

  // The next failure opens on the offer again.
  Fail();
  // The same panel is used again and the fade left its offer at 0, so the alpha must be put back
  // to 1 or the second failure would open on an invisible offer.
  EXPECT_FLOAT_EQ(offer->alpha, 1.0f);
  EXPECT_FALSE(added->gameObject()->activeSelf());
  EXPECT_FALSE(stopwatch->enabled());
  EXPECT_EQ(Panel().stage(), "offer");
}

TEST_F(FailPanel, ALevelOutOfLivesIsOfferedLivesNotTime) {
  struct Case {
    int coins;
    bool bought;
  };
  for (const Case& c : {Case{100, true}, Case{99, false}}) {
    SCOPED_TRACE(std::to_string(c.coins) + " coins");
    store.SetInt("COINS", c.coins);
    StartLevel(1);
    Tap();  // the clock runs
    const int seconds = Hud().totalSeconds;
    for (int i = 0; i < GameController::kStartLives; ++i) Game().WrongTap();
    ASSERT_EQ(State(), GameState::Levelfail) << "the last life lost";
    Seconds(0.6f);
    EXPECT_STREQ(Panel().reason(), "lives");
    EXPECT_EQ(Panel().titleText->text, "OUT OF LIVES!");
    EXPECT_EQ(Panel().playOnText->text, "+3 lives");
    EXPECT_TRUE(Panel().livesPicture->activeSelf());
    EXPECT_FALSE(Panel().timePicture->activeSelf());
    EXPECT_EQ(Panel().priceText->text, std::to_string(Game().livesAdditionCost));
    Find("PlayOnButton")->Click();
    if (c.bought) EXPECT_EQ(Panel().stage(), "livesAdded");
    Seconds(FailPanelView::kPurchaseSeconds + 0.1f);
    EXPECT_EQ(State(), c.bought ? GameState::Gameplay : GameState::Levelfail);
    EXPECT_EQ(Game().LivesLeft(), c.bought ? GameController::kBoughtLives : 0);
    EXPECT_EQ(Hud().livesCounterText->text, std::to_string(Game().LivesLeft()));
    EXPECT_EQ(store.GetInt("COINS"), c.bought ? 0 : c.coins);
    // The tap started the clock, so a second may have gone by; 60 s added by mistake would still
    // fail this.
    EXPECT_NEAR(Hud().totalSeconds, seconds, 1) << "no time is added to a level that had it";
    if (!c.bought) EXPECT_EQ(Panel().stage(), "noCoins");
  }
  // The clock running out with lives left offers time, as it always did.
  store.SetInt("COINS", 100);
  StartLevel(1);
  Fail();
  EXPECT_STREQ(Panel().reason(), "time");
  EXPECT_EQ(Panel().titleText->text, "TIME'S UP!");
  EXPECT_EQ(Panel().playOnText->text, "+60 s");
  EXPECT_TRUE(Panel().timePicture->activeSelf());
  EXPECT_FALSE(Panel().livesPicture->activeSelf());
}

TEST_F(FailPanel, PressesDuringAPurchaseBuyNothingMore) {
  // 300 coins would pay for three purchases at 100, so the 200 left at the end prove that the
  // later presses were ignored and not refused for want of coins.
  store.SetInt("COINS", 300);
  StartLevel(1);
  const int seconds = Hud().totalSeconds;
  Fail();
  Find("PlayOnButton")->Click();
  Find("PlayOnButton")->Click();  // two fingers in one frame
  Frame();
  Find("PlayOnButton")->Click();
  Seconds(1.0f);
  Find("PlayOnButton")->Click();
  const int loads = scene().loadCount();
  Find("RetryButton")->Click();  // the time is as good as bought
  Seconds(2.0f);
  EXPECT_EQ(scene().loadCount(), loads);
  EXPECT_EQ(State(), GameState::Gameplay);
  EXPECT_EQ(store.GetInt("COINS"), 200);
  EXPECT_EQ(Hud().totalSeconds, seconds + 60);
}

TEST_F(FailPanel, TheNoCoinAnswerPlaysAndTheBalanceShownStays) {
  store.SetInt("COINS", 99);
  StartLevel(1);
  Fail();
  EXPECT_EQ(scene().Find("NoCoinNote"), nullptr) << "no note before the press";
  RectTransform* button = Find("PlayOnButton")->gameObject()->GetComponent<RectTransform>();
  // The resting place, read before the press. At 0.1 s the button has to be off it, and a second
  // later exactly back, so a refusal leaves no lasting shift.
  const float x = button->anchoredPosition().x;
  Find("PlayOnButton")->Click();
  Seconds(0.1f);
  GameObject* note = scene().Find("NoCoinNote");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->activeInHierarchy());
  EXPECT_NE(button->anchoredPosition().x, x) << "the button shakes";
  store.SetInt("COINS", 500);  // coins from elsewhere are not shown until the next failure
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(button->anchoredPosition().x, x);
  EXPECT_EQ(Panel().coinText->text, "99");
  EXPECT_EQ(store.GetInt("COINS"), 500);
  EXPECT_EQ(State(), GameState::Levelfail);
}

TEST_F(FailPanel, APurchaseTheGameCannotHonourChangesNothing) {
  GameController::devKeysEnabled = true;
  StartLevel(1);
  Fail();
  Find("PlayOnButton")->Click();
  // The press was accepted and the cross-fade is halfway. The balance then drops to 40 before the
  // charge, so the price has to be checked again at the end; 3.0 s in all is past the end of the
  // purchase.
  Seconds(0.5f);
  store.SetInt("COINS", 40);  // spent meanwhile
  Seconds(2.5f);
  EXPECT_EQ(State(), GameState::Levelfail);
  EXPECT_EQ(store.GetInt("COINS"), 40);
  EXPECT_EQ(Panel().stage(), "offer") << "the offer stands for another try";
  EXPECT_FLOAT_EQ(Panel().mainFailPanel->alpha, 1.0f);

  // Won under the panel: no time is sold to a won level.
  store.SetInt("COINS", 500);
  Game().ShowWinPanel_Cheat();
  // Had this purchase gone through, the store would read 420: 500, plus 20 for the win, less the
  // price of 100.
  Find("PlayOnButton")->Click();
  Seconds(3.0f);
  EXPECT_EQ(State(), GameState::Levelwin);
  EXPECT_EQ(store.GetInt("COINS"), 520) << "only the win's reward";
}

TEST_F(FailPanel, ItsSoundObeysTheSoundSetting) {
  MainSceneSettings().sounds["failPanel"] = testing::MakeClip("failPanel", 0.5f);
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "sound on" : "sound off");
    store.SetInt("SOUND", on ? 1 : 0);
    // The setting is held both in the store and in SaveSystem::SoundEnabled, and the two are set
    // together so that they agree.
    SaveSystem::SoundEnabled = on ? 1 : 0;
    StartLevel(1);
    // Cleared once the level has started, so only sounds from the failure onwards are counted; the
    // comparison in the loop adds 1 for each matching clip.
    audio.Clear();
    Fail();
    int played = 0;
    for (auto& p : audio.played) played += p.clip == "failPanel";
    EXPECT_EQ(played, on ? 1 : 0);
  }
}

TEST_F(FailPanel, RetryReloadsOnceAndReplaysTheLevel) {
  store.SetInt("COINS", 100);
  StartLevel(1);
  Fail();
  const int loads = scene().loadCount();
  Find("RetryButton")->Click();
  Find("RetryButton")->Click();
  // The 100 coins would cover the price, so an unchanged balance shows that the retry closed the
  // offer, not a lack of coins.
  Find("PlayOnButton")->Click();  // too late: the level is being replayed
  Frame();
  EXPECT_EQ(scene().loadCount(), loads + 1);
  Seconds(1.5f);
  EXPECT_EQ(State(), GameState::Gameplay);
  EXPECT_EQ(store.GetInt("COINS"), 100);
  EXPECT_EQ(store.GetInt("LEVEL_NUM"), 1);
}

}  // namespace
}  // namespace kh
