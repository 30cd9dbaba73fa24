// The reduced-motion setting as flights and confetti read it.
#include "game/effects/motion_preference.h"

#include <gtest/gtest.h>

#include "game/core/save_system.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/fx/particle_system.h"

namespace kh {
namespace {

TEST(MotionPreference, ShortensFlightsAndThinsConfettiOnlyWhenAsked) {
  struct Case {
    bool reduced;
    float flight, flightAfter;
    int confetti, confettiAfter;
  } cases[] = {{false, 0.5f, 0.5f, 90, 90},   {true, 0.5f, 0.175f, 90, 23},
               {true, 0.2f, 0.12f, 3, 1},     {true, 0.1f, 0.1f, 0, 0},
               {true, 2.0f, 0.7f, 1, 1},      {false, 0.0f, 0.0f, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reduced << " " << c.flight);
    SaveSystem::ReducedMotion = c.reduced ? 1 : 0;
    EXPECT_NEAR(MotionPreference::FlightTime(c.flight), c.flightAfter, 1e-5f);
    EXPECT_EQ(MotionPreference::ConfettiCount(c.confetti), c.confettiAfter);
  }
  SaveSystem::ReducedMotion = 0;
}

// Confetti shown with reduced motion comes as a quarter of its pieces, whenever the setting was
// switched: the burst is thinned as it is shown, not when it was made.
TEST(MotionPreference, ConfettiShownWithReducedMotionIsThinned) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced);
    Time::Reset();
    Random::Seed(1);
    Scene scene;
    GameObject* holder = scene.CreateObject("Confetti");
    auto* ps = scene.CreateObject("Burst", &holder->transform())->AddComponent<ParticleSystem>();
    ps->bursts = {{0.0f, 90}};
    ps->startLifetimeMin = ps->startLifetimeMax = 5.0f;
    holder->SetActive(false);
    SaveSystem::ReducedMotion = reduced ? 1 : 0;
    MotionPreference::ShowConfetti(holder);
    EXPECT_TRUE(holder->activeSelf());
    ps->Play();
    ps->Simulate(0.0f);
    EXPECT_EQ(ps->particleCount(), reduced ? 23 : 90);
  }
  SaveSystem::ReducedMotion = 0;
}

}  // namespace
}  // namespace kh
