// Animator state machine: transitions on triggers, booleans and clip ends, the pose written for
// each property, curve shapes and clip events.
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/animation_builders.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kh {
namespace {

// Curve literals built here go into clips, clips into a controller, and the controller onto one
// Animator whose writes are read back from the object's components. Most tests move the clock
// through the fixture's frame helper, though playing a state by name poses the object with no
// frame at all, and the clip event test ticks the animator directly. A trigger is acted on in the
// next frame, which shows the new state's first pose, so tests often spend one frame on the
// transition before they measure motion. The clock is global state shared with other tests, which
// is why the fixture resets it.
AnimationCurve Curve(std::string property, std::vector<AnimationCurve::Key> keys,
                     std::string path = "") {
  AnimationCurve c;
  c.property = std::move(property);
  c.path = std::move(path);
  c.keys = std::move(keys);
  return c;
}

// Single-number properties read their key from the first component, whatever channel they drive:
// "anchoredPosition.y" and "color.w" below also carry their value in x.
glm::vec4 X(float x) { return {x, 0, 0, 0}; }

// The curve runs from 2 at t = 0 to 6 at t = 1, so each wanted value inside it is 2 + 4f, with f
// the eased fraction. The smooth form at 0.25 gives f = 0.25² · (3 − 0.5) = 0.15625, hence 2.625,
// where the linear form gives 3.
TEST(AnimationCurveTest, EvaluatesBetweenAndBeyondKeys) {
  struct Case {
    const char* what;
    // Leaving both flags false selects the smooth form.
    bool stepped, linear;
    float t;
    float want;
  };
  const Case cases[] = {
      {"before the first key", false, false, -1.0f, 2.0f},
      {"after the last key", false, false, 5.0f, 6.0f},
      {"smooth midpoint", false, false, 0.5f, 4.0f},
      {"smooth quarter is a smooth step", false, false, 0.25f, 2.0f + 4.0f * 0.15625f},
      {"linear quarter", false, true, 0.25f, 3.0f},
      {"stepped holds the earlier key", true, false, 0.99f, 2.0f},
      {"stepped reaches the later key", true, false, 1.0f, 6.0f},
  };
  for (const Case& c : cases) {
    AnimationCurve curve = Curve("position.x", {{0.0f, X(2)}, {1.0f, X(6)}});
    curve.stepped = c.stepped;
    curve.linear = c.linear;
    EXPECT_NEAR(curve.Evaluate(c.t).x, c.want, 1e-5f) << c.what;
  }
}

TEST(AnimationCurveTest, SmoothCurveNeverOvershootsItsKeys) {
  // A fade in that holds: a plain cubic spline would bulge past 1 between the last two keys.
  AnimationCurve curve =
      Curve("alpha", {{0.0f, X(0)}, {0.2f, X(1)}, {1.0f, X(1)}, {1.2f, X(0.5f)}});
  // Starts below the lowest key, so the first sample, 0, passes the rising check.
  float previous = -1.0f;
  for (int i = 0; i <= 120; ++i) {
    float t = float(i) / 100.0f;
    float v = curve.Evaluate(t).x;
    EXPECT_LE(v, 1.0f + 1e-6f) << "t=" << t;
    EXPECT_GE(v, 0.0f) << "t=" << t;
    // The rise is checked only up to the second key, because past the third key the curve falls
    // from 1 to 0.5 and a check over the whole range would fail.
    if (t <= 0.2f) {
      EXPECT_GE(v, previous) << "rises monotonically to its key, t=" << t;
    }
    previous = v;
  }
  // Between two equal keys the curve has to be flat, not merely within bounds.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.6f).x, 1.0f);
}

// The scene owns the object and its animator; the two pointers are plain views into it and stay
// valid for the length of a test.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Time::maximumDeltaTime = 10.0f;  // the steps below are exact, not clamped frame times
    obj = scene.CreateObject("panel");
    anim = obj->AddComponent<Animator>();
  }
  // The cap is a static that outlives the fixture, so the raised value would otherwise let long
  // steps through in later tests of the same binary.
  void TearDown() override { Time::maximumDeltaTime = 1.0f / 3.0f; }
  // Time goes first, so that the scene's update sees the step given here and not the previous
  // frame's.
  void Frame(float dt = 0.1f) {
    Time::Advance(dt);
    scene.Step();
  }
  // Idle (pose x=0), Move (x 0 -> 10 over 1 s, ends in Rest), Rest (pose x=20), Spin (looping).
  void UseBasicController() {
    // The state added first is the one the animator starts in. "Back" and the true side of
    // "Spinning" name no source state and so can be taken from elsewhere, while "Go" works only
    // from Idle and the false side of "Spinning" only from Spin. Without that last source, a
    // boolean that is merely unset would pull Move back to Idle. Move is linear, so a quarter of a
    // second reads 2.5, not the 1.5625 of a smooth step.
    anim->controller =
        ControllerBuilder()
            .State("Idle", PoseClip("Idle", {Curve("position.x", {{0, X(0)}})}))
            .State("Move",
                   ClipBuilder("Move", 1.0f)
                       .Curve("position.x", {{0, X(0)}, {1, X(10)}}, "", false, true)
                       .Build(),
                   "Rest")
            .State("Rest", PoseClip("Rest", {Curve("position.x", {{0, X(20)}})}))
            .State("Spin", ClipBuilder("Spin", 1.0f)
                               .Loop()
                               .Curve("position.x", {{0, X(0)}, {1, X(1)}}, "", false, true)
                               .Build())
            .OnTrigger("Go", "Move", "Idle")
            .OnTrigger("Back", "Idle")
            .OnBool("Spinning", true, "Spin")
            .OnBool("Spinning", false, "Idle", "Spin")
            .Build();
  }
  float x() const { return obj->transform().localPosition.x; }

  Scene scene;
  GameObject* obj = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndTriggerMovesIt) {
  UseBasicController();
  Frame();
  EXPECT_EQ(anim->currentState(), "Idle");
  anim->SetTrigger("Go");
  Frame();
  EXPECT_EQ(anim->currentState(), "Move");
  EXPECT_FLOAT_EQ(x(), 0.0f) << "a state entered this frame shows its first pose";
  EXPECT_FALSE(anim->IsTriggerSet("Go")) << "the transition used the trigger up";
  // The entering frame's 0.1 s is not charged to the clip: had it been, x would read 3.5 here.
  Frame(0.25f);
  EXPECT_NEAR(x(), 2.5f, 1e-4f);
  EXPECT_NEAR(anim->normalizedTime(), 0.25f, 1e-5f);
}

TEST_F(AnimatorTest, TriggerWithoutATransitionFromHereStaysSet) {
  UseBasicController();
  Frame();
  anim->SetTrigger("Go");
  Frame();
  anim->SetTrigger("Go");  // "Go" only leads out of Idle
  Frame();
  EXPECT_EQ(anim->currentState(), "Move");
  EXPECT_TRUE(anim->IsTriggerSet("Go"));
  // Both triggers are now set, but one frame takes one transition. "Back" leads to Idle in the
  // first frame, and "Go" is used only in the second, from Idle.
  anim->SetTrigger("Back");
  Frame();
  EXPECT_EQ(anim->currentState(), "Idle");
  Frame();
  EXPECT_EQ(anim->currentState(), "Move") << "the kept trigger fires once it can";
  anim->ResetTrigger("Go");
  EXPECT_FALSE(anim->IsTriggerSet("Go"));
}

TEST_F(AnimatorTest, NonLoopingClipEndsInItsExitState) {
  UseBasicController();
  Frame();
  anim->SetTrigger("Go");
  Frame();
  Frame(0.6f);
  EXPECT_EQ(anim->currentState(), "Move");
  // Brings the clip to 1.2 s, past its 1 s length. The exit state is entered and posed within the
  // same frame, so x reads 20 and the end value 10 is not left showing.
  Frame(0.6f);
  EXPECT_EQ(anim->currentState(), "Rest");
  EXPECT_FLOAT_EQ(x(), 20.0f);
}

TEST_F(AnimatorTest, ClipWithoutExitHoldsItsLastPose) {
  anim->controller = ControllerBuilder().State("Pop", PopClip("Pop", 0.5f, 1.2f)).Build();
  // A zero-length frame lets the default state write its opening pose without using up clip time.
  Frame(0.0f);
  EXPECT_FLOAT_EQ(obj->transform().localScale.x, 0.0f);
  Frame(0.3f);
  EXPECT_NEAR(obj->transform().localScale.x, 1.2f, 1e-4f) << "peak at 60 % of the time";
  // The time is now 1.3 s in a 0.5 s clip. With no exit state to go to, the normalized time stops
  // at 1 rather than running on to 2.6, and the last key stays applied.
  Frame(1.0f);
  EXPECT_EQ(anim->currentState(), "Pop");
  EXPECT_FLOAT_EQ(obj->transform().localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, BooleanEntersAndLeavesALoop) {
  UseBasicController();
  Frame();
  anim->SetBool("Spinning", true);
  EXPECT_TRUE(anim->GetBool("Spinning"));
  Frame();
  EXPECT_EQ(anim->currentState(), "Spin");
  // The pose uses only the fraction of the pass, 0.25, while the normalized time keeps counting
  // whole passes and reads 1.25.
  Frame(1.25f);
  EXPECT_NEAR(x(), 0.25f, 1e-4f) << "a looping clip wraps";
  EXPECT_NEAR(anim->normalizedTime(), 1.25f, 1e-5f);
  // The boolean is still true and its transition has no source state, so it matches again in this
  // frame; taking it would restart the loop each time.
  Frame();
  EXPECT_EQ(anim->currentState(), "Spin") << "the boolean does not re-enter the state it leads to";
  anim->SetBool("Spinning", false);
  Frame();
  EXPECT_EQ(anim->currentState(), "Idle");
}

TEST_F(AnimatorTest, PlayEntersAStateAtOnceAtAPoint) {
  UseBasicController();
  // The second argument is a fraction of the clip, and the pose is written inside the call: half
  // of 0 to 10 gives 5 before any frame has run.
  anim->Play("Move", 0.5f);
  EXPECT_EQ(anim->currentState(), "Move");
  EXPECT_NEAR(x(), 5.0f, 1e-4f);
  std::vector<std::string> warnings;
  // The sink writes into a local vector, so the earlier sink must be put back before the test
  // returns, or later log lines would reach a dead object.
  auto old = Log::SetSink([&](LogLevel l, const std::string& t) {
    if (l == LogLevel::Warning) warnings.push_back(t);
  });
  anim->Play("Nowhere");
  Log::SetSink(old);
  EXPECT_EQ(anim->currentState(), "Move");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Nowhere"), std::string::npos);
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTimeIsStopped) {
  UseBasicController();
  anim->Play("Move");
  // The scaled step is now zero, so the next frame leaves the clip at its start until the animator
  // is switched to unscaled time.
  Time::timeScale = 0.0f;
  Frame(0.5f);
  EXPECT_FLOAT_EQ(x(), 0.0f);
  anim->useUnscaledTime = true;
  Frame(0.5f);
  EXPECT_NEAR(x(), 5.0f, 1e-4f);
  anim->speed = 0.5f;
  // 0.2 s at half speed adds 0.1 s to the 0.5 s already played, which gives x = 6.
  Frame(0.2f);
  EXPECT_NEAR(x(), 6.0f, 1e-4f) << "the animator's speed scales its clips";
}

TEST_F(AnimatorTest, EnablingAgainRestartsFromTheDefaultState) {
  UseBasicController();
  anim->Play("Rest");
  EXPECT_FLOAT_EQ(x(), 20.0f);
  anim->SetEnabled(false);
  anim->SetTrigger("Go");  // set while off: kept for when it comes back
  // Enabling enters the default state and poses it at once, dropping the earlier Rest. The waiting
  // trigger is not looked at until the next frame.
  anim->SetEnabled(true);
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_FLOAT_EQ(x(), 0.0f);
  Frame();
  EXPECT_EQ(anim->currentState(), "Move");

  obj->SetActive(false);
  anim->Play("Rest");  // asked for while hidden: kept
  // A state asked for while the object was hidden takes precedence over the restart in the default
  // state.
  obj->SetActive(true);
  EXPECT_EQ(anim->currentState(), "Rest");
  EXPECT_FLOAT_EQ(x(), 20.0f);
}

TEST_F(AnimatorTest, TriggerSetBeforeHidingIsDropped) {
  UseBasicController();
  Frame();
  anim->SetTrigger("Go");
  // Hiding is what clears pending triggers. One set before it is lost, whereas one set while the
  // animator is off survives, as the previous test shows.
  obj->SetActive(false);
  obj->SetActive(true);
  Frame();
  EXPECT_EQ(anim->currentState(), "Idle");
}

TEST_F(AnimatorTest, WritesEachPropertyOnItsTarget) {
  GameObject* child = scene.CreateObject("child", &obj->transform());
  GameObject* grandchild = scene.CreateObject("icon", &child->transform());
  auto* rect = child->AddComponent<RectTransform>();
  auto* image = grandchild->AddComponent<Image>();
  auto* group = obj->AddComponent<CanvasGroup>();
  // Three different colour channels make it visible if an alpha-only write disturbs the others.
  image->color = {0.2f, 0.3f, 0.4f, 1.0f};
  auto* sprite = scene.CreateObject("sprite", &obj->transform())->AddComponent<SpriteRenderer>();

  struct Case {
    std::string property;
    std::string path;
    glm::vec4 value;
    std::function<bool()> check;
  };
  // The cases share their objects and run in order, so later ones lean on earlier results: the
  // y-only case expects the x of 30 written just before it, "color.w" expects the red from
  // "color", and the missing path expects the position from the first case. A path may spell out
  // the hierarchy, as "child/icon", or name a deeper descendant alone, as "icon". "alpha" lands on
  // whichever of CanvasGroup, Image or SpriteRenderer the target carries.
  const std::vector<Case> cases = {
      {"position",
       "",
       {1, 2, 3, 0},
       [&] { return obj->transform().localPosition == glm::vec3(1, 2, 3); }},
      {"scale",
       "child",
       {2, 2, 1, 0},
       [&] { return child->transform().localScale == glm::vec3(2, 2, 1); }},
      {"rotation",
       "",
       {0, 0, 90, 0},
       [&] { return std::fabs(obj->transform().localEulerAngles().z - 90.0f) < 1e-3f; }},
      {"anchoredPosition",
       "child",
       {30, -40, 0, 0},
       [&] { return rect->anchoredPosition() == glm::vec2(30, -40); }},
      {"anchoredPosition.y",
       "child",
       {7, 0, 0, 0},
       [&] { return rect->anchoredPosition() == glm::vec2(30, 7); }},
      {"alpha", "", {0.25f, 0, 0, 0}, [&] { return group->alpha == 0.25f; }},
      {"alpha",
       "child/icon",
       {0.5f, 0, 0, 0},
       [&] { return image->color == glm::vec4(0.2f, 0.3f, 0.4f, 0.5f); }},
      {"color", "icon", {1, 0, 0, 1}, [&] { return image->color == glm::vec4(1, 0, 0, 1); }},
      {"color.w",
       "icon",
       {0.1f, 0, 0, 0},
       [&] { return image->color == glm::vec4(1, 0, 0, 0.1f); }},
      {"alpha", "sprite", {0.3f, 0, 0, 0}, [&] { return sprite->color.a == 0.3f; }},
      {"color", "sprite", {0, 1, 0, 1}, [&] { return sprite->color == glm::vec4(0, 1, 0, 1); }},
      {"active", "icon", {0, 0, 0, 0}, [&] { return !grandchild->activeSelf(); }},
      {"active", "icon", {1, 0, 0, 0}, [&] { return grandchild->activeSelf(); }},
      {"position",
       "missing/part",
       {9, 9, 9, 0},
       [&] { return obj->transform().localPosition == glm::vec3(1, 2, 3); }},
  };
  for (const Case& c : cases) {
    anim->controller =
        ControllerBuilder()
            .State("Pose", PoseClip("Pose", {Curve(c.property, {{0, c.value}}, c.path)}))
            .Build();
    // Play writes the pose immediately, so the check can follow without a frame.
    anim->Play("Pose");
    EXPECT_TRUE(c.check()) << c.property << " on '" << c.path << "'";
  }
}

TEST_F(AnimatorTest, SlideControllerSlidesInAndOutOnItsTriggers) {
  auto* rect = obj->AddComponent<RectTransform>();
  anim->controller = SlideInOutController({0, -100}, {0, 0}, 0.5f, "SlideUp", "SlideDown");
  Frame(0.0f);
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0, -100));
  anim->SetTrigger("SlideUp");
  // Spends a frame of no length on the transition, so the next 0.25 s counts in full: half of the
  // 0.5 s slide, and −50 of the −100 to 0 path.
  Frame(0.0f);
  Frame(0.25f);
  EXPECT_NEAR(rect->anchoredPosition().y, -50.0f, 1e-3f) << "halfway along the smooth step";
  // The slide has now had 0.55 s, which carries it over its end and into the resting state.
  Frame(0.3f);
  EXPECT_EQ(anim->currentState(), "Shown");
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0, 0));
  anim->SetTrigger("SlideDown");
  Frame();
  Frame(1.0f);
  EXPECT_EQ(anim->currentState(), "Hidden");
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0, -100));
}

TEST_F(AnimatorTest, TriggerControllerHasAStatePerTrigger) {
  auto shown = FadeClip("Open", 0, 1, 0.2f);
  auto hidden = FadeClip("Close", 1, 0, 0.2f);
  auto* group = obj->AddComponent<CanvasGroup>();
  // Each trigger shares its name with the state it leads to. The null clip under "Default" adds no
  // new pose: that trigger returns to the state made from the first argument.
  anim->controller = TriggerController(PoseClip("Default", {Curve("alpha", {{0, X(0.5f)}})}),
                                       {{"Open", shown}, {"Close", hidden}, {"Default", nullptr}});
  Frame(0.0f);
  EXPECT_EQ(anim->currentState(), "Default");
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  anim->SetTrigger("Open");
  Frame();
  // Longer than the 0.2 s fade, and the state is still Open with full alpha, so the fade holds its
  // end until another trigger arrives.
  Frame(0.5f);
  EXPECT_EQ(anim->currentState(), "Open");
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  anim->SetTrigger("Default");
  Frame();
  EXPECT_EQ(anim->currentState(), "Default");
}

TEST_F(AnimatorTest, ClipEventsFireOncePerPass) {
  int halfway = 0, atEnd = 0;
  GameObject* seen = nullptr;
  // The events capture the test's locals by reference, so these clips may play only while this
  // function is running.
  auto clip = ClipBuilder("Break", 1.0f)
                  .Event(0.5f, [&](GameObject& o) { ++halfway, seen = &o; })
                  .Event(1.0f, [&](GameObject&) { ++atEnd; })
                  .Build();
  auto looping =
      ClipBuilder("Loop", 1.0f).Loop().Event(0.0f, [&](GameObject&) { ++halfway; }).Build();
  anim->controller = ControllerBuilder().State("Break", clip).State("Loop", looping).Build();
  anim->Play("Break");
  // Two seconds of ticks on a one-second clip: the event placed exactly at the end must fire, and
  // must not fire again while the clip holds its last pose.
  for (int i = 0; i < 20; ++i) anim->Tick(0.1f);
  EXPECT_EQ(halfway, 1);
  EXPECT_EQ(atEnd, 1);
  EXPECT_EQ(seen, obj) << "the call is told which object is animating";
  // Both clips add to this counter, so it is cleared before the second one plays.
  halfway = 0;
  anim->Play("Loop");
  for (int i = 0; i < 25; ++i) anim->Tick(0.1f);  // 2.5 loops: passes 0, 1 and 2
  EXPECT_EQ(halfway, 3);
}

TEST_F(AnimatorTest, ActiveCurveCanHideTheAnimatorsOwnObject) {
  auto clip = ClipBuilder("Vanish", 0.5f).ActiveAt(0.0f, true).ActiveAt(0.4f, false).Build();
  anim->controller = ControllerBuilder().State("Vanish", clip).Build();
  Frame();
  EXPECT_TRUE(obj->activeSelf());
  // The two frames add up to 0.45 s, past the switch at 0.4 s but short of the clip's 0.5 s end,
  // so it is the curve that hides the object and not the clip finishing.
  Frame(0.35f);
  EXPECT_FALSE(obj->activeSelf());
  // An animator that has hidden its own object cannot bring it back through its curve; something
  // else has to activate the object again.
  Frame();  // no update runs on a hidden object; nothing breaks
  EXPECT_FALSE(obj->activeSelf());
}

}  // namespace
}  // namespace kh
