// The shared timed effects at their edges: the back-out curve's overshoot, a sprite's fade, a
// move of no time, and a shake that fades out.
#include <gtest/gtest.h>

#include <cmath>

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

// Shares one object and one coroutine host among the tests. The ScalePulse is never played here,
// so changes in scale come only from the routine under test.
class TimedEffectsTest : public ::testing::Test {
 protected:
  TimedEffectsTest() : engine(std::make_unique<HeadlessBackend>()) {
    engine.Init(BackendConfig{}, nullptr);
    obj = engine.scene().CreateObject("Thing");
    runner = obj->AddComponent<ScalePulse>();  // any component runs a routine
    engine.RunFrame();
  }
  ~TimedEffectsTest() override { engine.scene().Clear(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
  }
  Engine engine;
  GameObject* obj = nullptr;
  Component* runner = nullptr;
};

TEST(EaseOutBackCurve, OvershootsFromAboutAThirdWithAPeakNearOnePointOne) {
  float peak = 0.0f;
  for (int i = 0; i <= 1000; ++i) {
    float t = float(i) / 1000.0f, v = CoroutineUtils::EaseOutBack(t);
    peak = std::max(peak, v);
    // The curve first crosses 1 near t = 0.37, so the samples from 0.36 to 0.38 are left
    // unchecked. The last ones are left out too: the curve comes back to 1 there, and rounding
    // could put a value on either side.
    if (t < 0.36f) {
      EXPECT_LE(v, 1.0f) << t;
    }
    if (t > 0.38f && t < 0.999f) {
      EXPECT_GT(v, 1.0f) << t;
    }
  }
  // The top lies near t = 0.58, where the overshoot is about a tenth.
  EXPECT_NEAR(peak, 1.1f, 0.01f);
}

TEST_F(TimedEffectsTest, ASpriteFadeKeepsItsColourAndEndsOnTheTarget) {
  auto* sprite = engine.scene().CreateObject("Sprite")->AddComponent<SpriteRenderer>();
  sprite->color = {0.2f, 0.4f, 0.6f, 1.0f};
  runner->StartCoroutine(CoroutineUtils::FadeSpriteAlpha(sprite, 0.0f, 0.5f));
  Frames(15);  // a quarter second: half way
  // Alpha falls by 1/30, about 0.033, in each frame, so the tolerance allows for the fade being
  // one frame ahead or behind.
  EXPECT_NEAR(sprite->color.a, 0.5f, 0.04f);
  EXPECT_EQ(glm::vec3(sprite->color), glm::vec3(0.2f, 0.4f, 0.6f));
  // 35 frames are 0.58 s, past the 0.5 s fade, so alpha has to be exactly 0.
  Frames(20);
  EXPECT_EQ(sprite->color.a, 0.0f);
}

TEST_F(TimedEffectsTest, EffectsOfNoTimeSetTheirEndAtOnce) {
  // A duration of 0 gives no fraction of time to interpolate by, so the end values must be set
  // directly, within the single frame run below.
  runner->StartCoroutine(CoroutineUtils::MoveToPosition(obj, {3, 0, 1}, 0.0f));
  runner->StartCoroutine(CoroutineUtils::ScaleOverTime(obj, glm::vec3(1.0f), glm::vec3(0.5f), 0.0f));
  Frames(1);
  EXPECT_EQ(obj->transform().position(), glm::vec3(3, 0, 1));
  EXPECT_EQ(obj->transform().localScale, glm::vec3(0.5f));
}

TEST_F(TimedEffectsTest, AFadingShakeShrinksTowardsWhereItStarted) {
  Random::Seed(3);
  GameObject* target = engine.scene().CreateObject("Shaken");
  ASSERT_TRUE(EffectsUtil::ShakeTransformPosition(runner, &target->transform(), 1.0f, {1, 1}, 20,
                                                  true, true));
  float early = 0.0f, late = 0.0f;
  for (int i = 0; i < 60; ++i) {
    engine.RunFrame();
    // The target starts at the origin, so the length of its position is the size of the shake.
    float d = glm::length(target->transform().localPosition);
    // Compares the largest offset of the first 15 frames with that of the last 10, since any
    // single frame of a shake can be close to zero.
    if (i < 15) early = std::max(early, d);
    if (i >= 50) late = std::max(late, d);
  }
  EXPECT_GT(early, 0.2f);
  EXPECT_LT(late, early * 0.5f);
  // A few frames beyond the full second, so that rounding in the summed frame times cannot leave
  // the shake unfinished.
  Frames(3);
  EXPECT_EQ(target->transform().localPosition, glm::vec3(0.0f));
}

}  // namespace
}  // namespace kh
