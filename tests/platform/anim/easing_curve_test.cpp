// The openables' easing curve: the default cubic with flat ends, the named eases and their
// overshoot, and keyframed curves.
#include "platform/anim/easing_curve.h"

#include <gtest/gtest.h>

namespace kh {
namespace {

TEST(EasingCurve, TheDefaultIsTheFlatEndedCubic) {
  const EasingCurve c;
  const EasingCurve keyed = EasingCurve::FromKeys({{0, 0, 0, 0}, {1, 1, 0, 0}});
  for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
    const float cubic = t * t * (3 - 2 * t);
    EXPECT_NEAR(c.Evaluate(t), cubic, 1e-6f) << t;
    EXPECT_NEAR(keyed.Evaluate(t), cubic, 1e-6f) << "two flat keys are the same curve, at " << t;
  }
}

TEST(EasingCurve, NamedEasesStartAtZeroEndAtOneAndTheBackOnesOvershoot) {
  struct Case {
    const char* name;
    float overshoot;
    bool passesOne;
  } cases[] = {{"linear", 0, false},   {"smooth", 0, false},    {"inCubic", 0, false},
               {"outCubic", 0, false}, {"inOutCubic", 0, false}, {"outBack", 1.70158f, true},
               {"outBack", 1.2f, true}, {"outBack", 0.0f, false}, {"inOutBack", 1.70158f, true}};
  for (const Case& c : cases) {
    EasingCurve e;
    ASSERT_TRUE(EasingCurve::FromName(c.name, c.overshoot, e)) << c.name;
    EXPECT_NEAR(e.Evaluate(0), 0.0f, 1e-5f) << c.name;
    EXPECT_NEAR(e.Evaluate(1), 1.0f, 1e-5f) << c.name;
    float peak = 0.0f;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, e.Evaluate(float(i) / 100.0f));
    EXPECT_EQ(peak > 1.001f, c.passesOne) << c.name << " overshoot " << c.overshoot;
  }
  EasingCurve unknown;
  EXPECT_FALSE(EasingCurve::FromName("bouncy", 1.0f, unknown));
  // Written out for o = 1.2: 1 + (o + 1)(t − 1)³ + o(t − 1)².
  EXPECT_NEAR(EasingCurve::Of(EasingCurve::Named::OutBack, 1.2f).Evaluate(0.5f),
              1 + 2.2f * -0.125f + 1.2f * 0.25f, 1e-6f);
}

TEST(EasingCurve, KeysAreJoinedSmoothlyAndHoldBeyondTheirEnds) {
  // Out past 1 at 0.7, back to 1 at the end: a drawer that bumps its stop.
  const EasingCurve c = EasingCurve::FromKeys({{1, 1, 0, 0}, {0, 0, 0, 2}, {0.7f, 1.1f, 0, 0}});
  EXPECT_FLOAT_EQ(c.Evaluate(0), 0.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.7f), 1.1f) << "keys are sorted by time";
  EXPECT_FLOAT_EQ(c.Evaluate(1), 1.0f);
  EXPECT_GT(c.Evaluate(0.85f), 1.0f);
  EXPECT_LT(c.Evaluate(0.85f), 1.1f);
  EXPECT_FLOAT_EQ(c.Evaluate(-1), 0.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 1.0f);
  EXPECT_FLOAT_EQ(EasingCurve::FromKeys({}).Evaluate(0.3f), 0.3f) << "no keys reads as linear";
}

}  // namespace
}  // namespace kh
