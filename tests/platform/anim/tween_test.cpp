// Tweens: delay, easing, completion, cancelling, unscaled time and targets that go away.
#include "platform/anim/tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/anim/tween_system.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/standard_systems.h"
#include "platform/ui/canvas.h"

namespace kh {
namespace {

// Starts tweens on objects in a local scene and moves them by hand, giving each tick a scaled and
// an unscaled time step. Running tweens live in one static list, so the fixture empties it before
// and after each test to keep one test's tweens out of the next. Results are read from the
// targets, the callbacks and the ids returned at the start. The last test leaves the ticking to a
// headless engine instead.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tween::CancelAll();
    Time::Reset();
    obj = scene.CreateObject("coin");
  }
  // Runs while the scene still exists, so no tween is left pointing at objects that the fixture is
  // about to destroy.
  void TearDown() override { Tween::CancelAll(); }
  Scene scene;
  GameObject* obj = nullptr;
};

TEST(EaseTest, EndsAndKnownPoints) {
  struct Case {
    Ease ease;
    float t, want;
  };
  // Worked values: out-quad at 0.5 is 1 − 0.5² = 0.75, in-out-quad at 0.25 is 2 · 0.25² = 0.125,
  // and in-out-cubic at 0.75 is 1 − 4 · 0.25³ = 0.9375.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},          {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InQuad, 0.5f, 0.25f},         {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::SmoothStep, 0.25f, 0.15625f}, {Ease::OutBack, 1.0f, 1.0f},
      {Ease::OutBack, 0.0f, 0.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ApplyEase(c.ease, c.t), c.want, 1e-5f) << int(c.ease) << " at " << c.t;
  EXPECT_GT(ApplyEase(Ease::OutBack, 0.7f), 1.0f) << "out-back overshoots before settling";
  EXPECT_EQ(ApplyEase(Ease::OutQuad, 2.0f), 1.0f) << "time is clamped";
}

TEST_F(TweenTest, ScaleWaitsForItsDelayThenEasesOutQuad) {
  obj->transform().localScale = glm::vec3(1.0f);
  bool done = false;
  Tween::Options o;
  o.delay = 0.5f;
  o.onComplete = [&] { done = true; };
  // No ease is set in the options, so this also pins down out-quad as the default.
  Tween::Id id = Tween::Scale(&obj->transform(), glm::vec3(3.0f), 1.0f, o);
  Tween::Tick(0.4f, 0.4f);
  EXPECT_EQ(obj->transform().localScale, glm::vec3(1.0f)) << "still in its delay";
  Tween::Tick(0.6f, 0.6f);  // 0.5 s into the motion: out-quad gives 0.75
  // Time left over once the delay ends goes into the motion: 0.4 + 0.6 − 0.5 = 0.5 s, and 1 + 2 ·
  // 0.75 = 2.5.
  EXPECT_NEAR(obj->transform().localScale.x, 2.5f, 1e-5f);
  EXPECT_TRUE(Tween::IsTweening(id));
  EXPECT_FALSE(done);
  Tween::Tick(0.5f, 0.5f);
  EXPECT_EQ(obj->transform().localScale, glm::vec3(3.0f));
  EXPECT_TRUE(done);
  EXPECT_FALSE(Tween::IsTweening(id));
  EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  auto* group = obj->AddComponent<CanvasGroup>();
  group->alpha = 1.0f;
  Tween::Options o;
  o.delay = 0.5f;
  o.ease = Ease::Linear;
  // The target equals the alpha at this moment. A start value read here would make the fade run
  // from 1 to 1 and show nothing; read after the delay it is 0, so 0.2 s of 0.4 s gives 0.5.
  Tween::Fade(group, 1.0f, 0.4f, o);
  group->alpha = 0.0f;  // set "at once" after the tween was started, as the home page does
  Tween::Tick(0.5f, 0.5f);
  Tween::Tick(0.2f, 0.2f);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-5f);
}

TEST_F(TweenTest, IntegerCountsUpAndEndsOnItsTarget) {
  std::vector<int> seen;
  Tween::Options o;
  o.delay = 0.05f;
  Tween::Value(
      100, 130, 0.35f, [&](int v) { seen.push_back(v); }, o);
  // Thirty ticks make 0.5 s, enough to cover the 0.05 s delay and the 0.35 s count with some to
  // spare.
  for (int i = 0; i < 30; ++i) Tween::Tick(1.0f / 60.0f, 1.0f / 60.0f);
  ASSERT_FALSE(seen.empty());
  EXPECT_GE(seen.front(), 100);
  EXPECT_EQ(seen.back(), 130);
  // Equal neighbours are allowed, since the easing slows near the end and whole numbers can
  // repeat.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(TweenTest, CancelStopsWithoutCompleting) {
  bool done = false;
  Tween::Options o;
  o.onComplete = [&] { done = true; };
  Tween::Id id = Tween::Scale(&obj->transform(), glm::vec3(2.0f), 1.0f, o);
  Tween::Tick(0.5f, 0.5f);
  glm::vec3 mid = obj->transform().localScale;
  // The target stays where the motion had brought it, 1.75 at the half of an out-quad from 1 to 2;
  // cancelling neither jumps to the end nor calls back.
  Tween::Cancel(id);
  EXPECT_FALSE(Tween::IsTweening(id));
  Tween::Tick(1.0f, 1.0f);
  EXPECT_EQ(obj->transform().localScale, mid);
  EXPECT_FALSE(done);
}

TEST_F(TweenTest, UnscaledTweenIgnoresTimeScale) {
  Tween::Options o;
  o.unscaled = true;
  o.ease = Ease::Linear;
  Tween::Scale(&obj->transform(), glm::vec3(2.0f), 1.0f, o);
  Tween::Options scaled;
  scaled.ease = Ease::Linear;
  GameObject* other = scene.CreateObject("other");
  Tween::Scale(&other->transform(), glm::vec3(2.0f), 1.0f, scaled);
  Tween::Tick(0.0f, 0.5f);  // time scale 0
  EXPECT_NEAR(obj->transform().localScale.x, 1.5f, 1e-5f);
  EXPECT_EQ(other->transform().localScale.x, 1.0f);
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
  auto* group = obj->AddComponent<CanvasGroup>();
  bool done = false;
  Tween::Options o;
  o.onComplete = [&] { done = true; };
  Tween::Id fade = Tween::Fade(group, 0.0f, 1.0f, o);
  GameObject* other = scene.CreateObject("other");
  Tween::Id scale = Tween::Scale(&other->transform(), glm::vec3(2.0f), 1.0f, o);
  Tween::Tick(0.1f, 0.1f);
  // The tweens still refer to these targets. The next tick is longer than their whole duration, so
  // they would write their end values and complete if the loss went unnoticed.
  scene.DestroyImmediate(obj);
  scene.DestroyImmediate(other);
  Tween::Tick(2.0f, 2.0f);
  EXPECT_FALSE(Tween::IsTweening(fade));
  EXPECT_FALSE(Tween::IsTweening(scale));
  EXPECT_FALSE(done);
  EXPECT_EQ(Tween::Count(), 0);
  // Zero is the id that stands for no tween.
  EXPECT_EQ(Tween::Scale(nullptr, glm::vec3(1.0f), 1.0f), 0u) << "no target, no tween";
}

TEST_F(TweenTest, ValueTweenEndsWithItsOwnerOrItsScene) {
  int calls = 0;
  GameObject* label = scene.CreateObject("label");
  Tween::Options o;
  o.owner = label;
  Tween::Id owned = Tween::Value(
      0, 10, 1.0f, [&](int) { ++calls; }, o);
  // Has to come before the next tween starts: that one has no owner, and its life is tied to the
  // scene instead.
  Scene::SetActive(&scene);
  Tween::Id loose = Tween::Value(0, 10, 1.0f, [&](int) { ++calls; });
  Tween::Tick(0.1f, 0.1f);
  EXPECT_EQ(calls, 2);
  scene.DestroyImmediate(label);
  // An empty builder gives the load below something to run, so the scene is replaced without new
  // objects.
  scene.SetBuilder(0, [](Scene&) {});
  scene.LoadNow(0);
  Tween::Tick(0.1f, 0.1f);
  EXPECT_EQ(calls, 2) << "neither callback runs after its owner or scene is gone";
  EXPECT_FALSE(Tween::IsTweening(owned));
  EXPECT_FALSE(Tween::IsTweening(loose));
}

TEST_F(TweenTest, CallbacksMayStartAndCancelTweens) {
  Tween::Id second = 0, victim = 0;
  GameObject* other = scene.CreateObject("other");
  victim = Tween::Scale(&other->transform(), glm::vec3(5.0f), 10.0f);
  Tween::Options o;
  // Runs in the middle of a tick, so the list of tweens changes while it is being worked through,
  // both by a removal and by an addition.
  o.onComplete = [&] {
    Tween::Cancel(victim);
    second = Tween::Scale(&obj->transform(), glm::vec3(1.0f), 0.5f);
  };
  Tween::Scale(&obj->transform(), glm::vec3(2.0f), 0.1f, o);
  // The first tween needs only 0.1 s of this tick. The remainder is not handed on to the tween
  // started in its callback, which is why the scale still reads 2.
  Tween::Tick(0.2f, 0.2f);
  EXPECT_FALSE(Tween::IsTweening(victim));
  EXPECT_TRUE(Tween::IsTweening(second));
  EXPECT_EQ(obj->transform().localScale, glm::vec3(2.0f))
      << "the new tween starts on the next tick";
  Tween::Tick(0.5f, 0.5f);
  EXPECT_EQ(obj->transform().localScale, glm::vec3(1.0f));
}

TEST(TweenSystemTest, EngineTicksTweensEachFrame) {
  // This test has no fixture, so it clears the shared list itself.
  Tween::CancelAll();
  Engine engine(std::make_unique<HeadlessBackend>());
  InstallStandardSystems(engine);
  ASSERT_NE(engine.GetSystem<TweenSystem>(), nullptr);
  std::string error;
  ASSERT_TRUE(engine.Init({}, &error)) << error;
  GameObject* obj = engine.scene().CreateObject("pulse");
  Tween::Options o;
  o.ease = Ease::Linear;
  Tween::Id id = Tween::Scale(&obj->transform(), glm::vec3(2.0f), 0.5f, o);
  engine.RunFrame();  // the first frame has no time
  // Fifteen frames of 1/60 s make 0.25 s, half of the tween, so the linear scale reads 1.5; the
  // second fifteen finish it.
  for (int i = 0; i < 15; ++i) engine.RunFrame();
  EXPECT_NEAR(obj->transform().localScale.x, 1.5f, 1e-4f);
  for (int i = 0; i < 15; ++i) engine.RunFrame();
  EXPECT_FALSE(Tween::IsTweening(id));
  EXPECT_EQ(obj->transform().localScale, glm::vec3(2.0f));
}

}  // namespace
}  // namespace kh
