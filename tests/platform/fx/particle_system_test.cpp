// Particle systems: bursts, rate, lifetimes, ramps over life, shapes, space, caps and seeding.
#include "platform/fx/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/fx/particle_presets.h"

namespace kh {
namespace {

// Steps a particle system by hand and checks how many particles live and what their fields hold.
// Particles come in two ways: Play followed by Simulate runs the bursts and the rate along the
// system's timeline, while Emit adds them at once without it. The scene itself is never stepped,
// so they age through Simulate alone. Each test starts from the same random seed and a lifetime of
// one second, which many tests replace so that deaths do not disturb the counts they check.
class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Random::Seed(7);
    obj = scene.CreateObject("fx");
    ps = obj->AddComponent<ParticleSystem>();
    ps->startLifetimeMin = ps->startLifetimeMax = 1.0f;
  }
  Scene scene;
  GameObject* obj = nullptr;
  ParticleSystem* ps = nullptr;
};

TEST_F(ParticleTest, BurstsFireOnceAtTheirTimes) {
  ps->duration = 2.0f;
  // Listed out of time order, so the bursts must fire by their times and not by their places in
  // the list.
  ps->bursts = {{0.5f, 7}, {0.0f, 3}};
  ps->startLifetimeMin = ps->startLifetimeMax = 10.0f;
  ps->Play();
  // A step of zero length still fires the burst due at time 0.
  ps->Simulate(0.0f);
  EXPECT_EQ(ps->particleCount(), 3);
  ps->Simulate(0.4f);
  EXPECT_EQ(ps->particleCount(), 3);
  // Reaches 0.5 s, and a burst due right at the end of a step belongs to that step: 3 + 7 = 10.
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->particleCount(), 10);
  // Runs past the 2 s duration. The particles live 10 s, so an unchanged count means nothing more
  // was thrown.
  ps->Simulate(3.0f);
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_FALSE(ps->isPlaying()) << "a non-looping system stops after its duration";
  EXPECT_TRUE(ps->IsAlive());
}

TEST_F(ParticleTest, LoopingRepeatsItsBurstsEachLoop) {
  ps->duration = 1.0f;
  ps->loop = true;
  ps->bursts = {{0.0f, 2}, {0.5f, 1}};
  ps->startLifetimeMin = ps->startLifetimeMax = 100.0f;
  ps->Play();
  ps->Simulate(0.0f);
  ps->Simulate(2.25f);  // one step over two loop ends: 0, .5, 1, 1.5, 2
  EXPECT_EQ(ps->particleCount(), 2 + 1 + 2 + 1 + 2);
  EXPECT_TRUE(ps->isPlaying());
  // The clock wraps with each loop: 2.25 s less two loops of 1 s.
  EXPECT_NEAR(ps->time(), 0.25f, 1e-5f);
}

TEST_F(ParticleTest, RateEmitsThroughTheDurationAndStartDelayHolds) {
  ps->duration = 1.0f;
  ps->rateOverTime = 10.0f;
  ps->startDelay = 0.5f;
  ps->startLifetimeMin = ps->startLifetimeMax = 100.0f;
  ps->Play();
  // Uses up the delay exactly, so nothing is due yet and the duration starts from here.
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 0);
  // At 10 per second each step of 0.1 s is worth one particle; a fraction lost between steps would
  // show in the sum.
  for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);
  EXPECT_EQ(ps->particleCount(), 10);
  ps->Simulate(1.0f);
  EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
  ps->startLifetimeMin = 0.5f;
  ps->startLifetimeMax = 1.5f;
  ps->Emit(50);
  // Just short of the shortest lifetime, so none may have died.
  ps->Simulate(0.49f);
  EXPECT_EQ(ps->particleCount(), 50);
  // At an age of 1 s, halfway between the shortest and longest lifetimes, some have died and some
  // have not. The last step brings the age to 1.51 s, past the longest.
  ps->Simulate(0.51f);
  int alive = ps->particleCount();
  EXPECT_GT(alive, 0);
  EXPECT_LT(alive, 50);
  for (const Particle& p : ps->particles()) EXPECT_LT(p.age, p.lifetime);
  ps->Simulate(0.51f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, ColourAndSizeFollowTheirRampsOverLife) {
  ps->startColors = {{1.0f, 0.5f, 0.5f, 1.0f}};
  ps->colorOverLifetime.keys = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
  ps->startSizeMin = ps->startSizeMax = 2.0f;
  ps->sizeOverLifetimeEnd = 0.0f;
  ps->startLifetimeMin = ps->startLifetimeMax = 2.0f;
  ps->Emit(1);
  EXPECT_FLOAT_EQ(ps->particles()[0].color.a, 1.0f);
  ps->Simulate(0.5f);
  // A quarter of the 2 s life has gone: alpha falls from 1 to 0.75 and size from 2 to 2 * 0.75 =
  // 1.5.
  const Particle& p = ps->particles()[0];
  EXPECT_NEAR(p.color.a, 0.75f, 1e-5f);
  EXPECT_FLOAT_EQ(p.color.r, 1.0f);
  EXPECT_FLOAT_EQ(p.color.g, 0.5f) << "the ramp multiplies the start colour";
  EXPECT_NEAR(p.size, 1.5f, 1e-5f);
  ColorOverLifetime ramp;
  EXPECT_EQ(ramp.Evaluate(0.3f), glm::vec4(1.0f)) << "an empty ramp keeps the start colour";
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
  ps->maxParticles = 5;
  // Asks for 20 with room for 5; the rest are dropped.
  ps->Emit(20);
  EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleTest, ShapesPlaceAndAimParticles) {
  struct Case {
    ParticleSystem::Shape shape;
    const char* name;
  };
  const Case cases[] = {{ParticleSystem::Shape::Point, "point"},
                        {ParticleSystem::Shape::Sphere, "sphere"},
                        {ParticleSystem::Shape::Circle, "circle"},
                        {ParticleSystem::Shape::Cone, "cone"},
                        {ParticleSystem::Shape::Box, "box"}};
  for (const Case& c : cases) {
    // Without this the particles of the previous shape would be checked against the rules of this
    // one.
    ps->Clear();
    ps->shape = c.shape;
    ps->shapeRadius = 2.0f;
    ps->shapeAngle = 30.0f;
    // Full edge lengths around the centre, so positions reach 1, 2 and 3 to either side.
    ps->shapeBox = {2.0f, 4.0f, 6.0f};
    ps->startSpeedMin = ps->startSpeedMax = 1.0f;
    ps->Emit(200);
    for (const Particle& p : ps->particles()) {
      // The speed is fixed at 1, so the velocity is itself the unit direction.
      const glm::vec3 dir = p.velocity;
      EXPECT_NEAR(glm::length(dir), 1.0f, 1e-4f) << c.name;
      switch (c.shape) {
        case ParticleSystem::Shape::Point:
          EXPECT_EQ(p.position, glm::vec3(0.0f)) << c.name;
          break;
        case ParticleSystem::Shape::Sphere:
          EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f) << c.name;
          break;
        case ParticleSystem::Shape::Circle:
          EXPECT_EQ(p.position.z, 0.0f) << c.name;
          EXPECT_EQ(dir.z, 0.0f) << c.name;
          EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f) << c.name;
          break;
        case ParticleSystem::Shape::Cone:
          EXPECT_EQ(p.position.y, 0.0f) << c.name;
          // For a unit vector y is the cosine of its angle to +y, so 30 degrees allows no less
          // than about 0.866.
          EXPECT_GE(dir.y, std::cos(glm::radians(30.0f)) - 1e-4f)
              << "within the cone's angle of +y";
          break;
        case ParticleSystem::Shape::Box:
          EXPECT_LE(std::fabs(p.position.x), 1.0f) << c.name;
          EXPECT_LE(std::fabs(p.position.y), 2.0f) << c.name;
          EXPECT_LE(std::fabs(p.position.z), 3.0f) << c.name;
          EXPECT_EQ(dir, glm::vec3(0, 1, 0)) << c.name;
          break;
      }
    }
  }
}

TEST_F(ParticleTest, GravityDragAndSpace) {
  obj->transform().localPosition = {10.0f, 0.0f, 0.0f};
  ps->startSpeedMin = ps->startSpeedMax = 0.0f;
  ps->gravityModifier = 1.0f;
  ps->Emit(1);
  EXPECT_EQ(ps->particles()[0].position, glm::vec3(10, 0, 0)) << "world space starts at the object";
  ps->Simulate(1.0f);
  // One second from rest at full gravity.
  EXPECT_NEAR(ps->particles()[0].velocity.y, -9.81f, 1e-4f);
  obj->transform().localPosition = {0.0f, 0.0f, 0.0f};
  EXPECT_NEAR(ps->particles()[0].position.x, 10.0f, 1e-4f)
      << "world particles stay behind when it moves";

  ps->Clear();
  ps->simulationSpace = ParticleSystem::Space::Local;
  ps->gravityModifier = 0.0f;
  ps->drag = 1.0f;
  ps->shape = ParticleSystem::Shape::Box;
  // A box without size puts the particle at the origin, and the box shape aims it straight up,
  // which leaves a single axis to check.
  ps->shapeBox = glm::vec3(0.0f);
  ps->startSpeedMin = ps->startSpeedMax = 2.0f;
  ps->Emit(1);
  EXPECT_EQ(ps->particles()[0].position, glm::vec3(0.0f)) << "local space starts at the origin";
  ps->Simulate(1.0f);
  // Drag shrinks the speed exponentially: 2 * e^-1, about 0.736, after one second at drag 1.
  EXPECT_NEAR(ps->particles()[0].velocity.y, 2.0f * std::exp(-1.0f), 1e-4f);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
  ConfettiBurst(*ps);
  auto run = [&] {
    Random::Seed(42);
    // Clears what the previous run left, so both runs start empty.
    ps->Stop(true);
    ps->Play();
    for (int i = 0; i < 30; ++i) ps->Simulate(1.0f / 60.0f);
    // Returned as a copy, so the second run cannot change the first result.
    return ps->particles();
  };
  auto a = run();
  auto b = run();
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].color, b[i].color);
    EXPECT_EQ(a[i].rotation, b[i].rotation);
  }
  Random::Seed(43);
  ps->Stop(true);
  ps->Play();
  ps->Simulate(1.0f / 60.0f);
  EXPECT_NE(ps->particles()[0].position, a[0].position) << "another seed, another burst";
}

TEST_F(ParticleTest, StartColoursArePickedFromTheList) {
  ps->startColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  ps->Emit(90);
  int counts[3] = {0, 0, 0};
  for (const Particle& p : ps->particles()) {
    for (int c = 0; c < 3; ++c)
      if (p.startColor == ps->startColors[size_t(c)]) ++counts[c];
  }
  // A sum of 90 shows that each particle has exactly one of the listed colours and no blend of
  // them.
  EXPECT_EQ(counts[0] + counts[1] + counts[2], 90);
  // An even split would be 30 each; the wide margin allows for chance.
  for (int c : counts) EXPECT_GT(c, 10) << "each colour is used";
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutUnlessCleared) {
  ps->rateOverTime = 100.0f;
  ps->loop = true;
  ps->Play();
  ps->Simulate(0.1f);
  int n = ps->particleCount();
  ASSERT_GT(n, 0);
  ps->Stop();
  // The oldest particles are now 0.2 s old at most, well within their 1 s life, so the count would
  // change only if emission went on.
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->particleCount(), n);
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, PlayOnAwakeBurstsAfreshEachTimeItIsShown) {
  GameObject* confetti = scene.CreateObject("confetti");
  // Hidden while it is set up, so the burst and the flag are in place when it is first shown.
  confetti->SetActive(false);
  auto* c = confetti->AddComponent<ParticleSystem>();
  c->playOnAwake = true;
  c->bursts = {{0.0f, 4}};
  c->startLifetimeMin = c->startLifetimeMax = 10.0f;
  confetti->SetActive(true);
  EXPECT_TRUE(c->isPlaying());
  c->Simulate(0.1f);
  EXPECT_EQ(c->particleCount(), 4);
  confetti->SetActive(false);
  confetti->SetActive(true);
  c->Simulate(0.1f);
  // The first four would live 10 s, so without the clearing there would be eight.
  EXPECT_EQ(c->particleCount(), 4) << "the old burst is cleared, a new one thrown";
}

TEST_F(ParticleTest, PresetsMakeLivingEffects) {
  using Preset = void (*)(ParticleSystem&, float);
  const std::pair<const char*, Preset> presets[] = {{"confetti", ConfettiBurst},
                                                    {"smoke", SmokePuff},
                                                    {"sparkle", Sparkle},
                                                    {"coin shine", CoinShine}};
  for (auto [name, preset] : presets) {
    // The presets share one system with no reset between them, so settings a preset leaves alone
    // carry over from the one before. The second value must be given because a function pointer
    // carries no default arguments.
    preset(*ps, 100.0f);
    ps->Play();
    for (int i = 0; i < 30; ++i) ps->Simulate(1.0f / 60.0f);
    EXPECT_GT(ps->particleCount(), 0) << name;
    EXPECT_LE(ps->particleCount(), ps->maxParticles) << name;
    // Ten more seconds for the particles to die out; looping effects are not asked to end.
    for (int i = 0; i < 600; ++i) ps->Simulate(1.0f / 60.0f);
    if (!ps->loop) {
      EXPECT_FALSE(ps->IsAlive()) << name << " ends by itself";
    }
  }
}

}  // namespace
}  // namespace kh
