// A clue's collection: once only, its container told, its object hidden, its listeners told even
// when one of them fails; its enlarged tap area and its highlight.
#include <stdexcept>

#include "game/effects/scale_pulse.h"
#include "game/interaction/breakable_object.h"
#include "tests/game/clues/play_fixture.h"

namespace kh::testing {
namespace {

// Plays with a five-clue level already started, and calls the clue components directly instead of
// tapping on them. One test follows a collection through the clue's own listeners, the manager's
// count and the shared listeners, in that order. The others add extra objects to the same scene
// and give them a frame to start before reading their colliders, names and scale.
class ClueElementTest : public PlayFixture {
 protected:
  void SetUp() override {
    BuildScene();
    BuildLevel(5, 4);
    StartPlay();
  }
};

TEST_F(ClueElementTest, ACluesIsCollectedOnceAndItsListenersHearOfItLast) {
  int perClue = 0, anyClue = 0;
  clues[0]->onCollected.Add([&] {
    ++perClue;
    throw std::runtime_error("a level action that fails");
  });
  // This event is static and outlives the test. The handler captures locals by reference, so it is
  // removed by its id before they go out of scope.
  ListenerId id = ClueElement::OnAnyClueCollected.Add([&](ClueElement* c) {
    ++anyClue;
    EXPECT_EQ(c, clues[0]);
    EXPECT_EQ(manager->cluesCounter(), 1) << "listeners see the count already made";
    EXPECT_FALSE(c->gameObject()->activeSelf());
  });
  clues[0]->ClueDetected();
  clues[0]->ClueDetected();  // a tap and a hint in the same frame
  ClueElement::OnAnyClueCollected.Remove(id);
  EXPECT_EQ(perClue, 1);
  EXPECT_EQ(anyClue, 1) << "a failing level action does not silence the game's listeners";
  EXPECT_EQ(manager->cluesCounter(), 1);
}

TEST_F(ClueElementTest, OnlyBoxTapAreasGrow) {
  GameObject* boxed = scene().CreateObject("Boxed");
  boxed->AddComponent<BoxCollider>()->size = {1, 2, 0.5f};
  boxed->AddComponent<ClueElement>();
  GameObject* round = scene().CreateObject("Round");
  round->AddComponent<SphereCollider>()->radius = 0.4f;
  round->AddComponent<ClueElement>();
  // The growth happens when the clue starts, so the sizes are read after a frame.
  Frames(1);
  glm::vec3 size = boxed->GetComponent<BoxCollider>()->size;
  // Each side grows by 1.55: 1 to 1.55, 2 to 3.1 and 0.5 to 0.775.
  EXPECT_NEAR(size.x, 1.55f, 1e-5);
  EXPECT_NEAR(size.y, 3.1f, 1e-5);
  EXPECT_NEAR(size.z, 0.775f, 1e-5);
  EXPECT_FLOAT_EQ(round->GetComponent<SphereCollider>()->radius, 0.4f);
  // No name was given, so the clue took that of its object.
  EXPECT_EQ(boxed->GetComponent<ClueElement>()->clueName, "Boxed");
}

TEST_F(ClueElementTest, HighlightPulsesWhereThereIsAPulseAndAlwaysGlows) {
  for (bool withPulse : {false, true}) {
    GameObject* g = scene().CreateObject(withPulse ? "Pulsing" : "Still");
    GameObject* glow = scene().CreateObject("Glow", &g->transform());
    // Switched off first, so that the check below shows StartHighlight turning it on.
    glow->SetActive(false);
    if (withPulse) g->AddComponent<ScalePulse>();
    auto* clue = g->AddComponent<ClueElement>();
    clue->glowEffect = glow;
    Frames(1);
    clue->StartHighlight();
    EXPECT_TRUE(glow->activeSelf());
    // 12 frames are 0.2 s, enough for a pulse to lift the scale past 1.01; without the component
    // it stays where it was.
    Frames(12);
    EXPECT_EQ(g->transform().localScale.x > 1.01f, withPulse);
  }
}

}  // namespace
}  // namespace kh::testing
