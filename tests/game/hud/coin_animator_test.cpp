// The coin flight: twenty coins whatever the reward, their two legs and timings, the scatter box,
// the count-up from the balance before the reward to the stored one, and one callback per burst.
#include "game/hud/coin_animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/flow/game_fixture.h"

namespace kh {
namespace {

using testing::LogCapture;

class CoinFlight : public testing::GameFixture {
 protected:
  CoinAnimator& Coins() { return *scene().FindObjectOfType<CoinAnimator>(true); }
  // Shows the win panel's body (the coins' frame) without running the win sequence.
  void ShowFrame() { Hud().winPanel->SetActive(true); }
  std::vector<RectTransform*> FlyingCoins() {
    std::vector<RectTransform*> out;
    for (Transform* child : Coins().transform().children())
      if (child->gameObject()->name() == "FlyingCoin" && child->gameObject()->activeSelf())
        out.push_back(child->gameObject()->GetComponent<RectTransform>());
    return out;
  }
};

TEST_F(CoinFlight, LandingsAndTheCountKeepTheirTimes) {
  struct Case {
    int balance;  // stored, reward included
    int reward;
  };
  const Case cases[] = {{130, 30}, {20, 20}, {55, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reward);
    store.SetInt("COINS", c.balance);
    StartLevel(1);
    Game().coinReward = c.reward;
    ShowFrame();
    LogCapture log;
    haptics.played.clear();
    int callbacks = 0;
    Coins().StartCoroutine(Coins().CashExplode(c.reward, [&] { ++callbacks; }));
    EXPECT_EQ(haptics.played.size(), 1u) << "one heavy impulse per burst";

    // Each coin: 0.2 s out, 0.1 s still, 0.3 s in; one every 0.05 s.
    Seconds(0.55f);
    EXPECT_EQ(Coins().coinsLanded(), 0);
    Seconds(0.1f);
    EXPECT_GE(Coins().coinsLanded(), 1);
    EXPECT_TRUE(log.Has(LogLevel::Info, "NEW BAL = " + std::to_string(c.balance)));
    EXPECT_EQ(Coins()._mockCointTxt->text, std::to_string(c.balance - c.reward));
    Seconds(0.45f);
    EXPECT_EQ(Coins()._mockCointTxt->text, std::to_string(c.balance)) << "counted in 0.4 s";
    EXPECT_LT(Coins().coinsLanded(), CoinAnimator::kCoinCount);
    EXPECT_EQ(callbacks, 0);
    Seconds(0.5f);
    EXPECT_EQ(Coins().coinsLanded(), CoinAnimator::kCoinCount);
    EXPECT_EQ(callbacks, 1) << "once, at the twentieth landing";
    EXPECT_TRUE(FlyingCoins().empty()) << "landed coins are put away";
    EXPECT_EQ(store.GetInt("COINS"), c.balance) << "the flight only shows the reward";
    EXPECT_TRUE(Coins().finished());
    EXPECT_FLOAT_EQ(Coins().landingBump->transform().localScale.x, 1.0f) << "the box settles";
  }
}

TEST_F(CoinFlight, EachCoinLandsAtItsTime) {
  StartLevel(1);
  ShowFrame();
  Coins().ShowCoinsAnimations2(20);
  // The frame each landing count was first reached, from the burst.
  std::vector<int> landedAt;
  for (int frame = 1; frame <= 150; ++frame) {
    Frame();
    while (int(landedAt.size()) < Coins().coinsLanded()) landedAt.push_back(frame);
  }
  ASSERT_EQ(int(landedAt.size()), CoinAnimator::kCoinCount);
  struct Case {
    int coin;       // 1-based
    float seconds;  // 0.6 s of flight after its spawn, one spawn every 0.05 s
  };
  const Case cases[] = {{1, 0.60f}, {2, 0.65f}, {10, 1.05f}, {19, 1.50f}, {20, 1.55f}};
  for (const Case& c : cases) {
    const float at = float(landedAt[size_t(c.coin - 1)]) / 60.0f;
    // Each of the three waits rounds up to whole frames.
    EXPECT_GE(at, c.seconds - 0.001f) << "coin " << c.coin;
    EXPECT_LE(at, c.seconds + 3.5f / 60.0f) << "coin " << c.coin;
  }
}

TEST_F(CoinFlight, CoinsScatterInsideTheBoxAroundTheStart) {
  StartLevel(1);
  ShowFrame();
  const glm::vec2 start = Coins().StartPoint();
  Coins().ShowCoinsAnimations2(20);
  // A coin standing still between two frames is resting at its scatter point (landed coins are
  // put away at once).
  std::map<RectTransform*, glm::vec2> before;
  std::set<RectTransform*> rested;
  for (int frame = 0; frame < 120; ++frame) {
    Frame();
    for (RectTransform* coin : FlyingCoins()) {
      const glm::vec2 p = coin->anchoredPosition();
      auto it = before.find(coin);
      if (it != before.end() && it->second == p) {
        const glm::vec2 d = p - start;
        EXPECT_LE(std::abs(d.x), CoinAnimator::kScatterHalfWidth + 0.01f);
        EXPECT_LE(std::abs(d.y), CoinAnimator::kScatterHalfHeight + 0.01f);
        rested.insert(coin);
      }
      before[coin] = p;
    }
  }
  EXPECT_EQ(int(rested.size()), CoinAnimator::kCoinCount);
}

TEST_F(CoinFlight, ALastCoinLandsOnTheTarget) {
  StartLevel(1);
  ShowFrame();
  Coins().ShowCoinsAnimations2(20);
  const glm::vec3 target = Coins()._target->transform().position();
  bool sawLanding = false;
  for (int frame = 0; frame < 200 && !sawLanding; ++frame) {
    Frame();
    for (Transform* child : Coins().transform().children()) {
      if (child->gameObject()->name() != "FlyingCoin") continue;
      const glm::vec3 p = child->position();
      if (std::abs(p.x - target.x) < 0.5f && std::abs(p.y - target.y) < 0.5f) sawLanding = true;
    }
  }
  EXPECT_TRUE(sawLanding);
}

TEST_F(CoinFlight, EveryLandingSoundsOnce) {
  MainSceneSettings().sounds["coinCount"] = testing::MakeClip("coinCount", 0.1f);
  StartLevel(1);
  ShowFrame();
  audio.Clear();
  Coins().ShowCoinsAnimations2(20);
  Seconds(2.0f);
  int played = 0;
  for (auto& p : audio.played) played += p.clip == "coinCount";
  EXPECT_EQ(played, CoinAnimator::kCoinCount);
}

TEST_F(CoinFlight, TwoBurstsEachCountAndCallBack) {
  store.SetInt("COINS", 60);
  StartLevel(1);
  ShowFrame();
  int first = 0, second = 0;
  Coins().StartCoroutine(Coins().CashExplode(20, [&] { ++first; }));
  Seconds(0.3f);
  Coins().StartCoroutine(Coins().CashExplode(20, [&] { ++second; }));
  Seconds(3.0f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Coins().coinsLanded(), 2 * CoinAnimator::kCoinCount);
  EXPECT_EQ(store.GetInt("COINS"), 60);
}

TEST_F(CoinFlight, ADeactivatedFlightStopsWhereItIs) {
  store.SetInt("COINS", 100);
  StartLevel(1);
  ShowFrame();
  Coins().ShowCoinsAnimations2(20);
  Seconds(0.4f);
  Hud().winPanel->SetActive(false);
  Seconds(2.0f);
  EXPECT_EQ(Coins().coinsLanded(), 0);
  EXPECT_EQ(store.GetInt("COINS"), 100) << "nothing is paid or lost by the flight";
}

}  // namespace
}  // namespace kh
