/*
 * Flies a burst of coins from a start image to a target and runs the balance label up. CashExplode
 * spawns the coins at intervals and gives each its own MoveCoin routine, whose end calls
 * CoinLanded; the first landing starts the count and the last one closes the burst and calls the
 * caller back. Bursts may overlap, because each keeps its own tally in a shared Burst while
 * flyingBursts_ counts those in the air. The stored balance is read here, not changed.
 */
#include "game/hud/coin_animator.h"

#include <algorithm>
#include <string>

#include "game/core/game_flow.h"
#include "game/core/save_system.h"
#include "game/feedback/haptic_controller.h"
#include "game/feedback/sounds_controller.h"
#include "platform/anim/tween.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/fx/particle_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kh {
namespace {

// Eases in and out: 0.25 gives about 0.156 and 0.5 gives 0.5. The clamp lets a caller overshoot 1
// and still end exactly on the end point.
float SmoothStep(float t) {
  const float c = std::clamp(t, 0.0f, 1.0f);
  return 3.0f * c * c - 2.0f * c * c * c;
}

}  // namespace

void CoinAnimator::ShowCoinsAnimations2(int coinAmount) {
  StartCoroutine(CashExplode(coinAmount, [] {}));
}

Routine CoinAnimator::CashExplode(int /*coinsAmount*/, std::function<void()> callback) {
  // Twenty coins whatever the reward: the flight shows that coins came, not how many.
  auto burst = std::make_shared<Burst>();
  burst->callback = std::move(callback);
  started_ = true;
  // Raised before the checks below, so the early exit has to lower it again or flying() would stay
  // true.
  ++flyingBursts_;
  auto* parent = gameObject()->GetComponent<RectTransform>();
  if (!coinPrefab || !parent || !coinStartImage || !_target) {
    Log::Warning("The coin animator needs its coin, start image and target; no coins flew");
    // The balance still counts up and the caller still hears the end: only the picture is lost.
    --flyingBursts_;
    ShowCountAnimation(GameFlow::instance ? GameFlow::instance->CoinReward() : 0);
    if (burst->callback) burst->callback();
    co_return;
  }
  const glm::vec2 start = StartPoint();
  if (HapticController::instance) HapticController::instance->HapticHeavy();

  for (int i = 0; i < burst->total; ++i) {
    GameObject* coin = scene().Instantiate(coinPrefab, &parent->transform());
    auto* rect = coin ? coin->GetComponent<RectTransform>() : nullptr;
    if (!rect) continue;
    rect->SetAnchoredPosition(start);
    coin->SetActive(true);
    const float dx = Random::Range(-kScatterHalfWidth, kScatterHalfWidth);
    const float dy = Random::Range(-kScatterHalfHeight, kScatterHalfHeight);
    const glm::vec2 scatter = start + glm::vec2(dx, dy);
    glm::vec2 finalTo = start;
    // Looked up afresh for each coin: the spawning is spread over about a second (20 * 0.05),
    // during which the target may move or go away. A coin without a target returns to the start
    // point.
    if (_target) {
      const glm::vec3 local =
          parent->transform().InverseTransformPoint(_target->transform().position());
      finalTo = {local.x, local.y};
    }
    Handle<GameObject> coinObj(coin);
    StartCoroutine(MoveCoin(rect, start, scatter, finalTo, kScatterSeconds, kFinalSeconds,
                            [this, burst, coinObj] { CoinLanded(burst, coinObj); }));
    co_await WaitForSeconds{kSpawnInterval};
  }
}

glm::vec2 CoinAnimator::StartPoint() const {
  // The start image's own anchored position when it shares the coins' frame; its place turned
  // into that frame when it sits elsewhere (in a card that scales to fit the window, say).
  auto* parent = gameObject()->GetComponent<RectTransform>();
  if (!coinStartImage) return glm::vec2(0.0f);
  if (!parent || coinStartImage->transform().parent() == &parent->transform())
    return coinStartImage->anchoredPosition();
  const glm::vec3 local =
      parent->transform().InverseTransformPoint(coinStartImage->transform().position());
  return {local.x, local.y};
}

void CoinAnimator::CoinLanded(const std::shared_ptr<Burst>& burst, Handle<GameObject> coin) {
  burst->landed += 1;
  coinsLanded_ += 1;
  // A coin lands roughly 0.6 s after it appears (0.2 + 0.1 + 0.3), so the count begins while later
  // coins are still being spawned.
  if (burst->landed == 1)
    ShowCountAnimation(GameFlow::instance ? GameFlow::instance->CoinReward() : 0);
  if (burst->landed == burst->total) {
    --flyingBursts_;
    if (burst->callback) burst->callback();
  }
  if (coin) coin->SetActive(false);
  ShowLanding();
}

void CoinAnimator::ShowLanding() {
  if (SoundsController::instance)
    SoundsController::instance->PlaySound(SoundsController::instance->coinCount);
  if (landingGlint) landingGlint->Emit(4);
  if (landingBump) {
    // Each landing knocks the box a little larger; it settles back between coins.
    Transform& box = landingBump->transform();
    // Set outright, not multiplied, so landings in quick succession restart from 1.12 and do not
    // build up.
    box.localScale = {1.12f, 1.12f, 1.0f};
    TweenOptions settle;
    settle.owner = gameObject();
    Tween::Scale(&box, glm::vec3(1.0f), 0.12f, settle);
  }
}

Routine CoinAnimator::MoveCoin(Handle<RectTransform> coin, glm::vec2 from, glm::vec2 scatterTo,
                               glm::vec2 finalTo, float scatterDuration, float finalDuration,
                               std::function<void()> onComplete) {
  for (float t = 0.0f; t < 1.0f;) {
    // Time advances before the position is set, so the last pass through the loop puts the coin
    // exactly on its scatter point, whatever the frame rate.
    t += Time::deltaTime / scatterDuration;
    if (coin) coin->SetAnchoredPosition(from + (scatterTo - from) * SmoothStep(t));
    co_await NextFrame{};
  }
  co_await WaitForSeconds{kRestSeconds};
  for (float t = 0.0f; t < 1.0f;) {
    t += Time::deltaTime / finalDuration;
    if (coin) coin->SetAnchoredPosition(scatterTo + (finalTo - scatterTo) * SmoothStep(t));
    co_await NextFrame{};
  }
  // Runs even if the coin itself is gone, so the burst's tally still moves on.
  if (onComplete) onComplete();
}

void CoinAnimator::ShowCountAnimation(int addingAmount) {
  // The store already holds the reward; the count runs up to it from the balance before.
  const int balance = SaveSystem::instance ? SaveSystem::instance->GetSavedCoins() : 0;
  // A balance of 500 with a reward of 40 counts up from 460. A reward above the balance starts the
  // count at 0, and a negative one starts it at the balance itself.
  const int before = std::max(0, balance - std::max(0, addingAmount));
  Log::Info("NEW BAL = {0}", balance);
  if (_mockCointTxt) _mockCointTxt->text = std::to_string(before);
  // Set before the tween is made, so finished() is already false during the count's delay.
  counting_ = true;
  Handle<Label> label = _mockCointTxt;
  // The completion writes to a member, so it checks the life token in case the component has gone
  // by then. The value callback below touches only the label's handle and needs no token.
  std::weak_ptr<bool> alive = lifeToken();
  TweenOptions options;
  options.delay = kCountDelay;
  options.owner = gameObject();
  options.onComplete = [this, alive] {
    auto token = alive.lock();
    if (token && *token) counting_ = false;
  };
  const Tween::Id id = Tween::Value(
      before, balance, kCountSeconds,
      [label](int value) {
        if (label) label->text = std::to_string(value);
      },
      options);
  // An id of 0 is taken as no tween: no completion would come to clear the flag, and finished()
  // would stay false.
  if (id == 0) counting_ = false;
}

}  // namespace kh
