// Scroll views: the 0..1 normalised position, dragging, clamping, elastic return and inertia.
#include "tests/platform/ui/ui_fixture.h"

namespace kh::testing {
namespace {

using T = InputEvent::Type;

// A 400 x 200 viewport at (540, 960) with a 1000 x 600 content pinned at its top-left.
class ScrollRectTest : public UiFixture {
 protected:
  // The base class goes first because it sets the 1080 x 1920 screen and resets input and time.
  // The event system has to exist before any frame runs, since Frame passes input on only when
  // there is a current one.
  void SetUp() override {
    UiFixture::SetUp();
    es = MakeEventSystem();
    canvas = MakeCanvas();
    RectTransform* view = MakeRect("view", canvas, {0, 0}, {0, 0}, {400, 200}, {540, 960});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<Mask>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    // Anchor and pivot are both top-left, so the anchored position is the scroll offset itself.
    // The hidden part is 600 wide and 400 tall: x runs from 0 to -600 and y from 0 to 400.
    content = MakeRect("content", view, {0, 1}, {0, 1}, {1000, 600}, {0, 0}, {0, 1});
    scroll->content = content;
    scroll->viewport = view;
  }
  EventSystem* es = nullptr;
  Canvas* canvas = nullptr;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionFollowsTheUsualConvention) {
  // Content's top-left at the view's top-left: the left end and the top end show.
  ExpectVec2(scroll->normalizedPosition(), {0, 1});
  struct Case {
    glm::vec2 set, anchored;
  };
  const Case cases[] = {
      {{1, 1}, {-600, 0}},  // right end
      {{0, 0}, {0, 400}},   // bottom end: the content moved up by its hidden 400
      {{0.5f, 0.5f}, {-300, 200}},
      {{2, -1}, {-600, 400}},  // clamped to the ends
  };
  for (const Case& c : cases) {
    scroll->SetNormalizedPosition(c.set);
    ExpectVec2(content->anchoredPosition(), c.anchored);
    // The value read back is the clamped one, so (2, -1) returns as (1, 0).
    ExpectVec2(scroll->normalizedPosition(), glm::clamp(c.set, 0.0f, 1.0f));
  }
  // The last case left the view at (1, 0). Setting one axis must not disturb the other, so the
  // vertical value stays 0 while x goes to -0.25 * 600 = -150.
  scroll->SetHorizontalNormalizedPosition(0.25f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-5f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
  scroll->SetVerticalNormalizedPosition(1.0f);
  ExpectVec2(content->anchoredPosition(), {-150, 0});
}

TEST_F(ScrollRectTest, ContentNoWiderThanTheViewStaysPut) {
  content->SetSizeDelta({400, 600});
  scroll->SetHorizontalNormalizedPosition(1.0f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);
  // Nothing is hidden across, so there is no range to divide by, and the position reads 0 rather
  // than the 1 that was asked for.
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointer) {
  scroll->vertical = false;
  // Without inertia the content stays where the release left it, so the distance can be checked
  // exactly.
  scroll->inertia = false;
  Drag({600, 960}, {450, 980});
  EXPECT_NEAR(content->anchoredPosition().x, -150.0f, 1e-3f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);  // vertical scrolling is off
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEnds) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->inertia = false;
  Drag({600, 960}, {900, 960});  // pulling right past the left end
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);
  // The pointer travels 1000 to the left, well out of the view and off the screen, but only 600 of
  // content is hidden.
  Drag({700, 960}, {-300, 960});  // a long pull left, past the right end
  EXPECT_NEAR(content->anchoredPosition().x, -600.0f, 1e-3f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-5f);
}

TEST_F(ScrollRectTest, ElasticContentOverstretchesThenSpringsBack) {
  scroll->inertia = false;
  // The frames are written out instead of using Drag, because the stretch has to be read while the
  // button is still down.
  Frame({Mouse(T::MouseDown, {600, 960})});
  Frame({Mouse(T::MouseMove, {800, 960})});
  float stretched = content->anchoredPosition().x;
  EXPECT_GT(stretched, 0.0f);    // past the end...
  EXPECT_LT(stretched, 200.0f);  // ...but less than the pointer moved
  Frame({Mouse(T::MouseUp, {800, 960})});
  // Two seconds at 60 frames a second for the content to settle.
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, UnrestrictedContentStaysWhereItWasDragged) {
  scroll->movementType = ScrollRect::MovementType::Unrestricted;
  scroll->inertia = false;
  Drag({600, 960}, {800, 960});
  // A second of idle frames gives any pull back to the edge time to show.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NEAR(content->anchoredPosition().x, 200.0f, 1e-3f);
}

TEST_F(ScrollRectTest, InertiaCarriesAFlickOnAndThenStops) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  // 100 units in 4 frames is 25 a frame, a flick of about 1500 units a second to the left.
  Drag({700, 960}, {600, 960}, 4);
  float released = content->anchoredPosition().x;
  for (int i = 0; i < 30; ++i) Frame();
  float later = content->anchoredPosition().x;
  EXPECT_LT(later, released - 5.0f);
  for (int i = 0; i < 600; ++i) Frame();
  // An exact comparison: the velocity has to be set to zero in the end, not just shrink towards
  // it.
  EXPECT_EQ(scroll->velocity, glm::vec2(0.0f));
  EXPECT_GE(content->anchoredPosition().x, -600.0f - 1e-3f);
}

TEST_F(ScrollRectTest, ADragOverAButtonScrollsInsteadOfClicking) {
  int clicks = 0;
  Image* cell = MakeRect("cell", content, {0, 1}, {0, 1}, {150, 150}, {100, -100})
                    ->gameObject()
                    ->AddComponent<Image>();
  auto* button = cell->gameObject()->AddComponent<Button>();
  button->onClick.Add([&] { ++clicks; });
  // The view's top-left is at (340, 1060) and the cell's centre is 100 right of and 100 below it,
  // so this is (440, 960).
  glm::vec2 onCell{540 - 200 + 100, 960 + 100 - 100};
  // A plain tap first, to show that the button can be clicked and that the drag is what stops the
  // second click.
  Tap(onCell);
  EXPECT_EQ(clicks, 1);
  Frame({Mouse(T::MouseDown, onCell)});
  EXPECT_TRUE(button->pressed());
  // 40 units stay inside the cell's half width of 75, so the click is not lost merely because the
  // pointer left the button.
  Frame({Mouse(T::MouseMove, onCell + glm::vec2(-40, 0))});
  EXPECT_FALSE(button->pressed());  // the press turned into a scroll
  EXPECT_TRUE(scroll->dragging());
  Frame({Mouse(T::MouseUp, onCell + glm::vec2(-40, 0))});
  EXPECT_EQ(clicks, 1);
  EXPECT_LT(content->anchoredPosition().x, -30.0f);
}

TEST_F(ScrollRectTest, MouseWheelScrollsTheViewUnderThePointer) {
  scroll->horizontal = false;
  scroll->SetVerticalNormalizedPosition(0.5f);
  float y = content->anchoredPosition().y;
  InputEvent wheel;
  wheel.type = T::Wheel;
  wheel.wheel = {0, -1};  // one step down
  // The move comes first so that the pointer is over the view when the wheel event is handled.
  Frame({Mouse(T::MouseMove, {540, 960}), wheel});
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, y + scroll->scrollSensitivity);
  wheel.wheel = {0, 40};  // far up: stops at the top
  Frame({wheel});
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);
  wheel.wheel = {0, -1};
  // The view covers x 340 to 740 and y 860 to 1060. A step down that reached it would take the
  // position below 1.
  Frame({Mouse(T::MouseMove, {100, 100}), wheel});  // not over the view
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);
}

TEST_F(ScrollRectTest, DestroyedContentLeavesTheViewInert) {
  scene.DestroyImmediate(content->gameObject());
  EXPECT_EQ(scroll->normalizedPosition(), glm::vec2(0.0f));
  // The scroll view's reference reads as null once the object is gone. The fixture's own pointer
  // is not used after this.
  EXPECT_EQ(scroll->content, nullptr);
  // Nothing is checked after the drag; the test passes if input and frames run without content.
  Drag({600, 960}, {450, 960});
  Frame();
}

}  // namespace
}  // namespace kh::testing
