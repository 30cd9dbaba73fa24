/*
 * Emits particles, moves them and retires them, one Simulate call per frame. Play resets the clock
 * and takes a sorted copy of the bursts, so later edits to them wait for the next Play. Simulate
 * ages and moves the live particles, removes the expired ones and only then emits new ones through
 * Emit and SpawnOne, so a new particle first moves in the next step. Live particles keep moving
 * after Stop, since only the emitting half depends on playing_.
 */
#include "platform/fx/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace kh {

glm::vec4 ColorOverLifetime::Evaluate(float t) const {
  if (keys.empty()) return glm::vec4(1.0f);
  if (t <= keys.front().time) return keys.front().color;
  if (t >= keys.back().time) return keys.back().color;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    if (t < b.time) {
      float span = b.time - a.time;
      float u = span > 0.0f ? (t - a.time) / span : 1.0f;
      return a.color + (b.color - a.color) * u;
    }
  }
  return keys.back().color;
}

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
const glm::vec3 kGravity{0.0f, -9.81f, 0.0f};

// A uniformly spread direction on the unit sphere.
glm::vec3 RandomDirection() {
  float z = Random::Range(-1.0f, 1.0f);
  float angle = Random::Range(0.0f, 6.2831853f);
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

// Volume grows with the cube of the radius, so the cube root spreads points evenly: 0.125 maps to
// radius 0.5, which encloses an eighth of the ball.
glm::vec3 InsideUnitSphere() { return RandomDirection() * std::cbrt(Random::Value()); }

glm::vec3 NormalizedOr(glm::vec3 v, glm::vec3 fallback) {
  float len = glm::length(v);
  return len > 1e-6f ? v / len : fallback;
}

}  // namespace

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  time_ = 0.0f;
  emitAccumulator_ = 0.0f;
  nextBurst_ = 0;
  delayLeft_ = std::max(0.0f, startDelay);
  sortedBursts_ = bursts;
  std::stable_sort(sortedBursts_.begin(), sortedBursts_.end(),
                   [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
  if (int(particles_.size()) >= maxParticles) return;
  glm::vec3 pos(0.0f), dir(0.0f, 1.0f, 0.0f);
  switch (shape) {
    case Shape::Point:
      dir = RandomDirection();
      break;
    case Shape::Sphere: {
      glm::vec3 p = InsideUnitSphere();
      pos = p * shapeRadius;
      // The fallback is an argument, so its random picks are made whether or not it is needed, and
      // every Sphere particle takes the same number of picks.
      dir = NormalizedOr(p, RandomDirection());
      break;
    }
    case Shape::Circle: {
      glm::vec2 p = Random::InsideUnitCircle();
      pos = glm::vec3(p * shapeRadius, 0.0f);
      float len = glm::length(p);
      if (len > 1e-6f) {
        dir = glm::vec3(p / len, 0.0f);
      } else {
        float a = Random::Range(0.0f, 6.2831853f);
        dir = {std::cos(a), std::sin(a), 0.0f};
      }
      break;
    }
    case Shape::Cone: {
      // The base is a disc across +y; a particle leans out by the share of the radius it starts at.
      glm::vec2 p = Random::InsideUnitCircle();
      float len = glm::length(p);
      glm::vec2 radial = len > 1e-6f ? p / len : glm::vec2(1.0f, 0.0f);
      pos = glm::vec3(p.x, 0.0f, p.y) * shapeRadius;
      // With a 35 degree angle, a particle starting halfway out leans 17.5 degrees. A zero radius
      // starts them all at one point, so the share is drawn separately.
      float lean = (shapeRadius > 0.0f ? len : std::sqrt(Random::Value())) * shapeAngle * kDegToRad;
      dir = glm::vec3(radial.x * std::sin(lean), std::cos(lean), radial.y * std::sin(lean));
      break;
    }
    case Shape::Box: {
      // Separate declarators run left to right, which fixes the order of the random picks;
      // arguments in a constructor's parentheses have no fixed order.
      float x = Random::Range(-0.5f, 0.5f), y = Random::Range(-0.5f, 0.5f),
            z = Random::Range(-0.5f, 0.5f);
      pos = glm::vec3(x, y, z) * shapeBox;
      break;
    }
  }
  Particle p;
  // Simulate divides by the lifetime, so it must stay above zero.
  p.lifetime = std::max(1e-4f, Random::Range(startLifetimeMin, startLifetimeMax));
  float speed = Random::Range(startSpeedMin, startSpeedMax);
  p.startSize = p.size = Random::Range(startSizeMin, startSizeMax);
  p.rotation = Random::Range(startRotationMin, startRotationMax);
  p.angularVelocity = Random::Range(angularVelocityMin, angularVelocityMax);
  if (!startColors.empty())
    p.startColor = startColors[size_t(Random::Range(0, int(startColors.size())))];
  p.color = p.startColor * colorOverLifetime.Evaluate(0.0f);
  if (simulationSpace == Space::World && gameObject()) {
    p.position = transform().TransformPoint(pos);
    p.velocity = transform().TransformDirection(dir) * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0.0f) dt = 0.0f;
  // Gravity pulls down the world; a local-space system feels it in its own axes.
  glm::vec3 gravity = kGravity * gravityModifier;
  if (simulationSpace == Space::Local && gameObject())
    gravity = glm::inverse(transform().rotation()) * gravity;
  // The exponential makes drag independent of the frame rate: two steps of 0.05 s slow a particle
  // as much as one of 0.1 s.
  float dragFactor = drag > 0.0f ? std::exp(-drag * dt) : 1.0f;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * dragFactor;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.color = p.startColor * colorOverLifetime.Evaluate(life);
    p.size = p.startSize * (1.0f + (sizeOverLifetimeEnd - 1.0f) * life);
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());

  if (!playing_) return;
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0.0f) return;
    // With 0.05 s of delay left and a step of 0.08 s, emission gets the last 0.03 s.
    dt = -delayLeft_;  // the part of the step after the delay
    delayLeft_ = 0.0f;
  }
  // A zero span would never use up the step, and the walk below would not end for a looping
  // system.
  float span = std::max(duration, 1e-4f);
  float remaining = dt;
  // Walk the step loop by loop, so every burst of every loop fires once, in order.
  while (true) {
    // At 1.1 s into a looping 1.2 s span, a 0.3 s step splits into 0.1 s that ends this loop and
    // 0.2 s that opens the next.
    float step = std::min(remaining, span - time_);
    float end = time_ + step;
    while (nextBurst_ < sortedBursts_.size() && sortedBursts_[nextBurst_].time <= end) {
      int count = sortedBursts_[nextBurst_].count;
      if (burstScale != 1.0f && count > 0)
        count = std::max(1, int(std::lround(float(count) * std::max(burstScale, 0.0f))));
      Emit(count);
      ++nextBurst_;
    }
    emitAccumulator_ += rateOverTime * step;
    // A little slack, so ten steps of 0.1 s at 10 per second make ten and not nine.
    int n = int(emitAccumulator_ + 1e-4f);
    if (n > 0) {
      // The fraction stays for later steps: 8 per second at 60 frames per second adds 0.133 a
      // frame, so one particle about every 7.5 frames.
      emitAccumulator_ -= float(n);
      Emit(n);
    }
    time_ = end;
    remaining -= step;
    if (time_ < span - 1e-5f) break;
    if (!loop) {
      playing_ = false;
      break;
    }
    time_ = 0.0f;
    nextBurst_ = 0;
    if (remaining <= 0.0f) break;
  }
}

void ParticleSystem::Awake() {}

void ParticleSystem::OnEnable() {
  if (!playOnAwake) return;
  // Play ignores a system still marked as playing, so one hidden in mid-effect must be stopped
  // first.
  Stop(true);
  Play();
}

void ParticleSystem::LateUpdate() { Simulate(Time::deltaTime); }

}  // namespace kh
