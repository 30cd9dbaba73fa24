// Vertical and horizontal layout groups, layout elements, content size fitters and preferred sizes.
#include "tests/platform/ui/ui_fixture.h"

namespace kh::testing {
namespace {

// These tests build a small tree of rectangles, set the properties of layout components on it, run
// a layout pass and read the resulting rects back. The pass is started in one of three ways: a
// group's own SetLayout, a forced rebuild from one root, or the canvas-wide update that a frame
// performs. Results are read as distances from the list's top-left corner, which is also its
// pivot, so expected values add up like padding, rows and gaps on paper. A property changed after
// a pass is followed by another pass before anything is checked.
class LayoutTest : public UiFixture {
 protected:
  // A list 500 wide and 1000 tall, pivot at its top-left, as a clue list is built.
  RectTransform* MakeList() {
    Canvas* canvas = MakeCanvas();
    // With the pivot at the top-left corner, local (0, 0) of the list is that corner. TopOffset
    // and LeftOffset rely on this and would be off by part of the list's size with another pivot.
    RectTransform* list =
        MakeRect("list", canvas, {0, 0}, {0, 0}, {500, 1000}, {100, 1500}, {0, 1});
    return list;
  }
  // The row's own size is 10 x 10, so a height such as 77.31 in a check can only have come from
  // the preferred height set here. The preferred width is not set.
  RectTransform* Row(RectTransform* list, const std::string& name, float preferredHeight) {
    RectTransform* r = MakeRect(name, list, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    auto* le = r->gameObject()->AddComponent<LayoutElement>();
    le->preferredHeight = preferredHeight;
    return r;
  }
  // Top edge of a row measured down from the list's top.
  static float TopOffset(RectTransform* row) {
    // Y points up, so rows below the list's top have negative positions and the sign is turned at
    // the end. A 77.31 tall row starting 30 down has its centre pivot at -68.655 and r.y at
    // -38.655; -68.655 - 38.655 + 77.31 = -30, which gives 30.
    Rect r = row->rect();
    return -(row->transform().localPosition.y + r.y + r.height);
  }
  // rect().x is the left edge seen from the row's own pivot. For a 470 wide row with its pivot at
  // 245, that is 245 - 235 = 10.
  static float LeftOffset(RectTransform* row) {
    return row->transform().localPosition.x + row->rect().x;
  }
};

TEST_F(LayoutTest, VerticalGroupStacksRowsByPreferredHeight) {
  RectTransform* list = MakeList();
  auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->padding = {10, 20, 30, 0};  // left, right, top, bottom
  group->spacing = 5;
  group->childControlWidth = group->childControlHeight = true;
  group->childForceExpandWidth = true;
  group->childForceExpandHeight = false;
  RectTransform* a = Row(list, "a", 77.31f);
  RectTransform* skipped = Row(list, "skipped", 50);
  skipped->gameObject()->GetComponent<LayoutElement>()->ignoreLayout = true;
  RectTransform* hidden = Row(list, "hidden", 50);
  hidden->gameObject()->SetActive(false);
  RectTransform* b = Row(list, "b", 100);
  // A position no layout would choose, set before the pass so that any write to the ignored row
  // shows.
  skipped->SetAnchoredPosition({123, -456});

  group->SetLayout();

  EXPECT_FLOAT_EQ(TopOffset(a), 30.0f);
  // One gap, not three: the ignored and the inactive row between a and b take up neither height
  // nor spacing.
  EXPECT_FLOAT_EQ(TopOffset(b), 30.0f + 77.31f + 5.0f);
  EXPECT_FLOAT_EQ(a->rect().height, 77.31f);
  EXPECT_FLOAT_EQ(b->rect().height, 100.0f);
  // The list's 500 less 10 of left and 20 of right padding.
  EXPECT_FLOAT_EQ(a->rect().width, 470.0f);
  EXPECT_FLOAT_EQ(LeftOffset(a), 10.0f);
  ExpectVec2(skipped->anchoredPosition(), {123, -456});  // the layout leaves it alone
  // The sum runs along the stacking axis: top padding, two rows, one gap and a bottom padding of
  // 0, 212.31 in all.
  EXPECT_FLOAT_EQ(group->preferredSize(), 30.0f + 77.31f + 5.0f + 100.0f);

  group->reverseArrangement = true;
  group->SetLayout();
  EXPECT_FLOAT_EQ(TopOffset(b), 30.0f);
  EXPECT_FLOAT_EQ(TopOffset(a), 30.0f + 100.0f + 5.0f);
  // Back to normal order, or the last sibling in the next step would come out at the top.
  group->reverseArrangement = false;
  group->SetLayout();

  // Moving an ignored row back in and to the end puts it at the bottom.
  skipped->gameObject()->GetComponent<LayoutElement>()->ignoreLayout = false;
  // Rows stack in sibling order. This one was created between a and b, so without the move it
  // would land at 112.31, where b is.
  skipped->transform().SetAsLastSibling();
  group->SetLayout();
  EXPECT_FLOAT_EQ(TopOffset(skipped), 30.0f + 77.31f + 5.0f + 100.0f + 5.0f);
}

TEST_F(LayoutTest, AlignmentAndForceExpandPlaceUncontrolledChildren) {
  struct Case {
    const char* name;
    ChildAlignment alignment;
    bool expand;
    // Expected edges in list units, as TopOffset and LeftOffset measure them.
    float topA, topB, leftA;
  };
  // Two 100 x 100 rows in a 500 x 1000 list; spacing 0.
  const Case cases[] = {
      {"upper left", ChildAlignment::UpperLeft, false, 0, 100, 0},
      {"middle centre", ChildAlignment::MiddleCenter, false, 400, 500, 200},
      {"lower right", ChildAlignment::LowerRight, false, 800, 900, 400},
      {"expanded slots, upper", ChildAlignment::UpperLeft, true, 0, 500, 0},
      {"expanded slots, middle", ChildAlignment::MiddleLeft, true, 200, 700, 0},
  };
  for (const Case& c : cases) {
    // Every case builds a new canvas and list, so those of the case before are removed first.
    scene.Clear();
    RectTransform* list = MakeList();
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->childAlignment = c.alignment;
    // The rows leave 1000 - 200 = 800 free. Without expansion they stay together and alignment
    // shifts the pair by 0, 400 or 800. With it, each row gets 400 more and sits in a 500 tall
    // slot, so middle alignment puts the tops at 200 and 700.
    group->childForceExpandHeight = c.expand;
    group->childForceExpandWidth = false;
    RectTransform* a = MakeRect("a", list, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    RectTransform* b = MakeRect("b", list, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    group->SetLayout();
    EXPECT_FLOAT_EQ(TopOffset(a), c.topA) << c.name;
    EXPECT_FLOAT_EQ(TopOffset(b), c.topB) << c.name;
    EXPECT_FLOAT_EQ(LeftOffset(a), c.leftA) << c.name;
    // Expansion widens the slot, not the row, which keeps its own height.
    EXPECT_FLOAT_EQ(a->rect().height, 100.0f) << c.name;
  }
}

TEST_F(LayoutTest, HorizontalGroupSharesFlexibleWidth) {
  RectTransform* bar = MakeList();
  // The list becomes a 600 x 100 bar; its top-left pivot stays, so LeftOffset still holds.
  bar->SetSizeDelta({600, 100});
  auto* group = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->spacing = 10;
  group->childControlWidth = group->childControlHeight = true;
  group->childForceExpandWidth = false;
  group->childForceExpandHeight = true;
  RectTransform* fixed = MakeRect("fixed", bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
  auto* le = fixed->gameObject()->AddComponent<LayoutElement>();
  le->preferredWidth = 100;
  RectTransform* grow1 = MakeRect("grow1", bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
  auto* g1 = grow1->gameObject()->AddComponent<LayoutElement>();
  g1->preferredWidth = 50;
  g1->flexibleWidth = 1;
  RectTransform* grow3 = MakeRect("grow3", bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
  auto* g3 = grow3->gameObject()->AddComponent<LayoutElement>();
  g3->preferredWidth = 50;
  g3->flexibleWidth = 3;
  group->SetLayout();
  // 600 - 200 preferred - 20 spacing = 380 to share 1:3.
  EXPECT_FLOAT_EQ(fixed->rect().width, 100.0f);
  // One of four shares of 380 is 95. The widths 100, 145 and 335 plus 20 of spacing fill the 600
  // exactly.
  EXPECT_FLOAT_EQ(grow1->rect().width, 50.0f + 95.0f);
  EXPECT_FLOAT_EQ(grow3->rect().width, 50.0f + 285.0f);
  EXPECT_FLOAT_EQ(LeftOffset(grow3), 100.0f + 10.0f + 145.0f + 10.0f);
  EXPECT_FLOAT_EQ(grow3->rect().height, 100.0f);
  // The shared-out 380 is not part of the preferred size, which stays at 220 however wide the bar
  // is.
  EXPECT_FLOAT_EQ(group->preferredSize(), 100.0f + 50.0f + 50.0f + 20.0f);
}

TEST_F(LayoutTest, FitterSizesContentToItsGroupAndRebuildRunsParentsFirst) {
  RectTransform* content = MakeList();
  auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->childControlHeight = true;
  group->childControlWidth = true;
  group->childForceExpandHeight = false;
  group->padding = {0, 0, 8, 12};
  auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
  // The list starts 1000 tall, so a height of 260 after the rebuild shows that the fitter took it
  // from the group.
  fitter->verticalFit = ContentSizeFitter::Fit::PreferredSize;
  for (int i = 0; i < 3; ++i) Row(content, "row" + std::to_string(i), 80);

  LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  EXPECT_FLOAT_EQ(content->rect().height, 8.0f + 240.0f + 12.0f);
  EXPECT_FLOAT_EQ(LayoutRebuilder::GetPreferredHeight(content), 260.0f);

  // The per-frame pass picks up a change without being asked.
  content->transform().GetChild(1)->gameObject()->SetActive(false);
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(content->rect().height, 8.0f + 160.0f + 12.0f);
  // GetChild still counts the hidden row, so index 2 is the third row. It moves up to second
  // place: 8 of padding plus one 80 tall row.
  EXPECT_FLOAT_EQ(
      TopOffset(content->transform().GetChild(2)->gameObject()->GetComponent<RectTransform>()),
      88.0f);
}

TEST_F(LayoutTest, PreferredHeightComesFromElementThenLabelThenGroup) {
  RectTransform* list = MakeList();
  RectTransform* item = MakeRect("item", list, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 33});
  EXPECT_FLOAT_EQ(LayoutRebuilder::GetPreferredHeight(item), 33.0f);  // nothing: its own height
  auto* group = item->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->padding = {0, 0, 5, 5};
  // The group has no children, so its preferred height is its padding alone, 5 + 5.
  EXPECT_FLOAT_EQ(LayoutRebuilder::GetPreferredHeight(item), 10.0f);
  auto* label = item->gameObject()->AddComponent<Label>();
  label->text = "Two\nlines";
  float labelHeight = label->preferredHeight();
  // If the label were no taller than the group's 10, the next check could not tell which of the
  // two had answered.
  EXPECT_GT(labelHeight, 10.0f);
  EXPECT_FLOAT_EQ(LayoutRebuilder::GetPreferredHeight(item), labelHeight);
  auto* le = item->gameObject()->AddComponent<LayoutElement>();
  le->preferredHeight = 77.31f;
  EXPECT_FLOAT_EQ(LayoutRebuilder::GetPreferredHeight(item), 77.31f);
  // A disabled element drops out although its preferredHeight is still set, and the label answers
  // again.
  le->SetEnabled(false);
  EXPECT_FLOAT_EQ(LayoutRebuilder::GetPreferredHeight(item), labelHeight);
}

TEST_F(LayoutTest, WrappedLabelRowsAreMeasuredAtTheWidthTheGroupGives) {
  RectTransform* list = MakeList();
  auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->childControlWidth = group->childControlHeight = true;
  group->childForceExpandHeight = false;
  // At 4000 wide the text fits on one line. A height taken before the group narrows the row to 500
  // would be one line tall and fail the check below.
  RectTransform* row = MakeRect("row", list, {0.5f, 0.5f}, {0.5f, 0.5f}, {4000, 10});
  auto* label = row->gameObject()->AddComponent<Label>();
  label->fontSize = 40;
  label->text = "A rather long clue description that has to wrap over several lines in the list";
  float oneLine = label->resolvedFont()->LineHeight(40);
  group->SetLayout();
  EXPECT_FLOAT_EQ(row->rect().width, 500.0f);
  // More than two and a half lines means the text wrapped onto at least three.
  EXPECT_GT(row->rect().height, 2.5f * oneLine);
  EXPECT_FLOAT_EQ(row->rect().height, label->preferredHeight());
}

}  // namespace
}  // namespace kh::testing
