// The coin reward of the win panel: twenty coins spring out of the reward image, scatter, and fly
// one by one into the coin counter; when the first lands, the counter counts up to the balance.
// The reward was paid into the store at the win: the flight and the count only show it.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"

namespace kh {

class Label;
class ParticleSystem;
class RectTransform;

class CoinAnimator : public Component {
 public:
  static constexpr int kCoinCount = 20;
  static constexpr float kScatterSeconds = 0.2f;
  static constexpr float kRestSeconds = 0.1f;
  static constexpr float kFinalSeconds = 0.3f;
  static constexpr float kSpawnInterval = 0.05f;
  static constexpr float kCountDelay = 0.05f;
  static constexpr float kCountSeconds = 0.35f;
  // Half the scatter box around the start point, in canvas units.
  static constexpr float kScatterHalfWidth = 250.0f;
  static constexpr float kScatterHalfHeight = 350.0f;

  Prefab coinPrefab;
  Handle<RectTransform> _target;         // where the coins fly to
  Handle<RectTransform> coinStartImage;  // where they spring from (same frame as the coins)
  Handle<Label> _mockCointTxt;           // the balance that counts up
  // Optional: glints at the target as each coin lands, and the target's box that bumps.
  Handle<ParticleSystem> landingGlint;
  Handle<RectTransform> landingBump;

  void ShowCoinsAnimations2(int coinAmount);
  Routine CashExplode(int coinsAmount, std::function<void()> callback);
  Routine MoveCoin(Handle<RectTransform> coin, glm::vec2 from, glm::vec2 scatterTo,
                   glm::vec2 finalTo, float scatterDuration, float finalDuration,
                   std::function<void()> onComplete);
  // Counts the label up to the stored balance, from that balance less the reward.
  void ShowCountAnimation(int addingAmount);

  // Whether a burst is flying, and whether every burst started so far has landed and counted.
  bool flying() const { return flyingBursts_ > 0; }
  // Where the coins spring from, in the animator's own frame.
  glm::vec2 StartPoint() const;
  bool finished() const { return started_ && flyingBursts_ == 0 && !counting_; }
  int coinsLanded() const { return coinsLanded_; }

 private:
  struct Burst {
    int total = kCoinCount;
    int landed = 0;
    std::function<void()> callback;
  };
  void CoinLanded(const std::shared_ptr<Burst>& burst, Handle<GameObject> coin);
  void ShowLanding();

  int flyingBursts_ = 0;
  int coinsLanded_ = 0;
  bool started_ = false;
  bool counting_ = false;
};

}  // namespace kh
