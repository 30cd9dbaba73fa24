// Particle systems for confetti, smoke puffs and sparkles. The simulation runs in LateUpdate;
// the renderer draws `particles()` as camera-facing quads (in a UI canvas's space when the
// system sits under a canvas, else in the world).
//
// Every random pick goes through kh::Random in a fixed order, so a seeded run repeats exactly.
// Emitter shapes: Point and Sphere throw in every direction; Circle lies in the local x-y plane
// and throws outwards in it (the plane of a UI canvas); Cone and Box throw along local +y, the
// cone spreading up to shapeAngle from it. Rotate the object to aim them.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "platform/core/component.h"

namespace kh {

class Sprite;

struct Particle {
  glm::vec3 position{0.0f};  // world space (simulationSpace World) or the system's local space
  glm::vec3 velocity{0.0f};
  float rotation = 0.0f;         // degrees
  float angularVelocity = 0.0f;  // degrees per second
  float size = 1.0f;
  float startSize = 1.0f;
  glm::vec4 color{1.0f};
  glm::vec4 startColor{1.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
};

// A colour ramp over the normalised age of a particle (keys sorted by time).
struct ColorOverLifetime {
  struct Key {
    float time;
    glm::vec4 color;
  };
  std::vector<Key> keys;  // empty: the start colour throughout
  glm::vec4 Evaluate(float t) const;
};

class ParticleSystem : public Component {
 public:
  enum class Shape { Point, Sphere, Circle, Cone, Box };
  enum class Space { Local, World };

  // Main settings.
  float duration = 1.0f;
  bool loop = false;
  bool playOnAwake = false;  // plays afresh each time the object is shown (or the system enabled)
  float startDelay = 0.0f;
  float startLifetimeMin = 1.0f, startLifetimeMax = 1.0f;
  float startSpeedMin = 1.0f, startSpeedMax = 1.0f;
  float startSizeMin = 0.1f, startSizeMax = 0.1f;
  float startRotationMin = 0.0f, startRotationMax = 0.0f;
  float angularVelocityMin = 0.0f, angularVelocityMax = 0.0f;
  std::vector<glm::vec4> startColors{glm::vec4(1.0f)};  // each particle picks one at random
  float gravityModifier = 0.0f;
  float drag = 0.0f;  // per second
  Space simulationSpace = Space::World;
  int maxParticles = 500;
  // Share of each burst's count that is emitted (a player who asked for less motion gets fewer
  // pieces of confetti); at least one of a burst that had any.
  float burstScale = 1.0f;

  // Emission.
  float rateOverTime = 0.0f;  // particles per second while playing
  struct Burst {
    float time;
    int count;
  };
  std::vector<Burst> bursts;

  // Shape of the emitter.
  Shape shape = Shape::Point;
  float shapeRadius = 0.5f;
  float shapeAngle = 25.0f;  // cone, degrees
  glm::vec3 shapeBox{1.0f};

  // Over the lifetime.
  ColorOverLifetime colorOverLifetime;
  float sizeOverLifetimeEnd = 1.0f;  // size multiplier reached at the end of life (linear)

  // Drawing.
  std::shared_ptr<Sprite> sprite;  // null: a soft round dot
  bool additive = false;

  // Starts emitting from the start of the duration (nothing happens if already playing).
  void Play();
  // Stops emitting; the particles alive live out their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return int(particles_.size()); }
  // Seconds into the current loop of the duration (after the start delay).
  float time() const { return time_; }
  // Advances by dt seconds (LateUpdate calls it with the scaled frame time).
  void Simulate(float dt);

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void SpawnOne();
  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0.0f;
  float emitAccumulator_ = 0.0f;
  size_t nextBurst_ = 0;
  float delayLeft_ = 0.0f;
  std::vector<Burst> sortedBursts_;
};

}  // namespace kh
