/*
 * Flies an object back and forth between its starting place and a target, resting after each
 * landing. Start records home and launches an endless coroutine, which awaits one flight at a
 * time. Positions are local to the parent, and the animator is optional.
 */
#include "game/ambient/bird_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace kh {

void BirdController::Start() {
  homePosition = transform().localPosition;
  if (!birdAnimator) birdAnimator = gameObject()->GetComponent<Animator>();
  PlayIdleAnimation();
  StartCoroutine(StartFlying());
}

void BirdController::PlayIdleAnimation() {
  if (birdAnimator) birdAnimator->SetBool("IsFlying", false);
}

void BirdController::PlayFlyAnimation() {
  if (birdAnimator) birdAnimator->SetBool("IsFlying", true);
}

// The first take-off waits a fixed two seconds, later ones the idle time. The home flag flips only
// after landing, because the flight reads it to choose which way to face.
Routine BirdController::StartFlying() {
  co_await WaitForSeconds{2.0f};
  while (true) {
    if (isAtHome) {
      co_await FlyTo(targetPosition);
      isAtHome = false;
    } else {
      co_await FlyTo(homePosition);
      isAtHome = true;
    }
    PlayIdleAnimation();
    co_await WaitForSeconds{idleTime};
  }
}

Routine BirdController::FlyTo(glm::vec3 destination) {
  PlayFlyAnimation();
  Transform& t = transform();
  // Duration is distance over speed: 6 units at speed 2 take 3 seconds, so after 1.5 seconds k is
  // 0.5 and the bird is halfway.
  glm::vec3 start = t.localPosition;
  // A bird that cannot fly (no speed) lands at once rather than hanging in the air.
  float duration = flightSpeed > 0.0f ? glm::length(start - destination) / flightSpeed : 0.0f;
  float elapsed = 0.0f;
  glm::vec3 scale = t.localScale;
  // Mirrors the bird by the sign of its x scale, positive when leaving home and negative when
  // returning; taking the absolute value first keeps its size.
  scale.x = isAtHome ? std::abs(scale.x) : -std::abs(scale.x);
  t.localScale = scale;
  while (elapsed < duration) {
    elapsed += Time::deltaTime;
    float k = std::clamp(elapsed / duration, 0.0f, 1.0f);
    t.localPosition = start + (destination - start) * k;
    co_await NextFrame{};
  }
  // Also covers a zero duration, where the loop never runs.
  t.localPosition = destination;
}

}  // namespace kh
