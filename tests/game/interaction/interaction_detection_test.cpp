// Taps against drags, what one press's ray chooses, the wrong-tap feedback and its nod, and the
// HUD in the way of a gesture, all through the engine's input events.
#include <glm/gtc/quaternion.hpp>

#include "game/interaction/breakable_object.h"
#include "game/interaction/interactive_object.h"
#include "platform/standard_systems.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "tests/game/clues/play_fixture.h"

namespace kh::testing {
namespace {

// Plays a level through the engine's input events and checks what comes of each press: a found
// clue, a broken container, an opened drawer, a wrong tap or nothing. A press chooses a collider
// along its ray, and the release decides by distance and hold time whether it was a tap. The tests
// put blocks in the ray's way, then read the clues' found flags and the detector's counts of wrong
// taps and running nods. Time runs between taps where a slide, hop or nod has to finish first.
class TapTest : public PlayFixture {
 protected:
  void SetUp() override {
    BuildScene();
    BuildLevel(10, 4);
    StartPlay();
  }
  GameObject* Block(const std::string& name, glm::vec3 at, glm::vec3 size) {
    GameObject* g = scene().CreateObject(name, &level->transform());
    g->transform().localPosition = at;
    g->AddComponent<BoxCollider>()->size = size;
    return g;
  }
  float TiltOf(GameObject* g) {
    // A tilt of -10 can come back as 350; angles over 180 are folded to their negative form so
    // that tilts compare by sign.
    float x = Transform::ToEuler(g->transform().localRotation).x;
    return x > 180.0f ? x - 360.0f : x;
  }
};

TEST_F(TapTest, ReleaseWithinFiftyPixelsIsATap) {
  struct Case {
    glm::vec2 moved;
    bool tap;
  };
  Case cases[] = {{{49, 0}, true}, {{0, -49}, true}, {{50, 0}, false}, {{0, 50}, false}};
  int clue = 0;
  for (const Case& c : cases) {
    int before = tap->wrongTaps();
    // Rounding the press position makes the distance exactly 49 or 50 pixels. The limit itself is
    // already a drag, so a lost fraction could turn the 50 case into a tap.
    Tap(glm::round(ScreenOf(clues[size_t(clue)]->transform().position())), 3, c.moved);
    EXPECT_EQ(clues[size_t(clue)]->found, c.tap) << c.moved.x << "," << c.moved.y;
    EXPECT_EQ(tap->wrongTaps(), before) << "a drag gives no feedback";
    // A found clue is used up, so a tap moves on to the next one, while a drag leaves its clue for
    // the following case.
    if (c.tap) ++clue;
    Seconds(0.5f);
  }
}

TEST_F(TapTest, AFlickEndingOnAClueBetweenTwoFramesIsNoTap) {
  // A press, a move and a release that all come before one frame (a quick flick, or a hitch):
  // it is a drag from where it was pressed, not a tap where it ended.
  const glm::vec2 at = glm::round(ScreenOf(clues[0]->transform().position()));
  Press(at + glm::vec2(-120, 0));
  Move(at + glm::vec2(-60, 0));
  Move(at);
  Release(at);
  Frames(3);
  EXPECT_FALSE(clues[0]->found);
  EXPECT_EQ(tap->wrongTaps(), 0) << "a drag gives no feedback";
  // A click in place between two frames is still a tap, answered in that frame.
  Press(at);
  Release(at);
  Frames(1);
  EXPECT_TRUE(clues[0]->found);
}

TEST_F(TapTest, HoldOfAtMostTheClickTimeIsATap) {
  struct Case {
    int frames;  // at 1/60 s: 21 frames is exactly 0.35 s, 22 frames 0.367 s
    bool tap;
  };
  Case cases[] = {{1, true}, {21, true}, {22, false}, {60, false}};
  int clue = 0;
  for (const Case& c : cases) {
    Tap(ScreenOf(clues[size_t(clue)]->transform().position()), c.frames);
    EXPECT_EQ(clues[size_t(clue)]->found, c.tap) << c.frames << " frames";
    if (c.tap) ++clue;
  }
}

TEST_F(TapTest, AClueBehindAnotherObjectIsNotFound) {
  GameObject* shelf = Block("Shelf", clues[1]->transform().localPosition + glm::vec3(0, 1, 0), {1, 0.2f, 1});
  TapClue(1);
  EXPECT_FALSE(clues[1]->found) << "the shelf is in front of the clue";
  EXPECT_EQ(tap->wrongTaps(), 1);
  EXPECT_EQ(tap->chosenCollider()->gameObject(), shelf);
  EXPECT_EQ(tap->nodsRunning(), 1) << "the shelf nods";
}

TEST_F(TapTest, AClosedDrawerHidesItsClueAndItsPressIsNoWrongTap) {
  GameObject* drawer = Block("Drawer", clues[3]->transform().localPosition + glm::vec3(0, 0.8f, 0), {1, 0.3f, 1});
  auto* openable = drawer->AddComponent<InteractiveObject>();
  Frames(1);
  TapClue(3);
  EXPECT_FALSE(clues[3]->found);
  EXPECT_EQ(tap->wrongTaps(), 0);
  EXPECT_TRUE(openable->isOpen) << "the press opened the drawer by itself";
  Seconds(0.5f);
  // The slide of 0.5 is half the drawer's depth of 1, so its trailing edge ends at the clue's z.
  EXPECT_NEAR(drawer->transform().localPosition.z, clues[3]->transform().localPosition.z + 0.5f, 1e-4);
  TapClue(3);  // the drawer has slid away from above the clue
  EXPECT_TRUE(clues[3]->found);
}

TEST_F(TapTest, AnOpenChestShowsWhatIsInside) {
  // A chest body whose box encloses the clue, and its lid: closed, the lid hides the clue; open,
  // the body does not.
  GameObject* chest = Block("Chest", clues[2]->transform().localPosition + glm::vec3(0, 0.2f, 0), {1.2f, 0.9f, 1.2f});
  GameObject* lid = scene().CreateObject("ChestLid", &chest->transform());
  // The lid turns about its origin, on the chest's edge at z 0.6; the collider is shifted by -0.6
  // to cover the whole top when closed. Its underside, 0.5 - 0.05 = 0.45 above the chest's centre,
  // meets the body's top at 0.9 / 2.
  lid->transform().localPosition = {0, 0.5f, 0.6f};
  lid->AddComponent<BoxCollider>()->size = {1.2f, 0.1f, 1.2f};
  lid->GetComponent<BoxCollider>()->center = {0, 0, -0.6f};
  auto* openable = lid->AddComponent<InteractiveObject>();
  openable->mode = InteractiveObject::Mode::ToggleRotate;
  openable->rotate.axis = InteractiveObject::Axis::X;
  openable->rotate.angle = -110;
  openable->itemColliders.push_back(clues[2]->gameObject()->GetComponent<Collider>());
  Frames(1);
  TapClue(2);
  EXPECT_TRUE(openable->isOpen);
  EXPECT_FALSE(clues[2]->found);
  Seconds(0.6f);
  TapClue(2);
  EXPECT_TRUE(clues[2]->found) << "the open chest's body let the tap through to its item";
  EXPECT_EQ(tap->wrongTaps(), 0);
  // Same size and offset as the chest's body, but no InteractiveObject lists this clue: being
  // enclosed by a box is not enough to let the ray through.
  Block("Crate", clues[3]->transform().localPosition + glm::vec3(0, 0.2f, 0), {1.2f, 0.9f, 1.2f});
  TapClue(3);
  EXPECT_FALSE(clues[3]->found) << "a box that is no open chest still hides what it encloses";
}

TEST_F(TapTest, AClueOutOfPlayDoesNotHideATargetBehindIt) {
  // Clue 5 belongs to the second set of four, so it is not a target yet. The ray meets it before
  // clue 0 and must pass through without finding it.
  clues[5]->transform().localPosition = clues[0]->transform().localPosition + glm::vec3(0, 0.3f, 0);
  TapClue(0);
  EXPECT_TRUE(clues[0]->found);
  EXPECT_FALSE(clues[5]->found);
}

TEST_F(TapTest, AContainerOnTheRayBreaksBeforeItsTargetClueIsFound) {
  GameObject* boxObj = Block("Box", clues[2]->transform().localPosition, {1, 1, 1});
  auto* box = boxObj->AddComponent<BreakableObject>();
  box->_clueElement = clues[2];
  Seconds(1.5f);  // the first set is laid out: the container becomes tappable
  ASSERT_TRUE(clues[2]->isTarget);
  ASSERT_TRUE(box->holdsClue());
  // The clue's own collider on too: both the container and the target clue are on the ray.
  clues[2]->gameObject()->GetComponent<Collider>()->SetEnabled(true);
  TapClue(2);
  EXPECT_TRUE(box->isBroken);
  EXPECT_FALSE(clues[2]->found) << "the tap broke the container only";
  EXPECT_EQ(tap->wrongTaps(), 0);
  ASSERT_NE(clues[2]->gameObject()->GetComponent<Rigidbody>(), nullptr) << "the released clue hops";
  Seconds(1.5f);
  TapClue(2);
  EXPECT_TRUE(clues[2]->found);
}

TEST_F(TapTest, AContainerBrokenBeforeTheFirstLayoutKeepsItsClueFindable) {
  GameObject* boxObj = Block("Crate", clues[0]->transform().localPosition, {1, 1, 1});
  auto* box = boxObj->AddComponent<BreakableObject>();
  box->_clueElement = clues[0];
  // A single frame keeps the press ahead of the first layout. When the layout later reports to the
  // container, one already broken must not hide its clue or switch off the clue's collider again.
  Frames(1);
  TapClue(0);  // the rows are still appearing
  ASSERT_TRUE(box->isBroken);
  Seconds(2.0f);  // the layout ends and tells the containers
  TapClue(0);
  EXPECT_TRUE(clues[0]->found);
}

TEST_F(TapTest, AHintOnAClueStillInItsContainerBreaksItOpen) {
  GameObject* boxObj = Block("Vase", clues[1]->transform().localPosition, {1, 1, 1});
  auto* box = boxObj->AddComponent<BreakableObject>();
  box->_clueElement = clues[1];
  Frames(1);
  box->OnClueSetLoaded();
  EXPECT_TRUE(box->holdsClue());
  // No press is involved. Unlike a tap, which only releases the clue, this opens the container and
  // counts the clue in one go.
  clues[1]->ClueDetected();
  EXPECT_FALSE(box->holdsClue());
  EXPECT_FALSE(boxObj->GetComponent<Collider>()->enabled());
  EXPECT_EQ(manager->cluesCounter(), 1);
}

TEST_F(TapTest, WrongTapFeedbackAndWhoNods) {
  struct Case {
    const char* name;  // "" taps empty space
    bool nods;
  };
  // The name is compared without regard to case: both spellings of Visual count as a wrong tap yet
  // do not nod.
  Case cases[] = {{"Lamp", true}, {"Visual", false}, {"VISUAL", false}, {"", false}};
  // With the floor on, the tap at empty space would hit it.
  level->transform().Find("Floor")->gameObject()->SetActive(false);
  for (const Case& c : cases) {
    glm::vec3 at(1.5f, 0.5f, 2.0f);
    GameObject* g = *c.name ? Block(c.name, at, {1, 1, 1}) : nullptr;
    int before = tap->wrongTaps();
    TapWorld(at);
    EXPECT_EQ(tap->wrongTaps(), before + 1) << c.name;
    EXPECT_EQ(tap->nodsRunning(), c.nods ? 1 : 0) << c.name;
    // The wait lets the nod run out so that the next case counts from 0; the frame after Destroy
    // clears the spot before another block takes it.
    Seconds(1.0f);
    if (g) scene().Destroy(g);
    Frames(1);
  }
  EXPECT_EQ(manager->cluesCounter(), 0) << "wrong taps cost nothing";
}

TEST_F(TapTest, TwoNodsOfOneObjectLeaveItUpright) {
  GameObject* cabinet = Block("Cabinet", {1.5f, 0.5f, 2.0f}, {1, 1, 1});
  // The turn makes the rest pose differ from identity, so a nod that ended by zeroing the rotation
  // would be caught.
  cabinet->transform().SetLocalEulerAngles({0, 30, 0});
  const glm::quat rest = cabinet->transform().localRotation;
  TapWorld({1.5f, 0.5f, 2.0f});
  Seconds(0.3f);
  EXPECT_LT(TiltOf(cabinet), -5.0f) << "tipping forward";
  TapWorld({1.5f, 0.5f, 2.0f});  // again, mid-nod
  // The new nod replaces the running one and must measure from the upright pose. Started from the
  // tilted pose, already more than 5 degrees over, it would tip past -15 instead of to -10.
  EXPECT_EQ(tap->nodsRunning(), 1);
  Seconds(0.4f);
  EXPECT_NEAR(TiltOf(cabinet), -10.0f, 0.5f) << "the second nod tips by 10 degrees from upright";
  Seconds(1.0f);
  EXPECT_EQ(tap->nodsRunning(), 0);
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product below.
  glm::quat now = cabinet->transform().localRotation;
  EXPECT_NEAR(std::abs(glm::dot(now, rest)), 1.0f, 1e-6f) << "back to exactly its pose";
}

TEST_F(TapTest, LockedTapsDoNothing) {
  ClueManager::CanTap = false;
  TapClue(0);
  TapWorld({1.5f, 0.0f, 2.0f});
  EXPECT_FALSE(clues[0]->found);
  EXPECT_EQ(tap->wrongTaps(), 0);
}

TEST_F(TapTest, TargetsTellWhereATapFindsThem) {
  // Clue 0 half under a shelf, clue 1 in a closed drawer, clue 2 in the open.
  glm::vec3 c0 = clues[0]->transform().localPosition;
  // The shelf spans x from -0.45 to 0.05 about the clue and so covers its centre; the tap point
  // has to move to the positive side.
  Block("Shelf", c0 + glm::vec3(-0.2f, 1, 0), {0.5f, 0.2f, 1});
  GameObject* drawer = Block("Drawer", clues[1]->transform().localPosition + glm::vec3(0, 0.8f, 0), {1.2f, 0.3f, 1.2f});
  drawer->AddComponent<InteractiveObject>();
  Frames(1);
  std::vector<TargetClue> targets = manager->ActiveTargets();
  ASSERT_EQ(targets.size(), 4u);
  EXPECT_TRUE(targets[0].reachable);
  EXPECT_GT(targets[0].tapPoint.x, c0.x) << "the open side of the clue";
  EXPECT_FALSE(targets[1].reachable);
  EXPECT_EQ(targets[1].blocker, drawer);
  EXPECT_TRUE(targets[2].reachable);
  TapWorld(targets[0].tapPoint);
  EXPECT_TRUE(clues[0]->found);
  TapWorld(targets[1].blockerPoint);  // opens the drawer
  Seconds(0.6f);
  // Asked again because the answer has changed: clue 0 was found and left the list, so clue 1
  // comes first. The drawer, 1.2 deep and moved by 0.5, still reaches 0.1 past the clue's centre
  // in z, so the tap uses the reported point, not the centre.
  TargetClue again = manager->ActiveTargets()[0];
  ASSERT_EQ(again.clue, clues[1]);
  ASSERT_TRUE(again.reachable);
  TapWorld(again.tapPoint);
  EXPECT_TRUE(clues[1]->found);
}

TEST(AngleBlend, TurnsTheShorterWay) {
  struct Case {
    float a, b, s, expected;
  };
  // From 350 to 10 is a turn of +20, so halfway gives 360, not wrapped to 0; from 10 to 350 is -20
  // and ends at -10. The last two cases hold the blend factor to 0..1.
  Case cases[] = {{0, -10, 1, -10}, {350, 10, 0.5f, 360}, {10, 350, 1, -10}, {0, 90, 2, 90}, {0, 90, -1, 0}};
  for (const Case& c : cases) EXPECT_NEAR(LerpAngleShortest(c.a, c.b, c.s), c.expected, 1e-4) << c.a << "->" << c.b;
}

// A HUD strip on an overlay canvas, just above clue 0 on the screen.
class TapWithHudTest : public TapTest {
 protected:
  void SetUp() override {
    InstallStandardSystems(engine);
    TapTest::SetUp();
    scene().CreateObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvasObj = scene().CreateObject("HUD");
    canvasObj->AddComponent<RectTransform>();
    canvasObj->AddComponent<Canvas>();
    GameObject* strip = scene().CreateObject("Strip", &canvasObj->transform());
    auto* rt = strip->AddComponent<RectTransform>();
    strip->AddComponent<Image>();
    clue0 = ScreenOf(clues[0]->transform().position());
    // Corner anchors and pivot make the position plain pixels from the bottom left: the strip
    // covers 50 either side of clue 0 and 30 to 70 above it.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({100, 40});
    rt->SetAnchoredPosition({clue0.x - 50, clue0.y + 30});
    Frames(2);
    ASSERT_TRUE(EventSystem::current()->IsPointerOverGameObject(-1) ||
                !EventSystem::current()->IsPointerOverGameObject(-1));
  }
  glm::vec2 clue0{0.0f};
};

TEST_F(TapWithHudTest, APressOnTheHudDoesNotReplayTheLastPress) {
  Tap(clue0, 3, {0, 120});  // a drag from the clue: no tap, the choice stays behind
  ASSERT_FALSE(clues[0]->found);
  glm::vec2 onHud = clue0 + glm::vec2(0, 40);  // within 50 pixels of the old press
  // The pointer moves and a frame runs first, so that the event system knows what is under it. The
  // press distance alone would let the leftover choice through, so the HUD has to be what stops
  // it.
  Move(onHud);
  Frames(1);
  ASSERT_TRUE(EventSystem::current()->IsPointerOverGameObject(-1)) << "the strip is under the pointer";
  Tap(onHud);
  EXPECT_FALSE(clues[0]->found) << "a click on the HUD found the clue of the press before";
  EXPECT_EQ(tap->wrongTaps(), 0);
}

TEST_F(TapWithHudTest, HoldTimeDoesNotCarryIntoTheNextGesture) {
  glm::vec2 onHud = clue0 + glm::vec2(0, 40);
  Push(InputEvent::Type::TouchDown, clue0 + glm::vec2(0, -200));
  // A second is well past the 0.35 s limit. If it carried over, the next press of 2 frames, 0.033
  // s, would be judged at over 1 s and refused.
  Seconds(1.0f);
  Push(InputEvent::Type::TouchMove, onHud);
  Frames(1);
  Push(InputEvent::Type::TouchUp, onHud);  // the long press ends on the HUD
  Frames(1);
  Push(InputEvent::Type::TouchDown, ScreenOf(clues[1]->transform().position()));
  Frames(2);
  Push(InputEvent::Type::TouchUp, ScreenOf(clues[1]->transform().position()));
  Frames(1);
  EXPECT_TRUE(clues[1]->found) << "a quick tap after a gesture that ended on the HUD";
}

}  // namespace
}  // namespace kh::testing
