// Hit order and gating, pointer-over tests, and how presses become clicks or drags.
#include "tests/platform/ui/ui_fixture.h"

namespace kh::testing {
namespace {

using T = InputEvent::Type;

// Feeds mouse and finger events through an event system and checks which graphic is hit and which
// button is clicked. A raycast gives the graphics under a point, front to back, and a press goes
// from the frontmost one up to a handler, which clicks if the release qualifies. SetUp makes one
// event system and one canvas that the tests fill with boxes. Frame advances the input by one
// frame, while Tap and Drag play a whole press. Click counters usually run on through a test, so
// expected counts depend on the order of the steps.
class EventSystemTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    es = MakeEventSystem();
    canvas = MakeCanvas();
  }
  // Builds a box that is both the raycast target and the graphic the button animates. The listener
  // keeps the counter's address, so the counter must outlive the button's last click.
  Button* MakeButton(const std::string& name, Component* parent, glm::vec2 centre, glm::vec2 size,
                     int* clicks) {
    Image* img = MakeBox(name, parent, centre, size);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->targetGraphic = img;
    b->onClick.Add([clicks] { ++*clicks; });
    return b;
  }
  // Keeps the raycast's own order, so the first name is the frontmost hit.
  std::vector<std::string> Names(glm::vec2 p) {
    std::vector<std::string> out;
    for (Graphic* g : es->RaycastAll(p)) out.push_back(g->gameObject()->name());
    return out;
  }
  EventSystem* es = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(EventSystemTest, LaterSiblingsAndHigherCanvasesAreHitFirst) {
  Image* back = MakeBox("back", canvas, {500, 500}, {400, 400});
  MakeBox("front", canvas, {500, 500}, {100, 100});
  // Positions count from the parent's bottom-left corner. The back box starts at (300, 300), so
  // (200, 200) inside it is (500, 500) on screen, the point shared by the four boxes.
  MakeBox("child of back", back, {200, 200}, {50, 50});  // the back box's centre
  Canvas* top = MakeCanvas("top", 5);
  MakeBox("on top canvas", top, {500, 500}, {20, 20});
  using V = std::vector<std::string>;
  // A child is in front of its parent, but a later sibling is in front of the earlier sibling's
  // whole subtree. At (390, 390) only the back box is left, since it spans 300 to 700 and the
  // front box starts at 450.
  EXPECT_EQ(Names({500, 500}), (V{"on top canvas", "front", "child of back", "back"}));
  EXPECT_EQ(Names({390, 390}), (V{"back"}));
  EXPECT_EQ(Names({10, 10}), V{});
  // Changing the order takes effect on the next raycast without a canvas update, and the whole
  // canvas moves behind the other one.
  top->sortingOrder = -1;
  EXPECT_EQ(Names({500, 500}).back(), "on top canvas");
}

TEST_F(EventSystemTest, HitsRespectTargetsGroupsMasksAndActivation) {
  // Each case gets a fresh holder and box, makes one change, and says whether the box should still
  // be hit. The holder is there so a change can be made to a parent rather than to the box itself.
  struct Case {
    const char* name;
    std::function<void(Image& box, GameObject& holder)> change;
    bool hit;
  };
  const Case cases[] = {
      {"plain", [](Image&, GameObject&) {}, true},
      {"raycastTarget off", [](Image& b, GameObject&) { b.raycastTarget = false; }, false},
      {"inactive parent", [](Image&, GameObject& h) { h.SetActive(false); }, false},
      {"disabled graphic", [](Image& b, GameObject&) { b.SetEnabled(false); }, false},
      {"group blocks nothing",
       [](Image&, GameObject& h) { h.AddComponent<CanvasGroup>()->blocksRaycasts = false; }, false},
      {"group fades only",
       [](Image&, GameObject& h) { h.AddComponent<CanvasGroup>()->alpha = 0.0f; }, true},
      {"group ignoring a blocking parent",
       [](Image& b, GameObject& h) {
         h.AddComponent<CanvasGroup>()->blocksRaycasts = false;
         // The box's own group cuts it off from the holder's group, so the holder's blocksRaycasts
         // of false no longer reaches it.
         b.gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
       },
       true},
      {"masked away",
       [](Image&, GameObject& h) {
         h.AddComponent<Mask>();
         // The box is anchored to the holder's centre, so shrinking the holder leaves it at (600,
         // 500). The mask then covers only 495 to 505 and the box, from 580 to 620 across, lies
         // wholly outside it.
         h.GetComponent<RectTransform>()->SetSizeDelta({10, 10});
       },
       false},
      {"mask disabled",
       [](Image&, GameObject& h) {
         h.AddComponent<Mask>()->SetEnabled(false);
         // Same shrink with the mask switched off: the box is still hit, so it is the mask and not
         // the parent's size that limits hits.
         h.GetComponent<RectTransform>()->SetSizeDelta({10, 10});
       },
       true},
  };
  for (const Case& c : cases) {
    // holder: 300x300 at (500,500); the box's centre is 100 units right of the holder's centre.
    RectTransform* holder = MakeRect(c.name, canvas, {0, 0}, {0, 0}, {300, 300}, {500, 500});
    Image* box = MakeRect("box", holder, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}, {100, 0})
                     ->gameObject()
                     ->AddComponent<Image>();
    c.change(*box, *holder->gameObject());
    std::vector<Graphic*> hits = es->RaycastAll({600, 500});
    bool hit = std::find(hits.begin(), hits.end(), box) != hits.end();
    EXPECT_EQ(hit, c.hit) << c.name;
    // The holder is removed at once so that it is not left over the test point for the next case.
    scene.DestroyImmediate(holder->gameObject());
  }
}

TEST_F(EventSystemTest, PointerOverForMouseAndEachFinger) {
  MakeBox("panel", canvas, {200, 200}, {100, 100});
  Frame({Mouse(T::MouseMove, {200, 200})});
  EXPECT_TRUE(es->IsPointerOverGameObject());
  // Id -1 stands for the mouse and gives the same answer as the call with no id.
  EXPECT_TRUE(es->IsPointerOverGameObject(-1));
  Frame({Mouse(T::MouseMove, {800, 800})});
  EXPECT_FALSE(es->IsPointerOverGameObject());

  // Touches would otherwise move the mouse as well. The flag is shared by the whole program, so it
  // is put back at the end.
  Input::simulateMouseWithTouches = false;
  Frame({Finger(T::TouchDown, 3, {210, 190}), Finger(T::TouchDown, 7, {900, 900})});
  EXPECT_TRUE(es->IsPointerOverGameObject(3));
  EXPECT_FALSE(es->IsPointerOverGameObject(7));
  EXPECT_FALSE(es->IsPointerOverGameObject(4));  // no such finger
  // This frame's positions count, not the press position.
  Frame({Finger(T::TouchMove, 3, {600, 600}), Finger(T::TouchMove, 7, {220, 220})});
  EXPECT_FALSE(es->IsPointerOverGameObject(3));
  EXPECT_TRUE(es->IsPointerOverGameObject(7));
  Input::simulateMouseWithTouches = true;
}

TEST_F(EventSystemTest, PointerOverSeesAPanelOpenedWithinTheFrame) {
  Image* panel = MakeBox("panel", canvas, {200, 200}, {100, 100});
  panel->gameObject()->SetActive(false);
  Frame({Mouse(T::MouseMove, {200, 200})});
  EXPECT_FALSE(es->IsPointerOverGameObject());
  panel->gameObject()->SetActive(true);
  // No frame runs between opening the panel and this call, so the answer must come from a new
  // raycast and not from a result kept from the last frame.
  EXPECT_TRUE(es->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, TapClicksTheButtonUnderThePointerOnce) {
  int clicks = 0, other = 0;
  MakeButton("ok", canvas, {300, 300}, {200, 100}, &clicks);
  MakeButton("cancel", canvas, {700, 300}, {200, 100}, &other);
  // The button spans x 200 to 400 and y 250 to 350, so the tap is inside it but off its centre.
  Tap({310, 290});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(other, 0);
  Tap({100, 100});  // nothing there
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverTheSameButtonAndNoDrag) {
  int a = 0, b = 0;
  MakeButton("a", canvas, {300, 300}, {200, 100}, &a);
  MakeButton("b", canvas, {300, 600}, {200, 100}, &b);
  struct Case {
    const char* name;
    glm::vec2 from, to;
    int a, b;
  };
  // The wobble of (6, 4) is about 7 pixels and stays below the drag threshold. The last case ends
  // at x 360, still inside button a, which reaches to 400, so it is the distance travelled and not
  // leaving the button that costs the click.
  const Case cases[] = {
      {"small wobble still clicks", {300, 300}, {306, 304}, 1, 0},
      {"slid off onto the other button", {300, 300}, {300, 600}, 0, 0},
      {"dragged and back again", {300, 300}, {360, 300}, 0, 0},
  };
  for (const Case& c : cases) {
    a = b = 0;
    Drag(c.from, c.to);
    EXPECT_EQ(a, c.a) << c.name;
    EXPECT_EQ(b, c.b) << c.name;
  }
  // A drag out and back within one press is still a drag.
  a = 0;
  // The release is exactly where the press began. Comparing only those two points would give a
  // click, so the drag has to be remembered from the middle frame.
  Frame({Mouse(T::MouseDown, {300, 300})});
  Frame({Mouse(T::MouseMove, {360, 300})});
  Frame({Mouse(T::MouseMove, {300, 300})});
  Frame({Mouse(T::MouseUp, {300, 300})});
  EXPECT_EQ(a, 0);
}

TEST_F(EventSystemTest, InteractableFlagsAndGroupsGateClicks) {
  int clicks = 0;
  Button* button = MakeButton("b", canvas, {300, 300}, {200, 100}, &clicks);
  button->interactable = false;
  Tap({300, 300});
  // Click called from code obeys the same gate as a tap.
  button->Click();
  EXPECT_EQ(clicks, 0);
  button->interactable = true;
  // The group sits on the canvas, above the button, so it blocks the button although the button's
  // own flag is true again.
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap({300, 300});
  button->Click();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->IsInteractable());
  group->interactable = true;
  button->SetEnabled(false);  // a disabled button takes no clicks either
  Tap({300, 300});
  EXPECT_EQ(clicks, 0);
  button->SetEnabled(true);
  Tap({300, 300});
  button->Click();
  // The earlier attempts added nothing, so the count of 2 is one tap plus one direct Click.
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ButtonShrinksItsGraphicWhileHeld) {
  int clicks = 0;
  Button* button = MakeButton("b", canvas, {300, 300}, {200, 100}, &clicks);
  Transform& t = button->targetGraphic->transform();
  Frame({Mouse(T::MouseDown, {300, 300})});
  EXPECT_TRUE(button->pressed());
  EXPECT_FLOAT_EQ(t.localScale.x, button->pressedScale);
  // A frame with no events must leave the press alone, so the button stays shrunk until the
  // release.
  Frame();
  EXPECT_FLOAT_EQ(t.localScale.x, button->pressedScale);
  Frame({Mouse(T::MouseUp, {300, 300})});
  EXPECT_FALSE(button->pressed());
  EXPECT_FLOAT_EQ(t.localScale.x, 1.0f);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PressesGoToTheNearestEnabledHandlerAbove) {
  int outer = 0, inner = 0;
  Button* outerButton = MakeButton("outer", canvas, {500, 500}, {400, 400}, &outer);
  // The label's centre is (500, 500) on screen, so it is the frontmost hit there and hides the
  // outer button from the raycast.
  Image* label = MakeBox("label", outerButton, {200, 200}, {100, 50});
  Tap({500, 500});
  EXPECT_EQ(outer, 1);  // the label has no handler: its parent button takes the click
  auto* innerButton = label->gameObject()->AddComponent<Button>();
  innerButton->onClick.Add([&] { ++inner; });
  Tap({500, 500});
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(outer, 1);
  // A disabled handler is passed over instead of swallowing the press, so the click goes on up to
  // the outer button.
  innerButton->SetEnabled(false);
  Tap({500, 500});
  EXPECT_EQ(outer, 2);
}

TEST_F(EventSystemTest, FirstFingerDrivesTapsAndOthersAreIgnored) {
  int clicks = 0;
  MakeButton("b", canvas, {300, 300}, {200, 100}, &clicks);
  Input::simulateMouseWithTouches = false;
  Frame({Finger(T::TouchDown, 1, {300, 300})});
  // The second finger goes down and up on the button while the first is still held. It must
  // neither click nor end the first finger's press.
  Frame({Finger(T::TouchDown, 2, {310, 300})});
  Frame({Finger(T::TouchUp, 2, {310, 300})});
  EXPECT_EQ(clicks, 0);
  Frame({Finger(T::TouchUp, 1, {300, 300})});
  EXPECT_EQ(clicks, 1);
  // Down and up within one frame still taps.
  Frame({Finger(T::TouchDown, 4, {300, 300}), Finger(T::TouchUp, 4, {300, 300})});
  EXPECT_EQ(clicks, 2);
  // From here a touch also produces mouse input, so the same tap reaches the event system by two
  // routes and must count once.
  Input::simulateMouseWithTouches = true;
  // With touches driving the mouse too, one tap is still one click.
  Frame({Finger(T::TouchDown, 5, {300, 300})});
  Frame({Finger(T::TouchUp, 5, {300, 300})});
  EXPECT_EQ(clicks, 3);
}

TEST_F(EventSystemTest, ListenerThatDestroysItsButtonIsSafe) {
  int clicks = 0;
  Button* button = MakeButton("b", canvas, {300, 300}, {200, 100}, &clicks);
  // The object is fetched beforehand because the button pointer is no longer usable once the
  // listener has run.
  GameObject* obj = button->gameObject();
  // This destroys the button while its own click is still being delivered. The second tap then
  // finds nothing, so the count stays at 1.
  button->onClick.Add([&] { scene.DestroyImmediate(obj); });
  Tap({300, 300});
  EXPECT_EQ(clicks, 1);
  Tap({300, 300});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, CurrentFallsBackWhenTheNewestSystemGoes) {
  EXPECT_EQ(EventSystem::current(), es);
  GameObject* second = scene.CreateObject("second");
  auto* other = second->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::current(), other);
  // Deactivating the newest system hands the role back to the earlier one. Once that one is
  // destroyed the result is null, because the second still exists but is inactive.
  second->SetActive(false);
  EXPECT_EQ(EventSystem::current(), es);
  scene.DestroyImmediate(es->gameObject());
  EXPECT_EQ(EventSystem::current(), nullptr);
}

}  // namespace
}  // namespace kh::testing
