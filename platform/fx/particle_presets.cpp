/*
 * Turns a particle system into one of five effects by overwriting its public fields. Each preset
 * first calls Reset, which stops the system, drops its live particles and puts the optional
 * settings back to neutral, and then mentions an optional setting only where it uses it. What
 * Reset leaves alone (duration, particle cap, lifetimes, speeds, sizes, colours, emitter shape)
 * every preset has to set itself.
 */
#include "platform/fx/particle_presets.h"

#include "platform/fx/particle_system.h"

namespace kh {

namespace {

// Fields that belong to the caller, such as simulationSpace, playOnAwake, burstScale and sprite,
// are left as they were. A setting that only some presets use must be put back here, or it would
// carry over from the preset applied before.
void Reset(ParticleSystem& ps) {
  // Play returns at once on a system that is already playing, so stopping here lets the next Play
  // start the new effect from its beginning.
  ps.Stop(true);
  ps.loop = false;
  ps.startDelay = 0.0f;
  ps.rateOverTime = 0.0f;
  ps.bursts.clear();
  ps.colorOverLifetime.keys.clear();
  ps.sizeOverLifetimeEnd = 1.0f;
  ps.gravityModifier = 0.0f;
  ps.drag = 0.0f;
  ps.startRotationMin = ps.startRotationMax = 0.0f;
  ps.angularVelocityMin = ps.angularVelocityMax = 0.0f;
  ps.additive = false;
}

}  // namespace

void ConfettiBurst(ParticleSystem& ps, float scale) {
  Reset(ps);
  ps.duration = 1.0f;
  ps.bursts = {{0.0f, 90}};
  // Room for two overlapping bursts: a third Play while 180 pieces are still alive adds only 20.
  ps.maxParticles = 200;
  ps.startLifetimeMin = 2.2f, ps.startLifetimeMax = 3.2f;
  ps.startSpeedMin = 5.0f * scale, ps.startSpeedMax = 9.0f * scale;
  ps.startSizeMin = 0.12f * scale, ps.startSizeMax = 0.22f * scale;
  ps.startRotationMin = 0.0f, ps.startRotationMax = 360.0f;
  ps.angularVelocityMin = -420.0f, ps.angularVelocityMax = 420.0f;
  ps.startColors = {{0.98f, 0.33f, 0.40f, 1.0f}, {1.00f, 0.78f, 0.20f, 1.0f},
                    {0.30f, 0.78f, 0.45f, 1.0f}, {0.25f, 0.60f, 0.98f, 1.0f},
                    {0.72f, 0.45f, 0.95f, 1.0f}, {1.00f, 1.00f, 1.00f, 1.0f}};
  // Gravity grows with scale as the speeds do, so the arc keeps its shape: at scale 100 the pull
  // is 0.9 * 100 * 9.81, about 883 units per second squared. Drag is a rate per second and stays
  // unscaled.
  ps.gravityModifier = 0.9f * scale;
  ps.drag = 1.4f;
  ps.shape = ParticleSystem::Shape::Cone;
  ps.shapeAngle = 35.0f;
  ps.shapeRadius = 0.2f * scale;
  ps.colorOverLifetime.keys = {
      {0.0f, glm::vec4(1.0f)}, {0.8f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
}

void SmokePuff(ParticleSystem& ps, float scale) {
  Reset(ps);
  ps.duration = 0.5f;
  ps.bursts = {{0.0f, 14}};
  ps.maxParticles = 40;
  ps.startLifetimeMin = 0.6f, ps.startLifetimeMax = 1.0f;
  ps.startSpeedMin = 0.4f * scale, ps.startSpeedMax = 1.1f * scale;
  ps.startSizeMin = 0.3f * scale, ps.startSizeMax = 0.6f * scale;
  ps.sizeOverLifetimeEnd = 2.2f;
  ps.startRotationMin = 0.0f, ps.startRotationMax = 360.0f;
  ps.angularVelocityMin = -60.0f, ps.angularVelocityMax = 60.0f;
  ps.startColors = {
      {0.85f, 0.85f, 0.88f, 0.7f}, {0.95f, 0.95f, 0.95f, 0.7f}, {0.75f, 0.76f, 0.80f, 0.7f}};
  ps.gravityModifier = -0.05f * scale;  // warm smoke drifts up
  ps.drag = 2.5f;
  ps.shape = ParticleSystem::Shape::Sphere;
  ps.shapeRadius = 0.15f * scale;
  // These keys multiply the start colour, so alpha runs from 0.7 down to 0; at 65% of life it is
  // 0.7 * 0.5 = 0.35.
  ps.colorOverLifetime.keys = {
      {0.0f, glm::vec4(1.0f)}, {0.3f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
}

void SplinterBurst(ParticleSystem& ps, float scale) {
  Reset(ps);
  ps.duration = 0.3f;
  ps.bursts = {{0.0f, 26}};
  ps.maxParticles = 40;
  ps.startLifetimeMin = 0.35f, ps.startLifetimeMax = 0.6f;
  ps.startSpeedMin = 2.5f * scale, ps.startSpeedMax = 4.5f * scale;
  ps.startSizeMin = 0.07f * scale, ps.startSizeMax = 0.16f * scale;
  ps.sizeOverLifetimeEnd = 0.6f;
  ps.startRotationMin = 0.0f, ps.startRotationMax = 360.0f;
  ps.angularVelocityMin = -540.0f, ps.angularVelocityMax = 540.0f;
  ps.startColors = {{0.79f, 0.63f, 0.42f, 1.0f}, {0.65f, 0.49f, 0.30f, 1.0f},
                    {0.90f, 0.78f, 0.58f, 1.0f}, {0.93f, 0.90f, 0.85f, 0.8f}};
  ps.gravityModifier = 0.6f * scale;
  // Strong drag ends the flight early: a chip at 4.5 units per second gets at most about 4.5 / 4 =
  // 1.1 units outwards.
  ps.drag = 4.0f;
  ps.shape = ParticleSystem::Shape::Circle;
  ps.shapeRadius = 0.25f * scale;
  ps.colorOverLifetime.keys = {
      {0.0f, glm::vec4(1.0f)}, {0.6f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
}

void Sparkle(ParticleSystem& ps, float scale) {
  Reset(ps);
  ps.duration = 1.0f;
  ps.loop = true;
  ps.rateOverTime = 8.0f;
  ps.maxParticles = 30;
  ps.startLifetimeMin = 0.4f, ps.startLifetimeMax = 0.8f;
  ps.startSpeedMin = 0.0f, ps.startSpeedMax = 0.3f * scale;
  ps.startSizeMin = 0.08f * scale, ps.startSizeMax = 0.18f * scale;
  ps.sizeOverLifetimeEnd = 0.0f;
  ps.startRotationMin = 0.0f, ps.startRotationMax = 90.0f;
  ps.angularVelocityMin = -90.0f, ps.angularVelocityMax = 90.0f;
  ps.startColors = {{1.0f, 0.97f, 0.85f, 1.0f}, {1.0f, 0.88f, 0.45f, 1.0f}};
  ps.shape = ParticleSystem::Shape::Sphere;
  ps.shapeRadius = 0.4f * scale;
  ps.additive = true;
  ps.colorOverLifetime.keys = {
      {0.0f, glm::vec4(1, 1, 1, 0)}, {0.3f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
}

void CoinShine(ParticleSystem& ps, float scale) {
  Reset(ps);
  ps.duration = 1.2f;
  ps.loop = true;
  // Five glints per loop, the last gone by about 0.15 + 0.5 = 0.65 s, which leaves the rest of the
  // 1.2 s dark.
  ps.bursts = {{0.0f, 3}, {0.15f, 2}};
  ps.maxParticles = 12;
  ps.startLifetimeMin = 0.3f, ps.startLifetimeMax = 0.5f;
  ps.startSpeedMin = 0.0f, ps.startSpeedMax = 0.0f;
  ps.startSizeMin = 0.15f * scale, ps.startSizeMax = 0.3f * scale;
  ps.sizeOverLifetimeEnd = 0.0f;
  ps.startRotationMin = 0.0f, ps.startRotationMax = 45.0f;
  ps.startColors = {{1.0f, 1.0f, 0.92f, 1.0f}, {1.0f, 0.85f, 0.35f, 1.0f}};
  ps.shape = ParticleSystem::Shape::Circle;
  ps.shapeRadius = 0.3f * scale;
  ps.additive = true;
  ps.colorOverLifetime.keys = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
}

}  // namespace kh
