// A bird (or a fish in its tank) that goes back and forth between its perch and a second spot,
// resting a while at each end. It faces the way it travels by flipping its x scale.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace kh {

class Animator;

class BirdController : public Component {
 public:
  float flightSpeed = 5.0f;  // units per second
  float idleTime = 2.0f;     // seconds of rest after each flight
  Handle<Animator> birdAnimator;
  glm::vec3 targetPosition{10.0f, 0.0f, 0.0f};  // local coordinates
  glm::vec3 homePosition{0.0f};                 // the local position at start
  bool isAtHome = true;

  Routine StartFlying();
  Routine FlyTo(glm::vec3 destination);
  void PlayIdleAnimation();
  void PlayFlyAnimation();

 protected:
  void Start() override;
};

}  // namespace kh
