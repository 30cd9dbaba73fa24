// Anchors, pivots and sizes placing rectangles inside their parents, and their world corners.
#include <glm/gtc/quaternion.hpp>

#include "tests/platform/ui/ui_fixture.h"

namespace kh::testing {
namespace {

// These tests place rectangles by anchors, pivot and size, then compare three views of the result.
// rect() is measured from the element's own pivot, localPosition from the parent's pivot, and
// anchoredPosition from the anchors. Size is the parent's size times the anchor span, plus
// sizeDelta. The tests then disturb the tree by resizing, moving, reparenting or changing a pivot,
// and read the values back at once, with no layout or canvas pass in between.
class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
  // Parent 400 x 200 with its pivot at the centre: its rect runs from (-200,-100) to (200,100).
  struct Case {
    const char* name;
    // The position is measured from the anchors; between stretched anchors, from the point that
    // the pivot's fraction picks out. For the top band that point is the middle of the parent's
    // top edge, (0, 100), so a position of (0, -30) gives the local (0, 70).
    glm::vec2 anchorMin, anchorMax, sizeDelta, position, pivot;
    Rect rect;                // expected local rect
    glm::vec2 localPosition;  // expected pivot position in the parent
  };
  const Case cases[] = {
      {"centre point",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 50},
       {10, 20},
       {0.5f, 0.5f},
       {-50, -25, 100, 50},
       {10, 20}},
      {"bottom-left point, pivot at its corner",
       {0, 0},
       {0, 0},
       {100, 50},
       {5, 5},
       {0, 0},
       {0, 0, 100, 50},
       {-195, -95}},
      {"top-right point, pivot top-right",
       {1, 1},
       {1, 1},
       {80, 40},
       {-10, -10},
       {1, 1},
       {-80, -40, 80, 40},
       {190, 90}},
      {"full stretch with 20 inset",
       {0, 0},
       {1, 1},
       {-40, -40},
       {0, 0},
       {0.5f, 0.5f},
       {-180, -80, 360, 160},
       {0, 0}},
      {"top band stretched across",
       {0, 1},
       {1, 1},
       {0, 60},
       {0, -30},
       {0.5f, 0.5f},
       {-200, -30, 400, 60},
       {0, 70}},
      {"stretch with pivot bottom-left",
       {0, 0},
       {1, 1},
       {0, 0},
       {0, 0},
       {0, 0},
       {0, 0, 400, 200},
       {-200, -100}},
  };
  // One parent serves every case. The children pile up under it, which is harmless because a
  // child's placement depends on its parent and not on its siblings.
  RectTransform* parent = MakeRect("parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
  for (const Case& c : cases) {
    RectTransform* rt =
        MakeRect(c.name, parent, c.anchorMin, c.anchorMax, c.sizeDelta, c.position, c.pivot);
    // In the 20 inset case the width is 400 * 1 - 40 = 360, and half of that lies left of the
    // centre pivot, so x is -180.
    Rect r = rt->rect();
    EXPECT_NEAR(r.x, c.rect.x, 1e-4f) << c.name;
    EXPECT_NEAR(r.y, c.rect.y, 1e-4f) << c.name;
    EXPECT_NEAR(r.width, c.rect.width, 1e-4f) << c.name;
    EXPECT_NEAR(r.height, c.rect.height, 1e-4f) << c.name;
    ExpectVec2(glm::vec2(rt->transform().localPosition), c.localPosition, 1e-4f, c.name);
    // Reading the position back must give the value that was set, whatever the anchors and pivot
    // are.
    ExpectVec2(rt->anchoredPosition(), c.position, 1e-4f, c.name);
  }
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentIsResized) {
  RectTransform* parent = MakeRect("parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
  RectTransform* stretched = MakeRect("stretched", parent, {0, 0}, {1, 1}, {-20, -20});
  RectTransform* corner = MakeRect("corner", parent, {1, 1}, {1, 1}, {30, 30}, {-15, -15});
  RectTransform* grandchild = MakeRect("grandchild", stretched, {0, 0}, {0, 0}, {10, 10}, {5, 5});
  // Depths other than zero, so that a resize which rewrites the whole local position instead of x
  // and y is caught.
  parent->transform().localPosition.z = 7.0f;
  corner->transform().localPosition.z = 3.0f;

  // No update call follows: the new size has to reach the children, and through the stretched one
  // the grandchild, within this call.
  parent->SetSizeDelta({600, 300});

  EXPECT_FLOAT_EQ(stretched->rect().width, 580.0f);
  EXPECT_FLOAT_EQ(stretched->rect().height, 280.0f);
  // The parent's top-right corner is now at (300, 150), and the child keeps its offset of (-15,
  // -15) from it. Before the resize it was at (185, 85).
  ExpectVec2(glm::vec2(corner->transform().localPosition), {285, 135});
  ExpectVec2(corner->anchoredPosition(), {-15, -15});
  EXPECT_FLOAT_EQ(corner->transform().localPosition.z, 3.0f);  // z is left alone
  // The grandchild sits at the stretched child's bottom-left corner plus its offset.
  ExpectVec2(glm::vec2(grandchild->transform().localPosition), {-290 + 5, -140 + 5});
}

TEST_F(RectTransformTest, DirectMovesOfTheTransformShowInAnchoredPosition) {
  RectTransform* parent = MakeRect("parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
  RectTransform* child = MakeRect("child", parent, {0, 0}, {0, 0}, {10, 10}, {50, 50});
  child->transform().SetPosition({0, 0, 0});  // the parent's pivot
  // The anchors are at the parent's bottom-left corner, (-200, -100), so the parent's centre is
  // (200, 100) away from them.
  ExpectVec2(child->anchoredPosition(), {200, 100});
  // ...and survive the parent growing, as an offset from the anchors.
  parent->SetSizeDelta({800, 200});
  ExpectVec2(child->anchoredPosition(), {200, 100});
  // The corner moved out to (-400, -100) and the child went with it, keeping the offset it got
  // from the direct move.
  ExpectVec2(glm::vec2(child->transform().localPosition), {-400 + 200, -100 + 100});
}

TEST_F(RectTransformTest, ReparentedElementKeepsItsWorldPlaceAndReadsTheNewAnchors) {
  RectTransform* a = MakeRect("a", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
  RectTransform* b = MakeRect("b", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {1000, 0});
  b->transform().localPosition = {1000, 0, 0};
  RectTransform* child = MakeRect("child", a, {0, 0}, {0, 0}, {10, 10}, {0, 0});
  glm::vec3 world = child->transform().position();
  // The flag asks for the world place to be kept, so the anchored position has to change to fit
  // the new parent.
  child->transform().SetParent(&b->transform(), true);
  EXPECT_NEAR(child->transform().position().x, world.x, 1e-3f);
  // b's bottom-left corner is at (950, -50) in the world; the child is at (-200, -100).
  ExpectVec2(child->anchoredPosition(), {-200 - 950, -100 + 50});
  // Setting an unchanged size still must not pull the child back to the anchored position it had
  // under a.
  b->SetSizeDelta({100, 100});  // nothing changed: nothing moves
  EXPECT_NEAR(child->transform().position().x, world.x, 1e-3f);
}

TEST_F(RectTransformTest, NewElementSitsAtItsAnchorsUnlessAlreadyPlaced) {
  RectTransform* list =
      MakeRect("list", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}, {0, 1});
  // The object is still at the local origin when the component is added, so it is put at its
  // anchors, here the middle of the list.
  auto* fresh = scene.CreateObject("fresh", &list->transform())->AddComponent<RectTransform>();
  ExpectVec2(fresh->anchoredPosition(), {0, 0});
  ExpectVec2(glm::vec2(fresh->transform().localPosition), {200, -100});  // the list's centre
  GameObject* placed = scene.CreateObject("placed", &list->transform());
  // Set before the component is added, since a local position other than zero is what marks the
  // object as already placed.
  placed->transform().localPosition = {10, -20, 0};
  auto* rt = placed->AddComponent<RectTransform>();
  ExpectVec2(glm::vec2(rt->transform().localPosition), {10, -20});
  // The list's centre is at (200, -100) from its top-left pivot, so the offset from the anchors is
  // (-190, 80).
  ExpectVec2(rt->anchoredPosition(), {10 - 200, -20 + 100});
}

TEST_F(RectTransformTest, WithoutAParentRectTheParentCountsAsAZeroRect) {
  RectTransform* rt = MakeRect("root", nullptr, {0, 0}, {1, 1}, {50, 40}, {3, 4}, {0, 0});
  // The full anchor span of a zero-sized parent adds nothing, which leaves sizeDelta as the whole
  // size and puts the anchors at the origin.
  EXPECT_FLOAT_EQ(rt->rect().width, 50.0f);
  EXPECT_FLOAT_EQ(rt->rect().height, 40.0f);
  ExpectVec2(glm::vec2(rt->transform().localPosition), {3, 4});
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsOnStretchedAndPointAnchors) {
  RectTransform* parent = MakeRect("parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
  RectTransform* stretched = MakeRect("s", parent, {0, 0}, {1, 1}, {0, 0});
  stretched->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  EXPECT_FLOAT_EQ(stretched->rect().width, 300.0f);
  // The anchors stay stretched over the parent's 400, so a width of 300 has to be stored as a
  // difference of -100.
  EXPECT_FLOAT_EQ(stretched->sizeDelta().x, -100.0f);
  RectTransform* point = MakeRect("p", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
  // With point anchors the span is zero, and the requested height is the size delta itself.
  point->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 77.31f);
  EXPECT_FLOAT_EQ(point->rect().height, 77.31f);
  EXPECT_FLOAT_EQ(point->size().y, 77.31f);
}

TEST_F(RectTransformTest, WorldCornersGoThroughParentScaleAndRotation) {
  RectTransform* parent = MakeRect("parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
  parent->transform().localPosition = {100, 50, 0};
  parent->transform().localScale = {2, 2, 1};
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  RectTransform* child = MakeRect("child", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 10}, {0, 0});
  glm::vec3 c[4];
  // The corners come in the order bottom-left, top-left, top-right, bottom-right, and the expected
  // list below depends on it.
  child->GetWorldCorners(c);
  // Local bottom-left (-10,-5) doubled is (-20,-10); a quarter turn makes it (10,-20).
  const glm::vec2 expected[4] = {{110, 30}, {90, 30}, {90, 70}, {110, 70}};
  for (int i = 0; i < 4; ++i) ExpectVec2(glm::vec2(c[i]), expected[i], 1e-3f, std::to_string(i));
}

TEST_F(RectTransformTest, ChangingThePivotMovesTheRectangleAroundTheSamePivotPoint) {
  RectTransform* parent = MakeRect("parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
  RectTransform* rt = MakeRect("rt", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0});
  // The pivot stays where it was in the parent and the rectangle moves around it. It spanned -50
  // to 50 both ways; now it hangs right of and below the pivot, with x from 0 to 100 and y from
  // -100 to 0.
  rt->SetPivot({0, 1});
  Rect r = rt->rect();
  EXPECT_FLOAT_EQ(r.x, 0.0f);
  EXPECT_FLOAT_EQ(r.y, -100.0f);
  ExpectVec2(rt->anchoredPosition(), {0, 0});
}

}  // namespace
}  // namespace kh::testing
