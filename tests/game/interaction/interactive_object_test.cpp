// Drawers, doors and lids through a player's fingers: what a tap opens and what it must not (the
// HUD, a drag, a pinch, a camera flight, a tutorial teaching something else), the dropped second
// press, the item pause and its restore, the easing curve, and clues shut inside.
#include "game/interaction/interactive_object.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/standard_systems.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "tests/game/clues/play_fixture.h"

namespace kh::testing {
namespace {

// Plays taps, drags and pinches against slabs with a box collider that slide or turn, and reads
// back their pose, flags and item colliders. SetUp builds a scene and a level with clues and
// starts play; a test then places a slab with Block or DrawerOver, runs a frame, and presses it by
// screen point or calls Toggle directly. Because movement and the item pause run on frame time,
// the waits between presses decide what each check sees. A derived fixture lays a HUD image over
// the same drawer to test presses that the UI takes first.
class OpenableTest : public PlayFixture {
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
  // A drawer front standing over clue i, listing it as its item.
  InteractiveObject* DrawerOver(int i) {
    // The front hangs 0.6 above the clue and is wider than it is thick, so a tap aimed at the
    // drawer's centre meets the drawer before the clue beneath.
    GameObject* d = Block("Drawer" + std::to_string(i), clues[size_t(i)]->transform().localPosition + glm::vec3(0, 0.6f, 0),
                          {1.0f, 0.2f, 1.0f});
    auto* drawer = d->AddComponent<InteractiveObject>();
    drawer->itemColliders.push_back(clues[size_t(i)]->gameObject()->GetComponent<Collider>());
    // The new component gets a frame before a test presses it or reads its closed pose.
    Frames(1);
    return drawer;
  }
  glm::vec2 ScreenOfObject(const InteractiveObject* o) { return ScreenOf(o->transform().position()); }
  // Slides are measured along local z from the stored closed position, so 0 is shut and the
  // default open pose reads 0.5.
  float SlidOut(const InteractiveObject* o) { return o->transform().localPosition.z - o->closedLocalPos.z; }
};

TEST_F(OpenableTest, ASecondPressWhileMovingIsDroppedAndTheDrawerEndsOpen) {
  InteractiveObject* drawer = DrawerOver(0);
  const glm::vec2 at = ScreenOfObject(drawer);
  Tap(at, 1);
  EXPECT_TRUE(drawer->isOpen);
  EXPECT_TRUE(drawer->isAnimating);
  Seconds(0.1f);
  Tap(at, 1);  // 0.1 s later, with the default 0.35 s movement still running
  EXPECT_TRUE(drawer->isOpen) << "the second press was ignored";
  // The total is now 0.6 s, well past the 0.35 s movement. Had the second press been kept for
  // later, the drawer would be on its way back or shut, not at 0.5.
  Seconds(0.5f);
  EXPECT_FALSE(drawer->isAnimating);
  EXPECT_NEAR(SlidOut(drawer), 0.5f, 1e-5f) << "exactly the open pose";
  EXPECT_EQ(tap->wrongTaps(), 0);
}

TEST_F(OpenableTest, ClosingReturnsToTheClosedPoseAndLeavesTheItemCollidersAlone) {
  GameObject* doorObj = Block("Door", {2.5f, 0.5f, 2.5f}, {1.0f, 1.0f, 0.1f});
  auto* door = doorObj->AddComponent<InteractiveObject>();
  door->mode = InteractiveObject::Mode::ToggleRotate;
  Collider* item = clues[6]->gameObject()->GetComponent<Collider>();
  door->itemColliders.push_back(item);
  Frames(1);
  door->Toggle();
  Seconds(0.5f);
  ASSERT_TRUE(door->isOpen);
  // Opening pauses the item and gives it back within the 0.5 s. The closing checks need this known
  // start, so a failure here ends the test.
  ASSERT_TRUE(item->enabled());
  item->SetEnabled(false);  // whatever state the item is in now stays
  door->Toggle();
  EXPECT_FALSE(item->enabled());
  item->SetEnabled(true);
  // These frames fall while the door is still closing, when a pause started by closing would show
  // as a disabled collider.
  Frames(2);
  EXPECT_TRUE(item->enabled()) << "closing does not pause the items";
  Seconds(0.5f);
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared;
  // 1 means the door is back at its closed angle.
  EXPECT_NEAR(std::abs(glm::dot(door->transform().localRotation, door->closedLocalRot)), 1.0f, 1e-6f);
}

TEST_F(OpenableTest, TheItemPauseGivesEachColliderBackItsEarlierState) {
  GameObject* lidObj = Block("Lid", {2.5f, 0.5f, 2.5f}, {1.0f, 0.1f, 1.0f});
  auto* lid = lidObj->AddComponent<InteractiveObject>();
  lid->mode = InteractiveObject::Mode::ToggleRotate;
  // The movement must end inside each 0.15 s wait below, or the next Toggle would come
  // mid-movement. It is also short enough to fit three toggles into one item pause.
  lid->rotate.duration = 0.1f;
  Collider* on = clues[7]->gameObject()->GetComponent<Collider>();
  Collider* off = clues[8]->gameObject()->GetComponent<Collider>();
  off->SetEnabled(false);  // a clue still shut in its container
  lid->itemColliders = {on, off};
  Frames(1);
  lid->Toggle();
  EXPECT_FALSE(on->enabled());
  EXPECT_FALSE(off->enabled());
  Seconds(0.15f);
  lid->Toggle();  // shut again within the pause ...
  Seconds(0.15f);
  // This comes 0.3 s after the first opening, with both colliders still off. Recording their
  // states afresh here would store "off" for both, and the first collider would never come back
  // on.
  lid->Toggle();  // ... and open again: the pause goes on from the first opening's states
  Seconds(0.5f);
  EXPECT_TRUE(on->enabled());
  EXPECT_FALSE(off->enabled()) << "the pause never switches on a collider that was off";
}

TEST_F(OpenableTest, DurationZeroJumpsToTheEndPoseInTheFrameOfTheTap) {
  InteractiveObject* drawer = DrawerOver(1);
  drawer->slide.duration = 0.0f;
  GameObject* doorObj = Block("Door", {2.5f, 0.5f, 3.5f}, {1.0f, 1.0f, 0.1f});
  auto* door = doorObj->AddComponent<InteractiveObject>();
  door->mode = InteractiveObject::Mode::ToggleRotate;
  door->rotate.duration = 0.0f;
  Frames(1);
  // No frame runs between the toggles and the checks, so the end pose has to be set inside Toggle
  // itself.
  drawer->Toggle();
  door->Toggle();
  EXPECT_NEAR(SlidOut(drawer), 0.5f, 1e-6f);
  EXPECT_FALSE(drawer->isAnimating);
  // The expected pose is built from the stored closed rotation: a quarter turn about Y, which is
  // the default since the test sets neither axis nor angle.
  const glm::quat open = InteractiveObject::GetRotatedQuaternion(door->closedLocalRot, InteractiveObject::Axis::Y, 90.0f);
  EXPECT_NEAR(std::abs(glm::dot(door->transform().localRotation, open)), 1.0f, 1e-6f);
  EXPECT_FALSE(door->isAnimating);
}

TEST_F(OpenableTest, BreakableModeNeverMovesAndPausesItemsOnEveryOtherPress) {
  GameObject* vaseObj = Block("Vase", {2.5f, 0.5f, 2.5f}, {0.5f, 1.0f, 0.5f});
  auto* vase = vaseObj->AddComponent<InteractiveObject>();
  vase->mode = InteractiveObject::Mode::Breakable;
  Collider* item = clues[9]->gameObject()->GetComponent<Collider>();
  vase->itemColliders.push_back(item);
  Frames(1);
  const glm::vec3 pos = vaseObj->transform().localPosition;
  const glm::quat rot = vaseObj->transform().localRotation;
  // The open state still flips on each press although nothing moves. Presses one and three count
  // as openings and pause the item; two and four count as closings and leave it on.
  const bool pausedAfter[] = {true, false, true, false};
  for (bool paused : pausedAfter) {
    vase->Toggle();
    EXPECT_FALSE(vase->isAnimating);
    EXPECT_EQ(!item->enabled(), paused);
    // Long enough for the pause to run out, so each round starts with the item enabled and the
    // next reading belongs to its own press.
    Seconds(0.4f);
    EXPECT_TRUE(item->enabled());
    // The pose is compared exactly, without a tolerance, because this mode must not write to it at
    // all.
    EXPECT_EQ(vaseObj->transform().localPosition, pos);
    EXPECT_EQ(vaseObj->transform().localRotation, rot);
  }
}

TEST_F(OpenableTest, EachMovementFollowsItsOwnCurveAndEndsExactlyOnItsPose) {
  InteractiveObject* drawer = DrawerOver(2);
  drawer->slide.distance = 1.0f;
  drawer->slide.duration = 0.5f;
  // With this overshoot the curve peaks at about 1.10 of the distance, at 58 % of the time, and
  // then falls back to 1.
  drawer->slide.ease = EasingCurve::Of(EasingCurve::Named::OutBack, 1.70158f);
  // If the slide took its timing from here it would run linearly and never pass 1.0, so the
  // overshoot check below would fail.
  drawer->rotate.ease = std::nullopt;  // not the slide's business
  drawer->Toggle();
  float furthest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    // The position is sampled each frame because the overshoot is passing: the end pose alone
    // looks the same with or without it.
    furthest = std::max(furthest, SlidOut(drawer));
    Frames(1);
  }
  EXPECT_GT(furthest, 1.05f) << "the overshooting curve carries the drawer past its open pose";
  EXPECT_NEAR(SlidOut(drawer), 1.0f, 1e-6f);

  InteractiveObject* linear = DrawerOver(3);
  linear->slide.ease = std::nullopt;  // no curve: linear timing
  linear->slide.duration = 0.5f;
  linear->Toggle();
  Seconds(0.25f);
  // The default distance of 0.5 in 0.5 s is one unit per second, so 0.25 s gives 0.25. The
  // tolerance of 0.5 / 30 is the way covered in 1/60 s, which allows for being a frame off.
  EXPECT_NEAR(SlidOut(linear), 0.25f, 0.5f / 30.0f + 1e-4f) << "half the time, half the way";
}

TEST_F(OpenableTest, ADragOrAPinchAcrossADrawerLeavesItShut) {
  InteractiveObject* drawer = DrawerOver(0);
  const glm::vec2 at = ScreenOfObject(drawer);
  Tap(at, 3, {0, 80});  // a drag that starts on the drawer
  EXPECT_FALSE(drawer->isOpen);
  // Finger 0 never moves during this pinch, so its own path looks like a plain tap. The second
  // finger going down in between has to be what rules it out.
  Push(InputEvent::Type::TouchDown, at, 0);
  Frames(1);
  Push(InputEvent::Type::TouchDown, at + glm::vec2(200, 0), 1);
  Frames(3);
  Push(InputEvent::Type::TouchUp, at + glm::vec2(200, 0), 1);
  Frames(1);
  Push(InputEvent::Type::TouchUp, at, 0);  // the first finger lifts where it went down
  Frames(1);
  EXPECT_FALSE(drawer->isOpen) << "a pinch is no tap";
  EXPECT_EQ(tap->wrongTaps(), 0);
  Tap(at);
  EXPECT_TRUE(drawer->isOpen) << "the next plain tap opens it";
}

TEST_F(OpenableTest, NothingOpensWhileTheCameraIsTakenFromThePlayer) {
  InteractiveObject* drawer = DrawerOver(0);
  const glm::vec2 at = ScreenOfObject(drawer);
  controller->SetEnabled(false);  // a hint's flight, or a tutorial's
  Tap(at);
  EXPECT_FALSE(drawer->isOpen);
  controller->SetEnabled(true);
  controller->SetControlsLocked(true);
  Tap(at);
  EXPECT_FALSE(drawer->isOpen);
  controller->SetControlsLocked(false);
  // The same point opens the drawer once both blocks are lifted, which shows that the earlier taps
  // were aimed well and were refused.
  Tap(at);
  EXPECT_TRUE(drawer->isOpen);
}

TEST_F(OpenableTest, ATutorialStepLetsOnlyWhatItTeachesOpen) {
  InteractiveObject* taught = DrawerOver(0);
  InteractiveObject* other = DrawerOver(1);
  // The focus is static state shared by the whole room. While it names one object, taps on the
  // others are refused and cost nothing.
  InteractionDetection::tutorialFocus = clues[5]->gameObject();  // a step pointing at a clue
  Tap(ScreenOfObject(taught));
  EXPECT_FALSE(taught->isOpen);
  InteractionDetection::tutorialFocus = taught->gameObject();
  // A disabled controller normally stops every opening, as the test above shows; the focused
  // object is the exception.
  controller->SetEnabled(false);  // the tutorial holds the camera while it waits for the tap
  Tap(ScreenOfObject(other));
  EXPECT_FALSE(other->isOpen);
  Tap(ScreenOfObject(taught));
  EXPECT_TRUE(taught->isOpen);
  InteractionDetection::tutorialFocus.reset();
  controller->SetEnabled(true);
  Tap(ScreenOfObject(other));
  EXPECT_TRUE(other->isOpen);
  EXPECT_EQ(tap->wrongTaps(), 0);
}

TEST_F(OpenableTest, OpenAndCloseAreAnnouncedWhenTheyStart) {
  InteractiveObject* drawer = DrawerOver(0);
  std::vector<std::string> heard;
  drawer->onOpened.Add([&] { heard.push_back("opened"); });
  drawer->onClosed.Add([&] { heard.push_back("closed"); });
  Tap(ScreenOfObject(drawer));
  EXPECT_EQ(heard, std::vector<std::string>{"opened"});
  // The movement has to finish first, or the second tap would be dropped and "closed" would never
  // be heard.
  Seconds(0.5f);
  Tap(ScreenOfObject(drawer));
  EXPECT_EQ(heard, (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(OpenableTest, AClueShutInALidIsUntouchableWhateverItsTapAreaGrowth) {
  // The clue's tap area grows well above the lid: the grown box is met first on the ray.
  ClueElement* clue = clues[2];
  auto* area = clue->gameObject()->GetComponent<BoxCollider>();
  // Half the height is 1.0, so a box centred on the clue rises past the lid, whose top lies 0.65
  // above the clue.
  area->size = {0.5f, 2.0f, 0.5f};
  GameObject* lidObj = Block("Lid", clue->transform().localPosition + glm::vec3(0, 0.6f, 0), {1.0f, 0.1f, 1.0f});
  auto* lid = lidObj->AddComponent<InteractiveObject>();
  lid->mode = InteractiveObject::Mode::ToggleRotate;
  lid->rotate.axis = InteractiveObject::Axis::X;
  lid->rotate.angle = -110.0f;
  // Listing the clue's collider is what ties it to the lid; after the next frame the clue reports
  // itself shut in.
  lid->itemColliders.push_back(area);
  Frames(1);
  // A clue that is not a target could stay unfound for another reason, so both conditions are
  // settled before the tap.
  ASSERT_TRUE(clue->isTarget);
  ASSERT_TRUE(clue->IsShutIn());
  ClueManager::CanTap = true;
  TapClue(2);
  EXPECT_FALSE(clue->found) << "a tap through the shut lid found the clue";
  EXPECT_TRUE(lid->isOpen) << "the lid under the tap opened instead";
  EXPECT_EQ(tap->wrongTaps(), 0);
  // Covers the lid's movement and the item pause, after which the same tap reaches the clue.
  Seconds(0.6f);
  EXPECT_FALSE(clue->IsShutIn());
  TapClue(2);
  EXPECT_TRUE(clue->found);
}

// The clue panel's strip of HUD lying over a chest lid on the screen.
class OpenableUnderHudTest : public OpenableTest {
 protected:
  void SetUp() override {
    // The standard systems go in before the base SetUp builds the scene and runs play.
    InstallStandardSystems(engine);
    OpenableTest::SetUp();
    scene().CreateObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvasObj = scene().CreateObject("HUD");
    canvasObj->AddComponent<RectTransform>();
    canvasObj->AddComponent<Canvas>();
    GameObject* chip = scene().CreateObject("LevelChip", &canvasObj->transform());
    auto* rt = chip->AddComponent<RectTransform>();
    chip->AddComponent<Image>();
    lid = DrawerOver(0);
    at = ScreenOfObject(lid);
    // Both anchors sit in the canvas corner and the pivot is the chip's middle, so the anchored
    // position can take the drawer's screen point directly. The chip then covers 60 units to
    // either side of it and 30 above and below.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({120, 60});
    rt->SetAnchoredPosition(at);
    Frames(2);
  }
  InteractiveObject* lid = nullptr;
  glm::vec2 at{0.0f};
};

TEST_F(OpenableUnderHudTest, APressOnTheHudNeverReachesTheLidBelow) {
  Move(at);
  Frames(1);
  // Without this the test could pass or fail because of a misplaced chip and say nothing about the
  // HUD blocking presses.
  ASSERT_TRUE(EventSystem::current()->IsPointerOverGameObject(-1)) << "the chip is over the lid";
  Tap(at);
  EXPECT_FALSE(lid->isOpen);
  // A second tap catches the case where the first one quietly cleared the way to the clue under
  // the drawer.
  Tap(at);
  EXPECT_FALSE(lid->isOpen);
  EXPECT_FALSE(clues[0]->found) << "the next tap found nothing either";
  EXPECT_EQ(tap->wrongTaps(), 0);
}

}  // namespace
}  // namespace kh::testing
