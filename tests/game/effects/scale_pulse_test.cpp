// The breathing pulse and the timed effects, stepped frame by frame at 1/60 s.
#include <gtest/gtest.h>

#include "game/effects/coroutine_utils.h"
#include "game/effects/effects_util.h"
#include "game/effects/scale_pulse.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/engine.h"
#include "platform/render/mesh.h"

namespace kh {
namespace {

// Steps a whole engine on the headless backend, where one RunFrame is 1/60 s, so times turn into
// frame counts: 24 frames are 0.4 s. One frame runs up front, so a test begins with a scene that
// has already been stepped.
class EffectsTest : public ::testing::Test {
 protected:
  EffectsTest() : engine(std::make_unique<HeadlessBackend>()) {
    engine.Init(BackendConfig{}, nullptr);
    obj = engine.scene().CreateObject("Thing");
    engine.RunFrame();
  }
  // The scene is emptied while the engine member is still alive; members are destroyed only after
  // this body.
  ~EffectsTest() override { engine.scene().Clear(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
  }
  Engine engine;
  GameObject* obj = nullptr;
};

TEST(ScalePulseCurve, EaseInOutCubic) {
  struct Case {
    float t, v;
  };
  // Below the middle the curve is 4t³, so 0.25 gives 0.0625. Above it the same shape is mirrored,
  // so 0.75 gives 1 - 0.0625 = 0.9375. Inputs of -1 and 2 are held at the ends.
  Case cases[] = {{-1, 0}, {0, 0}, {0.25f, 0.0625f}, {0.5f, 0.5f}, {0.75f, 0.9375f}, {1, 1}, {2, 1}};
  for (const Case& c : cases) EXPECT_NEAR(ScalePulse::EaseInOutCubic(c.t), c.v, 1e-6) << c.t;
}

TEST_F(EffectsTest, APulseHoldsTheShadowsOfWhatItBreathesStill) {
  // While it breathes, its shadow (and its children's) is kept as drawn; stopped, it follows again.
  GameObject* child = engine.scene().CreateObject("Lid", &obj->transform());
  auto* own = obj->AddComponent<MeshRenderer>();
  auto* lid = child->AddComponent<MeshRenderer>();
  auto* pulse = obj->AddComponent<ScalePulse>();
  // Having a pulse attached is not enough to hold the shadow; it has to be playing.
  Frames(1);
  EXPECT_FALSE(own->steadyShadow);
  pulse->Play();
  Frames(5);
  EXPECT_TRUE(own->steadyShadow);
  EXPECT_TRUE(lid->steadyShadow);
  // No frame runs between Stop and the checks, so Stop itself must release the flags on the object
  // and on its child.
  pulse->Stop();
  EXPECT_FALSE(own->steadyShadow);
  EXPECT_FALSE(lid->steadyShadow);
}

TEST_F(EffectsTest, DefaultPulseBreathesToOnePointTwoEveryPointEightSeconds) {
  auto* pulse = obj->AddComponent<ScalePulse>();
  pulse->Play();
  Frames(24);  // 0.4 s: the peak
  EXPECT_NEAR(obj->transform().localScale.x, 1.2f, 1e-3);
  Frames(24);  // 0.8 s: back at rest
  EXPECT_NEAR(obj->transform().localScale.y, 1.0f, 1e-3);
  // 12 frames are 0.2 s, half of the 0.4 s rise, where the eased curve stands at 0.5. The scale is
  // then about 1 + 0.2 × 0.5 = 1.1, well clear of the bound.
  Frames(12);
  EXPECT_GT(obj->transform().localScale.z, 1.05f) << "and again";
}

TEST_F(EffectsTest, OnlyTheAffectedAxesPulse) {
  obj->transform().localScale = {2, 3, 4};
  auto* pulse = obj->AddComponent<ScalePulse>();
  pulse->Reset();
  // Leaves y as the only pulsing axis. Its peak is relative to its own base, 3 × 1.2 = 3.6, while
  // x and z must stay exactly as set.
  pulse->affectX = pulse->affectZ = false;
  pulse->Play();
  Frames(24);
  EXPECT_EQ(obj->transform().localScale.x, 2.0f);
  EXPECT_NEAR(obj->transform().localScale.y, 3.6f, 1e-3);
  EXPECT_EQ(obj->transform().localScale.z, 4.0f);
}

TEST_F(EffectsTest, PlayingTwiceRestartsAndDeactivatingRestoresTheBase) {
  auto* pulse = obj->AddComponent<ScalePulse>();
  pulse->Play();
  Frames(12);
  // The second Play starts the cycle over, so the peak comes 24 frames from here. Without a
  // restart, 36 frames in all would be 0.6 s, already half way down again.
  pulse->Play();
  Frames(24);
  EXPECT_NEAR(obj->transform().localScale.x, 1.2f, 1e-3) << "one pulse, restarted";
  // Six frames past the peak the scale is off its base, so the deactivation that follows has
  // something to restore.
  Frames(6);
  obj->SetActive(false);
  EXPECT_EQ(obj->transform().localScale, glm::vec3(1.0f));
  EXPECT_FALSE(pulse->isPlaying());
  // Both setters have a floor of 0.01, which keeps duration and multiplier above zero: 0 and -1
  // each end up as 0.01.
  pulse->SetDuration(0);
  EXPECT_FLOAT_EQ(pulse->duration, 0.01f);
  pulse->SetMultiplier(-1);
  EXPECT_FLOAT_EQ(pulse->scaleMultiplier, 0.01f);
}

TEST(EaseOutBack, EndsAtOneAfterOvershooting) {
  EXPECT_NEAR(CoroutineUtils::EaseOutBack(0), 0.0f, 1e-6);
  EXPECT_NEAR(CoroutineUtils::EaseOutBack(1), 1.0f, 1e-6);
  // With the usual back-out constant 1.70158 the value at 0.6 is about 1.099, whereas at 0.3 the
  // curve has not yet reached 1.
  EXPECT_GT(CoroutineUtils::EaseOutBack(0.6f), 1.05f);
  EXPECT_LT(CoroutineUtils::EaseOutBack(0.3f), 1.0f);
}

TEST_F(EffectsTest, ShakeWandersAndEndsWhereItStarted) {
  // A fixed seed makes the random offsets the same on every run.
  Random::Seed(7);
  auto* runner = obj->AddComponent<ScalePulse>();  // any component runs it
  GameObject* target = engine.scene().CreateObject("Shaken");
  target->transform().localPosition = {1, 2, 3};
  Coroutine c = EffectsUtil::ShakeTransformPosition(runner, &target->transform(), 0.5f, {0, 0}, 0,
                                                    true, false);
  ASSERT_TRUE(c);
  float furthest = 0.0f;
  // 20 frames are a third of a second, inside the 0.5 s shake. The largest offset is kept because
  // a single frame may happen to lie near the start.
  for (int i = 0; i < 20; ++i) {
    engine.RunFrame();
    glm::vec3 d = target->transform().localPosition - glm::vec3(1, 2, 3);
    furthest = std::max(furthest, std::abs(d.x) + std::abs(d.y));
    EXPECT_EQ(d.z, 0.0f);
    EXPECT_LE(std::abs(d.x), 0.2001f) << "a zero strength shakes by 0.2";
  }
  EXPECT_GT(furthest, 0.0f);
  // 50 frames in all are 0.83 s, past the end. The exact comparison below holds only if the start
  // position is written back and not merely approached.
  Frames(30);
  EXPECT_EQ(target->transform().localPosition, glm::vec3(1, 2, 3));
  // With no duration nothing is started, and the returned handle tests false.
  EXPECT_FALSE(EffectsUtil::ShakeTransformPosition(runner, &target->transform(), 0.0f, {1, 1}, 5, false, false));
}

TEST_F(EffectsTest, MoveAndScaleEndExactlyOnTheirTargets) {
  auto* runner = obj->AddComponent<ScalePulse>();
  // Both routines share one runner and object at the same time, one writing position and the other
  // scale. 30 frames are 0.5 s, past their 0.3 s, and exact equality needs the target itself
  // written at the end.
  runner->StartCoroutine(CoroutineUtils::MoveToPosition(obj, {4, 0, 2}, 0.3f));
  runner->StartCoroutine(CoroutineUtils::ScaleOverTime(obj, glm::vec3(0.0f), glm::vec3(2.0f), 0.3f));
  Frames(30);
  EXPECT_EQ(obj->transform().position(), glm::vec3(4, 0, 2));
  EXPECT_EQ(obj->transform().localScale, glm::vec3(2.0f));
}

}  // namespace
}  // namespace kh
