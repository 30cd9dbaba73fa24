// Canvas-group alpha down the tree, and the UI system's per-frame pass.
#include "platform/ui/ui_system.h"
#include "tests/platform/ui/ui_fixture.h"

namespace kh::testing {
namespace {

// Checks the opacity a graphic inherits from canvas groups above it, and drives the UI system as a
// running game would. Each call to BeforeUpdate follows a BeginFrame that supplies its input, then
// brings canvases and layout up to date and handles the pointer. The pause test goes through the
// same class to drop a press that is under way.
class GraphicTest : public UiFixture {};

TEST_F(GraphicTest, CanvasGroupAlphaMultipliesDownTheTree) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeRect("panel", canvas, {0, 0}, {1, 1}, {0, 0});
  RectTransform* row = MakeRect("row", panel, {0, 0}, {1, 1}, {0, 0});
  Image* icon = MakeBox("icon", row, {10, 10}, {10, 10});
  icon->color.a = 0.5f;  // drawn alpha = colour alpha x groups; the groups alone here
  EXPECT_FLOAT_EQ(icon->EffectiveAlpha(), 1.0f);
  canvas->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* rowGroup = row->gameObject()->AddComponent<CanvasGroup>();
  rowGroup->alpha = 0.35f;
  // The two groups multiply to 0.175, and the panel between them has no group and changes nothing.
  EXPECT_FLOAT_EQ(icon->EffectiveAlpha(), 0.5f * 0.35f);
  rowGroup->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(icon->EffectiveAlpha(), 0.35f);
  // Disabling the group removes its alpha and its ignore flag together, so the canvas's 0.5
  // applies again.
  rowGroup->SetEnabled(false);
  EXPECT_FLOAT_EQ(icon->EffectiveAlpha(), 0.5f);
}

TEST_F(GraphicTest, UiSystemFollowsTheScreenLaysOutAndClicks) {
  EventSystem* es = MakeEventSystem();
  (void)es;
  Canvas* canvas = MakeCanvas();
  RectTransform* bottom = MakeRect("bottom", canvas, {0, 0}, {1, 0}, {0, 300}, {0, 150});
  auto* group = bottom->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->childControlWidth = group->childControlHeight = true;
  RectTransform* cell = MakeRect("cell", bottom, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
  cell->gameObject()->AddComponent<Image>();
  int clicks = 0;
  cell->gameObject()->AddComponent<Button>()->onClick.Add([&] { ++clicks; });

  UiSystem ui;
  // At 2160x1920 the scale is sqrt(2), so the strip is about 1527 units wide.
  Screen::width = 2160;  // a landscape-ish resize
  Input::BeginFrame({});
  ui.BeforeUpdate(scene);
  float s = canvas->scaleFactor();
  EXPECT_NEAR(bottom->rect().width, 2160.0f / s, 1e-2f);
  EXPECT_NEAR(cell->rect().width, 2160.0f / s, 1e-2f);  // the group filled the new width

  // x 2000 lies beyond the former 1080-pixel screen, so the click lands only if the cell, made 10
  // units wide, was stretched first.
  Input::BeginFrame({Mouse(InputEvent::Type::MouseDown, {2000, 100})});
  ui.BeforeUpdate(scene);
  Input::BeginFrame({Mouse(InputEvent::Type::MouseUp, {2000, 100})});
  ui.BeforeUpdate(scene);
  EXPECT_EQ(clicks, 1);
}

TEST_F(GraphicTest, GoingToTheBackgroundCancelsAPressWithoutAClick) {
  EventSystem* es = MakeEventSystem();
  Canvas* canvas = MakeCanvas();
  Image* img = MakeBox("b", canvas, {300, 300}, {200, 100});
  auto* button = img->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  Frame({Mouse(InputEvent::Type::MouseDown, {300, 300})});
  EXPECT_TRUE(es->pointerPressed());
  UiSystem ui;
  // This UiSystem has not run a frame, yet it must reach the press held by the event system. The
  // release that follows then has no press to complete.
  ui.OnPause(true);
  EXPECT_FALSE(button->pressed());
  EXPECT_FLOAT_EQ(img->transform().localScale.x, 1.0f);
  Frame({Mouse(InputEvent::Type::MouseUp, {300, 300})});
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace kh::testing
