// Timed routines: waits, child routines, stopping, and the owner's deactivation.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace kh {
namespace {

// Runs coroutines on a bare component and checks on which frame each one resumes, or that it never
// does. StartCoroutine runs a routine up to its first wait at once; after that it moves on only
// when Frames advances the clock and steps the scene. The routines report through references to
// the test's locals, which therefore have to outlive them. Time is static and is reset before each
// test.
struct Host : Component {};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  // The clock moves before the scene steps, so routines resumed in a step already see the new time
  // and frame number.
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) {
      Time::Advance(dt);
      scene.Step();
    }
  }
  Scene scene;
  // Built from scene by its initializer, so it has to be declared after it.
  Host* host = scene.CreateObject("host")->AddComponent<Host>();
};

// Records the frame number at the start, after the timed wait and after one more frame, so the
// test can compare the gaps.
Routine Count(std::vector<long>& marks, float seconds) {
  marks.push_back(Time::frameCount);
  co_await WaitForSeconds{seconds};
  marks.push_back(Time::frameCount);
  co_await NextFrame{};
  marks.push_back(Time::frameCount);
}

TEST_F(RoutineTest, WaitForSecondsEndsOnTheExactFrame) {
  std::vector<long> marks;
  Frames(1);
  host->StartCoroutine(Count(marks, 1.0f));
  // 60 frames for the one-second wait and one more for NextFrame.
  Frames(61);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[1] - marks[0], 60) << "1 s at 60 frames a second";
  EXPECT_EQ(marks[2] - marks[1], 1);
}

TEST_F(RoutineTest, ScaledWaitStopsWithTimeScaleButRealtimeDoesNot) {
  bool scaled = false, real = false;
  // The flag is a parameter and not a capture: parameters are kept in the coroutine's own frame,
  // while captures would stay in the lambda object.
  auto a = [](bool& f) -> Routine { co_await WaitForSeconds{0.5f}; f = true; };
  auto b = [](bool& f) -> Routine { co_await WaitForSecondsRealtime{0.5f}; f = true; };
  host->StartCoroutine(a(scaled));
  host->StartCoroutine(b(real));
  Time::timeScale = 0.0f;
  // 40 frames are about 0.67 s of real time, past the 0.5 s wait, while scaled time stands still.
  Frames(40);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
}

Routine Child(int& steps) {
  ++steps;
  co_await WaitForSeconds{0.1f};
  ++steps;
}
Routine Parent(int& steps, bool& done) {
  co_await Child(steps);
  EXPECT_EQ(steps, 2);
  done = true;
}

TEST_F(RoutineTest, AwaitingAChildResumesWhenItFinishes) {
  int steps = 0;
  bool done = false;
  host->StartCoroutine(Parent(steps, done));
  // The child's first part has already run inside StartCoroutine, before any frame.
  EXPECT_EQ(steps, 1);
  Frames(10);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StopEndsTheRoutineAndItsChild) {
  int steps = 0;
  bool done = false;
  Coroutine c = host->StartCoroutine(Parent(steps, done));
  host->StopCoroutine(c);
  // About 0.33 s, well beyond the child's 0.1 s wait, so steps staying at 1 shows that the child
  // was stopped along with its parent.
  Frames(20);
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(done);
  EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndInactiveObjectsRefuseNewOnes) {
  int steps = 0;
  bool done = false;
  host->StartCoroutine(Parent(steps, done));
  host->gameObject()->SetActive(false);
  Frames(20);
  EXPECT_FALSE(done);
  Coroutine refused = host->StartCoroutine(Child(steps));
  EXPECT_FALSE(refused);
}

TEST_F(RoutineTest, StoppingItselfFinishesTheRunningStep) {
  int after = 0;
  Coroutine self;
  // me is a reference because the handle is assigned only once StartCoroutine returns. The
  // NextFrame first makes sure that has happened before StopCoroutine reads it.
  auto r = [](Host* h, Coroutine& me, int& after) -> Routine {
    co_await NextFrame{};
    h->StopCoroutine(me);
    ++after;  // the step that is running completes
    co_await NextFrame{};
    ++after;
  };
  self = host->StartCoroutine(r(host, self, after));
  Frames(5);
  EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
  int steps = 0;
  bool done = false;
  host->StartCoroutine(Parent(steps, done));
  scene.Destroy(host->gameObject());
  Frames(20);
  EXPECT_FALSE(done);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterTheFramesRoutines) {
  std::vector<int> order;
  auto late = [](std::vector<int>& o) -> Routine { co_await EndOfFrame{}; o.push_back(2); };
  auto early = [](std::vector<int>& o) -> Routine { co_await NextFrame{}; o.push_back(1); };
  // Started first on purpose: the order 1, 2 then can't come from the order of starting.
  host->StartCoroutine(late(order));
  host->StartCoroutine(early(order));
  Frames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace kh

namespace kh {
namespace {

// counter is taken by value, so the coroutine's frame owns a copy and the use count tells whether
// that frame has been freed.
Routine WaitForShared(std::shared_ptr<int> counter, bool& done) {
  co_await WaitUntil{[&] { return *counter >= 3; }};
  done = true;
}

TEST_F(RoutineTest, WaitUntilResumesOnTheFrameItsConditionHoldsAndReleasesItsCaptures) {
  auto counter = std::make_shared<int>(0);
  bool done = false;
  host->StartCoroutine(WaitForShared(counter, done));
  // Brings the counter to 2, one short of the condition, so the routine must still be waiting.
  for (int i = 0; i < 2; ++i) {
    ++*counter;
    Frames(1);
  }
  EXPECT_FALSE(done);
  ++*counter;
  Frames(1);
  EXPECT_TRUE(done);
  Frames(1);
  EXPECT_EQ(counter.use_count(), 1) << "the finished routine holds no copy";
}

}  // namespace
}  // namespace kh
