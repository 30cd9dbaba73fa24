// The reference-resolution scaler, overlay and camera canvases, and screen <-> local conversions.
#include <cmath>

#include "platform/render/camera.h"
#include "tests/platform/ui/ui_fixture.h"

namespace kh::testing {
namespace {

// Checks how a canvas turns its layout units into pixels and how points travel back the other way.
// The tests set the screen size or a camera, let the canvas update, then compare world corners and
// converted points with values worked out by hand. Overlay tests pass a null camera to the
// conversion helpers, while camera tests pass the camera that views the canvas. Screen size is
// shared static state that a canvas picks up when it is created or updated, so a test that changes
// it later must force an update before reading results.
class CanvasTest : public UiFixture {};

TEST_F(CanvasTest, ScalerBlendsWidthAndHeightLogarithmically) {
  struct Case {
    int w, h;
    float match, scale;
  };
  const Case cases[] = {
      {1080, 1920, 0.5f, 1.0f},
      {540, 960, 0.5f, 0.5f},
      {2160, 1920, 0.5f, std::sqrt(2.0f)},  // twice as wide, as tall: half a doubling
      {2160, 960, 0.5f, 1.0f},              // twice as wide, half as tall: they cancel
      {2160, 960, 0.0f, 2.0f},              // width only
      {2160, 960, 1.0f, 0.5f},              // height only
      {720, 1280, 0.5f, 2.0f / 3.0f},
  };
  // A bare scaler with no canvas is enough, since ScaleFor depends only on the size passed in and
  // the match value. The reference is 1080x1920. For 2160x1920 at match 0.5, the width ratio is 2
  // (log2 is 1) and the height ratio is 1 (log2 is 0), so the blend is 0.5 and the scale is 2^0.5,
  // about 1.414.
  CanvasScaler scaler;
  for (const Case& c : cases) {
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFor(c.w, c.h), c.scale, 1e-5f)
        << c.w << "x" << c.h << " match " << c.match;
  }
}

TEST_F(CanvasTest, OverlayCanvasMakesWorldUnitsScreenPixels) {
  // The size is set before the canvas is made, so no forced update is needed. Both ratios,
  // 720/1080 and 1280/1920, are 2/3, so the match value cannot affect the result.
  Screen::width = 720;
  Screen::height = 1280;
  Canvas* canvas = MakeCanvas();
  auto* rt = canvas->gameObject()->GetComponent<RectTransform>();
  EXPECT_NEAR(canvas->scaleFactor(), 2.0f / 3.0f, 1e-5f);
  EXPECT_NEAR(rt->rect().width, 1080.0f, 1e-2f);
  EXPECT_NEAR(rt->rect().height, 1920.0f, 1e-2f);
  glm::vec3 corners[4];
  rt->GetWorldCorners(corners);
  // Corner 0 is the bottom left and corner 2 the top right. The rect stays 1080x1920 in its own
  // units while the world corners are already in pixels.
  ExpectVec2(glm::vec2(corners[0]), {0, 0}, 1e-2f);
  ExpectVec2(glm::vec2(corners[2]), {720, 1280}, 1e-2f);

  // A 100-unit box in the top-right corner covers the top-right 66.7 pixels.
  RectTransform* box = MakeRect("box", canvas, {1, 1}, {1, 1}, {100, 100}, {0, 0}, {1, 1});
  // At scale 2/3 the box spans x from 653.3 to 720 and y from 1213.3 to 1280, so x 700 is inside
  // and x 640 falls just left of it.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {700, 1260}, nullptr));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {640, 1260}, nullptr));
  glm::vec2 local;
  // The pivot is the box's top-right corner, so local coordinates run negative from there: 33.333
  // pixels to the left, divided by 2/3, is 50 units, hence (-50, 0).
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {720 - 33.333f, 1280},
                                                                       nullptr, local));
  ExpectVec2(local, {-50, 0}, 1e-2f);
  // With no camera, world x and y are returned unchanged as pixels.
  EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(nullptr, {12, 34, 0}), glm::vec2(12, 34));
}

TEST_F(CanvasTest, ScalerAddedAfterTheCanvasAppliesAtOnce) {
  Screen::width = 540;
  Screen::height = 960;
  GameObject* o = scene.CreateObject("late");
  Canvas* canvas = o->AddComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  // No update is forced between adding the scaler and reading the canvas, so the new factor has to
  // be in place as soon as AddComponent returns. The rect is then 540 / 0.5 = 1080 units wide.
  o->AddComponent<CanvasScaler>();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  EXPECT_FLOAT_EQ(o->GetComponent<RectTransform>()->rect().width, 1080.0f);
}

TEST_F(CanvasTest, OverlayCanvasFollowsAScreenResize) {
  Canvas* canvas = MakeCanvas();
  // The anchors stretch the bar across the canvas's bottom edge. Its centre is 100 units up and
  // its height 200, so it rests exactly on the edge.
  RectTransform* bar = MakeRect("bar", canvas, {0, 0}, {1, 0}, {0, 200}, {0, 100});
  Screen::width = 1440;
  Screen::height = 1920;
  // The canvas was laid out for the earlier screen size, so it has to be updated before its scale
  // and its children are read.
  Canvas::ForceUpdateCanvases();
  float s = canvas->scaleFactor();
  // Only the width changed, by 4/3, and half of that in log space is sqrt(4/3), about 1.155. The
  // bar is then about 1247 units wide but still 1440 pixels, and its 200 units of height cover
  // about 231 pixels.
  EXPECT_NEAR(s, std::sqrt(1440.0f / 1080.0f), 1e-4f);
  EXPECT_NEAR(bar->rect().width, 1440.0f / s, 1e-2f);
  glm::vec3 corners[4];
  bar->GetWorldCorners(corners);
  ExpectVec2(glm::vec2(corners[0]), {0, 0}, 1e-2f);
  ExpectVec2(glm::vec2(corners[2]), {1440, 200 * s}, 1e-2f);
}

struct CameraCase {
  const char* name;
  bool orthographic;
  glm::vec3 position;
  glm::vec3 euler;
};

// Runs the same checks for each camera pose. The expected pixels do not depend on the pose,
// because the canvas is placed and sized to fill whatever the camera sees.
class CameraCanvasTest : public CanvasTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraCanvasTest, FillsTheCameraViewAndConvertsScreenPoints) {
  const CameraCase& c = GetParam();
  GameObject* camObj = scene.CreateObject("UICamera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographic = c.orthographic;
  cam->orthographicSize = 6.0f;
  cam->fieldOfView = 50.0f;
  camObj->transform().localPosition = c.position;
  camObj->transform().SetLocalEulerAngles(c.euler);

  Canvas* canvas = MakeCanvas();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  canvas->planeDistance = 20.0f;
  // Mode, camera and distance are plain fields, so the canvas must be updated after they are set
  // and before its corners are read.
  canvas->UpdateCanvas();
  auto* rt = canvas->gameObject()->GetComponent<RectTransform>();

  // The canvas's corners land on the screen's corners.
  glm::vec3 corners[4];
  rt->GetWorldCorners(corners);
  ExpectVec2(RectTransformUtility::WorldToScreenPoint(cam, corners[0]), {0, 0}, 0.05f, c.name);
  ExpectVec2(RectTransformUtility::WorldToScreenPoint(cam, corners[2]), {1080, 1920}, 0.05f,
             c.name);
  // The z of a screen point is the depth in front of the camera, so it must equal planeDistance
  // even when the camera is turned.
  EXPECT_NEAR(cam->WorldToScreenPoint(corners[0]).z, 20.0f, 1e-3f) << c.name;

  // A screen point maps to the local point of a child and back.
  RectTransform* panel = MakeRect("panel", canvas, {0, 0}, {0, 0}, {200, 100}, {300, 400});
  glm::vec2 local;
  // The screen is 1080x1920, so one unit is one pixel. The panel is centred on (300, 400) and
  // spans x 200 to 400 and y 350 to 450, which puts (350, 420) at local (50, 20) and leaves (450,
  // 420) outside.
  ASSERT_TRUE(
      RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {350, 420}, cam, local))
      << c.name;
  ExpectVec2(local, {50, 20}, 0.01f, c.name);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(panel, {350, 420}, cam));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(panel, {450, 420}, cam));
  glm::vec3 world = panel->transform().TransformPoint({50, 20, 0});
  ExpectVec2(RectTransformUtility::WorldToScreenPoint(cam, world), {350, 420}, 0.01f, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraCanvasTest,
    ::testing::Values(CameraCase{"ortho", true, {0, 0, 0}, {0, 0, 0}},
                      CameraCase{"ortho looking down", true, {3, 10, -2}, {90, 0, 0}},
                      CameraCase{"perspective", false, {1, 2, 3}, {0, 0, 0}},
                      CameraCase{"perspective turned", false, {0, 5, 0}, {30, 45, 0}}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in parameter names, so the spaces
      // must be replaced.
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(CanvasTest, ScreenPointBehindTheCameraMissesTheCanvasPlane) {
  GameObject* camObj = scene.CreateObject("cam");
  auto* cam = camObj->AddComponent<Camera>();
  RectTransform* behind = MakeRect("behind", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
  // The camera keeps its default pose and looks along +z, so a plane at z = -10 lies behind it.
  // The ray through the screen centre never meets that plane going forward, and the conversion
  // must report false.
  behind->transform().localPosition = {0, 0, -10};
  glm::vec2 local;
  EXPECT_FALSE(
      RectTransformUtility::ScreenPointToLocalPointInRectangle(behind, {540, 960}, cam, local));
}

TEST_F(CanvasTest, CameraCanvasWhoseCameraIsDestroyedFallsBackToTheScreen) {
  GameObject* camObj = scene.CreateObject("cam");
  auto* cam = camObj->AddComponent<Camera>();
  Canvas* canvas = MakeCanvas();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  canvas->UpdateCanvas();
  EXPECT_EQ(canvas->eventCamera(), cam);
  scene.DestroyImmediate(camObj);
  // The update after the destruction is where the canvas is expected to drop its camera pointer.
  // Its corners then come out in screen pixels, as for an overlay canvas.
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(canvas->worldCamera, nullptr);
  EXPECT_EQ(canvas->eventCamera(), nullptr);
  glm::vec3 corners[4];
  canvas->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(corners);
  ExpectVec2(glm::vec2(corners[2]), {1080, 1920}, 1e-2f);
}

TEST_F(CanvasTest, NestedCanvasSortsWithItsRootUnlessItOverrides) {
  Canvas* root = MakeCanvas("root", 3);
  GameObject* inner = scene.CreateObject("inner", &root->transform());
  inner->AddComponent<RectTransform>();
  auto* nested = inner->AddComponent<Canvas>();
  EXPECT_FALSE(nested->isRootCanvas());
  EXPECT_EQ(nested->rootCanvas(), root);
  EXPECT_EQ(nested->sortingCanvas(), root);
  // The flag is read when sortingCanvas is called, so no canvas update is needed for the nested
  // canvas to become its own sorting canvas.
  nested->overrideSorting = true;
  EXPECT_EQ(nested->sortingCanvas(), nested);
}

}  // namespace
}  // namespace kh::testing
