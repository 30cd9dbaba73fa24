// Containers: the clue inside is hidden and untouchable from the container's first frame, a
// later set's container cannot be tapped, a tap breaks it and releases the clue with its hop, a
// hint breaks it without ever showing the clue, and where a bouncy release may land.
#include "game/interaction/breakable_object.h"
#include "game/interaction/interactive_object.h"

#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/render/mesh.h"
#include "tests/game/clues/play_fixture.h"

namespace kh::testing {
namespace {

class ContainerTest : public PlayFixture {
 protected:
  void SetUp() override {
    BuildScene();
    BuildLevel(10, 4);
    // The clues are meshes, as in the rooms.
    for (ClueElement* c : clues) c->gameObject()->AddComponent<MeshRenderer>();
  }
  BreakableObject* CrateAround(int i) {
    GameObject* g = scene().CreateObject("Crate" + std::to_string(i), &level->transform());
    g->transform().localPosition = clues[size_t(i)]->transform().localPosition;
    g->AddComponent<BoxCollider>()->size = {1, 1, 1};
    auto* box = g->AddComponent<BreakableObject>();
    box->_clueElement = clues[size_t(i)];
    auto clip = [](const char* name) {
      auto c = std::make_shared<AnimationClip>();
      c->name = name;
      return c;
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back({"Idle", clip("Idle"), 1.0f, ""});
    controller->states.push_back({"Break", clip("Break"), 1.0f, ""});
    auto* animator = g->AddComponent<Animator>();
    animator->controller = controller;
    box->objectAnimator = animator;
    return box;
  }
  bool Shown(int i) { return clues[size_t(i)]->gameObject()->GetComponent<MeshRenderer>()->enabled(); }
  bool Touchable(int i) { return clues[size_t(i)]->gameObject()->GetComponent<Collider>()->enabled(); }
};

TEST_F(ContainerTest, TheClueIsHiddenAndUntouchableFromTheContainersFirstFrame) {
  BreakableObject* box = CrateAround(0);
  StartPlay();
  EXPECT_FALSE(Shown(0)) << "a mesh clue shows through the crate";
  EXPECT_FALSE(Touchable(0));
  // Every moment before the rows are laid out, and after: a tap on the crate never finds it.
  for (int frame = 0; frame < 150; frame += 5) {
    TapClue(0);
    ASSERT_FALSE(clues[0]->found) << "found through the unbroken crate at frame " << frame;
    if (box->isBroken) break;
  }
}

TEST_F(ContainerTest, ALaterSetsContainerCannotBeTappedUntilItsSetIsLaidOut) {
  BreakableObject* box = CrateAround(5);  // set 2 of 4-clue sets
  StartPlay();
  Seconds(1.5f);
  ASSERT_FALSE(clues[5]->isTarget);
  EXPECT_FALSE(box->gameObject()->GetComponent<Collider>()->enabled());
  TapClue(5);
  EXPECT_FALSE(box->isBroken);
  for (int i = 0; i < 4; ++i) {
    TapClue(i);
    Seconds(0.3f);
  }
  ASSERT_EQ(manager->cluesCounter(), 4);
  Seconds(3.5f);  // the next set comes in, its rows one by one
  ASSERT_TRUE(clues[5]->isTarget);
  EXPECT_TRUE(box->gameObject()->GetComponent<Collider>()->enabled());
  EXPECT_EQ(box->objectAnimator->currentState(), "Idle");
  EXPECT_FALSE(Shown(5));
}

TEST_F(ContainerTest, ATapBreaksItOnceAndThrowsTheClueOutWithItsHop) {
  BreakableObject* box = CrateAround(1);
  StartPlay();
  Seconds(1.5f);
  TapClue(1);
  ASSERT_TRUE(box->isBroken);
  EXPECT_EQ(box->objectAnimator->currentState(), "Break");
  EXPECT_FALSE(box->gameObject()->GetComponent<Collider>()->enabled());
  EXPECT_TRUE(Shown(1));
  EXPECT_TRUE(Touchable(1));
  auto* body = clues[1]->gameObject()->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->useGravity);
  EXPECT_FALSE(clues[1]->found) << "the break only releases the clue";
  Frames(1);
  EXPECT_GT(body->velocity.y, 2.5f) << "an upward impulse of 3 on a body of mass 1";
  Seconds(1.5f);
  TapClue(1);
  EXPECT_TRUE(clues[1]->found);
}

TEST_F(ContainerTest, AHintOnAClueStillInsideBreaksItWithoutEverShowingTheClue) {
  BreakableObject* box = CrateAround(2);
  StartPlay();
  Seconds(1.5f);
  bool everShown = false;
  clues[2]->onCollected.Add([&] { everShown = everShown || Shown(2); });
  clues[2]->ClueDetected();  // what the hint's focus does
  EXPECT_TRUE(clues[2]->found);
  EXPECT_EQ(box->objectAnimator->currentState(), "Break");
  EXPECT_FALSE(box->gameObject()->GetComponent<Collider>()->enabled());
  EXPECT_FALSE(everShown);
  EXPECT_EQ(manager->cluesCounter(), 1);
}

TEST_F(ContainerTest, NothingBreaksWhileTheCameraIsTakenFromThePlayer) {
  BreakableObject* box = CrateAround(1);
  StartPlay();
  Seconds(1.5f);
  controller->SetEnabled(false);  // a hint's flight
  TapClue(1);
  EXPECT_FALSE(box->isBroken);
  EXPECT_EQ(tap->wrongTaps(), 0);
  controller->SetEnabled(true);
  TapClue(1);
  EXPECT_TRUE(box->isBroken);
}

TEST_F(ContainerTest, ABreakableMarkOnTheContainerDoesNotKeepItFromBreaking) {
  BreakableObject* box = CrateAround(3);
  auto* mark = box->gameObject()->AddComponent<InteractiveObject>();
  mark->mode = InteractiveObject::Mode::Breakable;
  mark->itemColliders.push_back(clues[3]->gameObject()->GetComponent<Collider>());
  StartPlay();
  Seconds(1.5f);
  TapClue(3);
  EXPECT_TRUE(box->isBroken);
  EXPECT_EQ(tap->wrongTaps(), 0);
  Seconds(1.5f);
  TapClue(3);
  EXPECT_TRUE(clues[3]->found) << "the mark has no lid to keep the released clue in";
}

TEST(ContainerLanding, ClampsToTheSceneBoundsShrunkByHalfTheClue) {
  // Clue bounds 4 wide on x against scene bounds 2 wide: the range [min + 2, max − 2] is empty.
  // Below its lower limit a candidate takes that limit; any other takes the upper limit.
  const Bounds clue{{0, 0, 0}, {2.0f, 0.1f, 0.1f}};
  const Bounds sceneBounds{{0, 0, 0}, {1.0f, 5.0f, 5.0f}};
  struct Case {
    float x;
    float expected;
  } cases[] = {{-10.0f, 1.0f}, {3.0f, -1.0f}, {10.0f, -1.0f}};
  for (const Case& c : cases) {
    Random::Seed(3);
    glm::vec3 p = BreakableObject::CalculateTargetPosition({c.x, 0, 0}, clue, sceneBounds);
    EXPECT_FLOAT_EQ(p.x, c.expected) << c.x;
  }
  // A roomy scene: the clue lands 0.3 to 1.5 away in x and y, and within 0.2 in z.
  const Bounds roomy{{0, 0, 0}, {50, 50, 50}};
  for (int seed = 0; seed < 40; ++seed) {
    Random::Seed(std::uint64_t(seed));
    glm::vec3 p = BreakableObject::CalculateTargetPosition({1, 2, 3}, {{0, 0, 0}, {0.1f, 0.1f, 0.1f}}, roomy);
    const float away = glm::length(glm::vec2(p.x - 1, p.y - 2));
    EXPECT_GE(away, 0.3f - 1e-4f);
    EXPECT_LE(away, 1.5f + 1e-4f);
    EXPECT_LE(std::abs(p.z - 3), 0.2f + 1e-4f);
  }
}

}  // namespace
}  // namespace kh::testing
