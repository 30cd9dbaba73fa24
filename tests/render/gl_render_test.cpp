// Pixels drawn by the window back end, rendered offscreen: meshes through a camera into a render
// texture, UI images, the spotlight overlay's hole, text, and baked icons. Skips where no GL ES
// context can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/sdl_gl/sdl_gl_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/debug_gui.h"
#include "platform/engine.h"
#include "platform/fx/trail_renderer.h"
#include "platform/render/camera.h"
#include "platform/render/icon_baker.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "tests/render/render_test_support.h"

namespace kh {
namespace {

// Draws small scenes in an offscreen window 160 pixels wide and 240 high, then compares single
// pixels of a screenshot with colours worked out by hand. The fixture makes a fresh engine for a
// test, or skips it when no context can be had; a test builds its objects through the camera and
// UI helpers, and Frame() runs the engine once and reads the picture back. Pixel coordinates count
// from the bottom-left, as UI positions do. The tests at the end do without the fixture, because
// the environment they change has to be set before a backend starts.
constexpr int kWidth = 160, kHeight = 240;

using render_test::Picture;

// A flat square in the plane y = 0, facing up, with sides of twice `half`. The corners run
// anticlockwise seen from above and the two triangles share the diagonal 0-2, so the front faces a
// camera looking down.
std::shared_ptr<Mesh> Quad(glm::vec4 color, float half) {
  auto m = std::make_shared<Mesh>();
  m->positions = {{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}};
  m->normals.assign(4, {0, 1, 0});
  m->colors.assign(4, color);
  m->indices = {0, 1, 2, 0, 2, 3};
  return m;
}

class GlRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Paused before the engine exists and resumed only after it is destroyed. GoogleTest runs
    // TearDown after a skipped SetUp too, so the pair stays balanced.
    KH_LEAK_CHECK_PAUSE();
    engine_ = std::make_unique<Engine>(std::make_unique<SdlGlBackend>());
    std::string error;
    if (!render_test::InitOffscreen(*engine_, kWidth, kHeight, &error)) {
      engine_.reset();
      GTEST_SKIP() << "no OpenGL ES 3 context can be made here, so nothing is drawn: " << error;
    }
  }
  void TearDown() override {
    // Null after a skip, where this does nothing. The engine goes first so that its shutdown still
    // falls inside the pause.
    engine_.reset();
    KH_LEAK_CHECK_RESUME();
  }

  // Asked of the engine at each call and not kept, since a test may replace engine_ halfway
  // through.
  Scene& scene() { return engine_->scene(); }

  // Looks straight down from y = 10, with world +x to the right and +z up the screen.
  // orthographicSize is half the view's height, so 10 units fill 240 pixels: 24 pixels a unit, and
  // 6.67 units across. The pixel positions in the tests rest on these numbers.
  Camera* TopDownCamera(glm::vec4 background) {
    GameObject* o = scene().CreateObject("Main Camera");
    o->tag = "MainCamera";
    o->transform().localPosition = {0, 10, 0};
    o->transform().SetLocalEulerAngles({90, 0, 0});
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 5.0f;
    cam->backgroundColor = background;
    return cam;
  }

  RectTransform* OverlayCanvas() {
    return render_test::OverlayCanvas(scene())->GetComponent<RectTransform>();
  }

  // `pos` is the lower-left corner measured from the parent's lower-left corner, and may be
  // negative. Under an overlay canvas both are in screen pixels.
  RectTransform* UiRect(RectTransform* parent, glm::vec2 pos, glm::vec2 size) {
    return render_test::UiRect(scene(), &parent->transform(), pos, size, {0, 0});
  }

  // Runs one whole frame before reading it, so a change made just before the call is in the
  // picture. Each call also moves the engine on by a frame, which matters to tests that count
  // frames.
  Picture Frame() {
    engine_->RunFrame();
    return render_test::Screenshot(engine_->backend(), "render_test");
  }

  std::unique_ptr<Engine> engine_;
};

TEST_F(GlRenderTest, UnlitQuadAndBackgroundLandWhereTheCameraSeesThem) {
  TopDownCamera({0, 0, 1, 1});
  // A red square of 4 x 4 world units at x in [2, 6]: the view is 5 * 2/3 units either side.
  GameObject* q = scene().CreateObject("Quad");
  q->transform().localPosition = {2.0f, 0, 0};
  // A half side of 1 round x = 2 covers x from 1 to 3, which is pixel columns 104 to 152.
  q->AddComponent<MeshFilter>()->mesh = Quad({1, 0, 0, 1}, 1.0f);
  q->AddComponent<MeshRenderer>()->material = std::make_shared<Material>("unlit");
  Picture p = Frame();
  ASSERT_EQ(p.width, kWidth);
  ASSERT_EQ(p.height, kHeight);
  // World x = 2 is 2 / (10/3) of the half width right of the centre.
  int qx = int(kWidth / 2 + 2.0f / (5.0f * kWidth / kHeight) * (kWidth / 2));
  // 5 * 160 / 240 is 3.33 units to half the width, so qx = 80 + 2 / 3.33 * 80 = 128, the middle of
  // the square.
  EXPECT_EQ(p.At(qx, kHeight / 2), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(p.At(10, 10), glm::ivec4(0, 0, 255, 255));
  // Column 60 is x = -0.8. A square drawn at the origin, its position ignored, would cover -1 to 1
  // and make this red.
  EXPECT_EQ(p.At(kWidth / 2 - 20, kHeight / 2), glm::ivec4(0, 0, 255, 255));
}

// Models are cached beyond a window's life (scene reloads, several engines in one process): a
// mesh drawn by an earlier context must be uploaded again, not drawn from stale handles.
TEST_F(GlRenderTest, MeshesAndTexturesOutliveTheirWindow) {
  // The mesh, texture and sprite are made outside the loop so that the very same objects reach the
  // second engine. Everything else is built again in each round.
  auto mesh = Quad({1, 0, 0, 1}, 1.0f);
  auto tex = std::make_shared<Texture2D>(1, 1);
  tex->SetPixel(0, 0, {0, 255, 0, 255});
  auto sprite = Sprite::Create(tex, "green");
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {
      // Destroyed before the next one is made. A plain assignment would construct the new engine
      // while the old window still stood.
      engine_.reset();
      engine_ = std::make_unique<Engine>(std::make_unique<SdlGlBackend>());
      std::string error;
      BackendConfig config;
      config.width = kWidth;
      config.height = kHeight;
      config.vsync = false;
      // Round 0 has already drawn in a context, so a failure here is a real one and no reason to
      // skip.
      ASSERT_TRUE(engine_->Init(config, &error)) << error;
    }
    TopDownCamera({0, 0, 1, 1});
    GameObject* q = scene().CreateObject("Quad");
    q->AddComponent<MeshFilter>()->mesh = mesh;
    q->AddComponent<MeshRenderer>()->material = std::make_shared<Material>("unlit");
    RectTransform* canvas = OverlayCanvas();
    UiRect(canvas, {10, 10}, {20, 20})->gameObject()->AddComponent<Image>()->sprite = sprite;
    Picture p = Frame();
    EXPECT_EQ(p.At(kWidth / 2, kHeight / 2), glm::ivec4(255, 0, 0, 255)) << "round " << round;
    EXPECT_EQ(p.At(20, 20), glm::ivec4(0, 255, 0, 255)) << "round " << round;
  }
}

TEST_F(GlRenderTest, CameraWithTargetTextureFillsItsReadback) {
  Camera* cam = TopDownCamera({0, 1, 0, 1});
  auto target = std::make_unique<RenderTexture>(32, 16);
  cam->targetTexture = target.get();
  GameObject* q = scene().CreateObject("Quad");
  q->AddComponent<MeshFilter>()->mesh = Quad({1, 1, 1, 1}, 1.0f);
  q->AddComponent<MeshRenderer>()->material = std::make_shared<Material>("unlit");
  engine_->RunFrame();
  // The readback is there as soon as the frame has run. An assertion, because the lines below
  // dereference it.
  ASSERT_TRUE(target->readback);
  ASSERT_EQ(target->readback->width(), 32);
  // The quad is 2 of the view's 10 units high, so about 3 of the 16 rows (6.4 to 9.6), and row 8
  // lies inside it.
  EXPECT_EQ(target->readback->GetPixel(16, 8), glm::u8vec4(255, 255, 255, 255));
  EXPECT_EQ(target->readback->GetPixel(1, 1), glm::u8vec4(0, 255, 0, 255));
  // The camera holds a bare pointer, and the engine outlives this function's `target`. Clearing it
  // keeps the camera from pointing at a destroyed texture during TearDown.
  cam->targetTexture = nullptr;
}

TEST_F(GlRenderTest, LitFloorIsBrighterInTheLightThanInTheShadowOfABlock) {
  TopDownCamera({0, 0, 0, 1});
  GameObject* floor = scene().CreateObject("Floor");
  floor->AddComponent<MeshFilter>()->mesh = Quad({0.8f, 0.8f, 0.8f, 1}, 8.0f);
  // No material is given, unlike the "unlit" quads elsewhere: the test counts on the default being
  // lit and taking shadows.
  floor->AddComponent<MeshRenderer>();
  GameObject* block = scene().CreateObject("Block");
  block->transform().localPosition = {0, 0, 0};
  auto m = std::make_shared<Mesh>();
  // A 1 x 3 x 1 column; the key light comes from above and in front, so its shadow lies
  // towards +z (up the screen).
  for (int face = 0; face < 6; ++face) {
    glm::vec3 n(0.0f);
    // face / 2 picks the axis and an odd face its positive side: face 0 looks along -x, face 3
    // along +y.
    n[face / 2] = face % 2 ? 1.0f : -1.0f;
    glm::vec3 u(0.0f), v(0.0f);
    // u and v are half a side along the two other axes, so c ± u ± v are the corners of one face
    // of a unit cube.
    u[(face / 2 + 1) % 3] = 0.5f;
    v[(face / 2 + 2) % 3] = 0.5f;
    glm::vec3 c = n * 0.5f;
    // Taken before the four corners are added, so it is the index of this face's first one. Faces
    // share no vertices, which lets each keep its own flat normal.
    auto b = std::uint32_t(m->positions.size());
    for (glm::vec3 p : {c - u - v, c + u - v, c + u + v, c - u + v}) {
      // Stretched to 3 high and raised by 1.5, so the column stands on the floor: a corner at y =
      // -0.5 goes to 0 and one at 0.5 goes to 3.
      m->positions.push_back(p * glm::vec3(1, 3, 1) + glm::vec3(0, 1.5f, 0));
      m->normals.push_back(n);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m->indices.push_back(b + i);
  }
  block->AddComponent<MeshFilter>()->mesh = m;
  block->AddComponent<MeshRenderer>();
  Picture p = Frame();
  auto brightness = [&](int x, int y) {
    glm::ivec4 c = p.At(x, y);
    return c.r + c.g + c.b;
  };
  int cx = kWidth / 2, cy = kHeight / 2;
  float pxPerUnit = kHeight / 10.0f;
  // At 24 pixels a unit, shadowY = 120 + 28 = 148 (z about 1.2, clear of the block's side at 0.5)
  // and litY = 120 - 48 = 72 (z = -2, on the side the light comes from).
  int shadowY = cy + int(1.2f * pxPerUnit), litY = cy - int(2.0f * pxPerUnit);
  // The shadow has to be over a tenth darker, so a floor of even brightness fails.
  EXPECT_LT(brightness(cx - 2, shadowY), brightness(cx, litY) * 9 / 10)
      << "no shadow behind the block, away from the light";
}

TEST_F(GlRenderTest, UiImageIsDrawnInScreenPixelsOverTheScene) {
  TopDownCamera({0, 0, 0, 1});
  RectTransform* canvas = OverlayCanvas();
  RectTransform* r = UiRect(canvas, {20, 30}, {40, 50});
  r->gameObject()->AddComponent<Image>()->color = {0, 1, 0, 1};
  Picture p = Frame();
  // The image covers columns 20 to 59 and rows 30 to 79. The four points are its middle, one pixel
  // in from its lower-left corner, two pixels left of it, and just above its top edge.
  EXPECT_EQ(p.At(40, 55), glm::ivec4(0, 255, 0, 255));
  EXPECT_EQ(p.At(21, 31), glm::ivec4(0, 255, 0, 255));
  EXPECT_EQ(p.At(18, 55), glm::ivec4(0, 0, 0, 255));
  EXPECT_EQ(p.At(40, 82), glm::ivec4(0, 0, 0, 255));
}

TEST_F(GlRenderTest, CoverageTextureDrawsAsWhiteWithItsAlphaLikeItsRgbaTwin) {
  TopDownCamera({0, 0, 0.5f, 1});
  // The same coverage ramp as one byte a pixel and as white RGBA, side by side, tinted.
  auto coverage = std::make_shared<Texture2D>(4, 1, Texture2D::Format::Alpha8);
  auto rgba = std::make_shared<Texture2D>(4, 1);
  for (int x = 0; x < 4; ++x) {
    // The ramp is 0, 85, 170, 255: from clear to opaque in four even steps.
    std::uint8_t a = std::uint8_t(x * 85);
    coverage->SetPixel(x, 0, {10, 20, 30, a});  // only the alpha is kept
    rgba->SetPixel(x, 0, {255, 255, 255, a});
  }
  EXPECT_EQ(coverage->pixels().size(), 4u);
  // Texel 2 was written as (10, 20, 30, 170). White comes back because one byte a pixel has no
  // room for the colour.
  EXPECT_EQ(coverage->GetPixel(2, 0), glm::u8vec4(255, 255, 255, 170));
  // Without blending between texels, each one is a flat block 20 pixels wide (80 / 4), and the
  // samples below fall in the blocks' middles.
  coverage->filterLinear = rgba->filterLinear = false;
  RectTransform* canvas = OverlayCanvas();
  Image* left = UiRect(canvas, {0, 100}, {80, 40})->gameObject()->AddComponent<Image>();
  left->sprite = Sprite::Create(coverage, "coverage");
  Image* right = UiRect(canvas, {80, 100}, {80, 40})->gameObject()->AddComponent<Image>();
  right->sprite = Sprite::Create(rgba, "rgba");
  left->color = right->color = {1, 0.5f, 0, 1};
  Picture p = Frame();
  for (int x = 0; x < 4; ++x) {
    glm::ivec4 a = p.At(x * 20 + 10, 120), b = p.At(80 + x * 20 + 10, 120);
    EXPECT_EQ(a, b) << "texel " << x;
  }
  // The comparisons above would hold as well if neither image were drawn; this shows that
  // something was.
  EXPECT_GT(p.At(70, 120).r, 200) << "an opaque texel keeps the tint";
}

TEST_F(GlRenderTest, CanvasGroupAlphaMultipliesTheColoursOwn) {
  TopDownCamera({0, 0, 0, 1});
  RectTransform* canvas = OverlayCanvas();
  RectTransform* group = UiRect(canvas, {0, 0}, {100, 100});
  group->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  RectTransform* r = UiRect(group, {10, 10}, {40, 40});
  r->gameObject()->AddComponent<Image>()->color = {1, 1, 1, 0.5f};
  Picture p = Frame();
  // 0.5 * 0.5 * 255 is about 64. Were only one of the two alphas applied, it would be 128.
  EXPECT_NEAR(p.At(30, 30).r, 64, 3) << "white at a quarter over black";
}

// A frame in which nothing changed is reused; any change that shows must draw it again.
TEST_F(GlRenderTest, UnchangedFramesAreReusedAndChangesAlwaysShow) {
  TopDownCamera({0, 0, 0, 1});
  RectTransform* canvas = OverlayCanvas();
  RectTransform* r = UiRect(canvas, {20, 20}, {60, 60});
  auto* img = r->gameObject()->AddComponent<Image>();
  img->color = {1, 0, 0, 1};
  img->type = Image::Type::Filled;
  RectTransform* t = UiRect(canvas, {0, 150}, {160, 60});
  auto* label = t->gameObject()->AddComponent<Label>();
  label->fontSize = 40;
  label->text = "a";
  auto mat = std::make_shared<Material>("UI/CircleHoleOverlay");
  mat->SetColor("_Color", {0, 0, 1, 1});
  // So far off that the hole misses the rectangle, which starts as solid blue. The "material" case
  // later brings the hole over it.
  mat->SetVector("_Center", {100000, 100000, 0, 0});
  RectTransform* o = UiRect(canvas, {120, 20}, {30, 30});
  o->gameObject()->AddComponent<Image>()->material = mat;

  // Counts the pixels with strong red in rows y0 up to but not including y1, over the full width.
  // The label has rows 150 to 209 to itself.
  auto inkIn = [](const Picture& p, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < kWidth; ++x) n += p.At(x, y).r > 128;
    return n;
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool(const Picture&)> shows;
  };
  // The cases run in this order on one scene and build on each other: "fill" expects the green
  // that "colour" set. A quarter of the 60-pixel image ends at column 35, so column 30 stays green
  // and 70 turns black. In "material" a hole of radius 100 swallows the 30 x 30 overlay, whose
  // corners are only 21 from its centre.
  const Case cases[] = {
      {"colour", [&] { img->color = {0, 1, 0, 1}; }, [](const Picture& p) { return p.At(50, 50).g == 255; }},
      {"fill", [&] { img->fillAmount = 0.25f; },
       [](const Picture& p) { return p.At(30, 50) == glm::ivec4(0, 255, 0, 255) && p.At(70, 50) == glm::ivec4(0, 0, 0, 255); }},
      {"text", [&] { label->text = "WWWW"; }, [&](const Picture& p) { return inkIn(p, 150, 210) > 400; }},
      {"material", [&] { mat->SetVector("_Center", {0, 0, 0, 0}); mat->SetFloat("_Radius", 100); },
       [](const Picture& p) { return p.At(135, 35).b == 0; }},
      {"activity", [&] { r->gameObject()->SetActive(false); },
       [](const Picture& p) { return p.At(30, 50) == glm::ivec4(0, 0, 0, 255); }},
  };
  Frame();
  for (const Case& c : cases) {
    Frame();  // settle: the antialiased layer...
    Frame();  // ...then a frame that is reused
    c.change();
    EXPECT_TRUE(c.shows(Frame())) << c.what;
  }
}

TEST_F(GlRenderTest, CameraCanvasDrawsWhereAnOverlayWould) {
  Camera* cam = TopDownCamera({0, 0, 0, 1});
  // Both modes must put the same rectangle, columns 20 to 59, on the same pixels; column 64 is
  // just right of it.
  for (bool throughCamera : {false, true}) {
    GameObject* o = scene().CreateObject(throughCamera ? "CameraCanvas" : "OverlayCanvas");
    o->AddComponent<RectTransform>();
    auto* canvas = o->AddComponent<Canvas>();
    canvas->renderMode = throughCamera ? RenderMode::ScreenSpaceCamera : RenderMode::ScreenSpaceOverlay;
    canvas->worldCamera = cam;
    canvas->planeDistance = 5.0f;
    Canvas::ForceUpdateCanvases();
    RectTransform* r = UiRect(o->GetComponent<RectTransform>(), {20, 30}, {40, 50});
    r->SetAnchors({0, 0}, {0, 0});
    r->gameObject()->AddComponent<Image>()->color = {1, 1, 0, 1};
    Picture p = Frame();
    EXPECT_EQ(p.At(40, 55), glm::ivec4(255, 255, 0, 255)) << (throughCamera ? "camera" : "overlay");
    EXPECT_EQ(p.At(64, 55), glm::ivec4(0, 0, 0, 255)) << (throughCamera ? "camera" : "overlay");
    // Removed at once, so that the first round's canvas cannot supply the pixels the second is
    // checked for.
    scene().DestroyImmediate(o);
  }
}

TEST_F(GlRenderTest, SpritesAndTrailsBlendOverTheRoom) {
  TopDownCamera({0, 0, 0, 1});
  auto tex = std::make_shared<Texture2D>(2, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) tex->SetPixel(x, y, {255, 255, 255, 255});
  GameObject* s = scene().CreateObject("Sprite");
  s->transform().localPosition = {-2, 1, 2};
  s->transform().SetLocalEulerAngles({90, 0, 0});  // lying flat, facing the camera above
  auto* sr = s->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Create(tex, "white square");
  sr->sprite->pixelsPerUnit = 1.0f;  // 2 x 2 world units
  sr->color = {0, 1, 0, 0.5f};

  GameObject* mover = scene().CreateObject("Mover");
  auto* trail = mover->AddComponent<TrailRenderer>();
  // Long beside the few frames below, so the start of the path has not faded when the picture is
  // taken.
  trail->time = 5.0f;
  trail->startWidth = trail->endWidth = 0.6f;
  trail->startColor = trail->endColor = {1, 0, 0, 1};
  // One frame at each of 11 places from x = -2 to x = 2, because the trail has to see the object
  // on its way; a single jump would give it no path to follow.
  for (int i = 0; i <= 10; ++i) {
    mover->transform().localPosition = {-2.0f + 0.4f * float(i), 1, -2};
    engine_->RunFrame();
  }
  Picture p = Frame();
  float pxPerUnit = kHeight / 10.0f;
  // From world x and z to a pixel: (-2, 2) becomes (80 - 48, 120 + 48) = (32, 168).
  auto at = [&](float wx, float wz) { return p.At(kWidth / 2 + int(wx * pxPerUnit), kHeight / 2 + int(wz * pxPerUnit)); };
  glm::ivec4 sprite = at(-2, 2), ribbon = at(0, -2), empty = at(0, 2);
  EXPECT_NEAR(sprite.g, 128, 3) << "half-transparent green over black";
  EXPECT_EQ(sprite.r, 0);
  EXPECT_GT(ribbon.r, 200) << "the trail's ribbon lies along the path";
  EXPECT_EQ(empty, glm::ivec4(0, 0, 0, 255));
}

// Measures draw frames as fast as they can while the game plays on at its own pace.
TEST_F(GlRenderTest, AFixedStepIsTheSecondsEachFrameCountsForWhateverItTook) {
  // The cast holds because SetUp gave the engine this very type.
  auto& gl = static_cast<SdlGlBackend&>(engine_->backend());
  gl.SetFixedStep(0.25);
  // One frame with the step already in force, so that `before` is read after the change. The four
  // frames that follow add 4 * 0.25 = 1 second.
  engine_->RunFrame();
  const double before = Time::time;
  for (int i = 0; i < 4; ++i) engine_->RunFrame();
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.25f);
  EXPECT_NEAR(Time::time - before, 1.0, 1e-9);
  // A step of zero goes back to measured time.
  gl.SetFixedStep(0.0);
  engine_->RunFrame();
  EXPECT_LT(Time::deltaTime, 0.25f) << "the time the frame took, again";
}

TEST_F(GlRenderTest, SpotlightDarkensOutsideItsHoleOnly) {
  TopDownCamera({1, 1, 1, 1});
  RectTransform* canvas = OverlayCanvas();
  RectTransform* r = UiRect(canvas, {0, 0}, {float(kWidth), float(kHeight)});
  auto* img = r->gameObject()->AddComponent<Image>();
  int hx = kWidth / 2 + 20, hy = kHeight / 2 - 30;
  // The hole's centre in the overlay's units from its centre, or normalised across it.
  struct Case {
    const char* shader;
    glm::vec4 center;
  };
  // Both centres name the same pixel, (100, 90). In units from the middle it is (20, -30); as a
  // share of the overlay it is 0.5 + 20 / 160 = 0.625 across and 0.5 - 30 / 240 = 0.375 up.
  const Case cases[] = {{"UI/CircleHoleOverlay", {20, -30, 0, 0}},
                        {"UI/CircleHoleOverlayNormalized", {0.5f + 20.0f / kWidth, 0.5f - 30.0f / kHeight, 0, 0}}};
  for (const Case& c : cases) {
    auto mat = std::make_shared<Material>(c.shader);
    mat->SetColor("_Color", {0, 0, 0, 0.8f});
    mat->SetVector("_Center", c.center);
    mat->SetFloat("_Radius", 25);
    mat->SetFloat("_Softness", 10);
    img->material = mat;
    Picture p = Frame();
    // `rim` is 30 pixels from the centre, a little past the radius of 25, where the shade should
    // lie between clear and dark. Far outside, black at 0.8 over white leaves 0.2 * 255 = 51,
    // hence the limit of 60.
    glm::ivec4 inside = p.At(hx, hy), rim = p.At(hx + 30, hy), outside = p.At(5, kHeight - 5);
    EXPECT_GE(inside.r, 250) << c.shader << ": the hole's centre is clear";
    EXPECT_LE(outside.r, 60) << c.shader << ": far from the hole the overlay is dark";
    EXPECT_GT(rim.r, outside.r) << c.shader << ": the rim fades in";
    EXPECT_LT(rim.r, inside.r) << c.shader;
  }
  // Hidden far away, the hole leaves the whole overlay dark.
  img->material->shader = "UI/CircleHoleOverlay";
  // The material is the loop's last, made with the normalised shader; its shader was switched
  // first so that this centre is read in the overlay's units. The pixel checked next was clear in
  // the frame before.
  img->material->SetVector("_Center", {100000, 100000, 0, 0});
  Picture p = Frame();
  EXPECT_LE(p.At(hx, hy).r, 60);
}

TEST_F(GlRenderTest, MaskClipsItsChildrenToItsRectangle) {
  TopDownCamera({0, 0, 0, 1});
  RectTransform* canvas = OverlayCanvas();
  RectTransform* viewport = UiRect(canvas, {40, 40}, {60, 60});
  viewport->gameObject()->AddComponent<Image>();
  // The viewport's image still gives the mask its shape but is not drawn itself.
  viewport->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  RectTransform* child = UiRect(viewport, {-30, -30}, {200, 200});
  child->gameObject()->AddComponent<Image>()->color = {1, 0, 0, 1};
  // Drawn after the mask closes: not clipped.
  RectTransform* after = UiRect(canvas, {120, 120}, {20, 20});
  after->gameObject()->AddComponent<Image>()->color = {0, 0, 1, 1};
  Picture p = Frame();
  // The mask covers 40 to 100 both ways and the child 10 to 210, so the two black points, (35, 70)
  // and (70, 105), would be red without clipping.
  EXPECT_EQ(p.At(70, 70), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(p.At(35, 70), glm::ivec4(0, 0, 0, 255)) << "child spills left of the mask";
  EXPECT_EQ(p.At(70, 105), glm::ivec4(0, 0, 0, 255)) << "child spills above the mask";
  EXPECT_EQ(p.At(130, 130), glm::ivec4(0, 0, 255, 255));
}

TEST_F(GlRenderTest, FilledImagesDrawTheirShare) {
  struct Case {
    const char* what;
    Image::FillMethod method;
    int origin;
    float amount;
    glm::ivec2 filled, empty;  // pixels inside a 100 x 100 image at (30, 70)
  };
  // The image spans columns 30 to 130 and rows 70 to 170, its centre at (80, 120). Half across
  // ends at column 80, and 0.3 up ends at row 100. Three quarters clockwise from the top leave
  // only the top-left quadrant empty, so (60, 90) is filled and (60, 150) is not.
  const Case cases[] = {
      {"horizontal from the left", Image::FillMethod::Horizontal, 0, 0.5f, {45, 120}, {95, 120}},
      {"horizontal from the right", Image::FillMethod::Horizontal, 1, 0.5f, {95, 120}, {45, 120}},
      {"vertical from the bottom", Image::FillMethod::Vertical, 0, 0.3f, {80, 80}, {80, 120}},
      // Clockwise from the top: a quarter is the top-right quadrant.
      {"radial quarter", Image::FillMethod::Radial360, 0, 0.25f, {100, 150}, {60, 150}},
      {"radial three quarters", Image::FillMethod::Radial360, 0, 0.75f, {60, 90}, {60, 150}},
  };
  TopDownCamera({0, 0, 0, 1});
  RectTransform* canvas = OverlayCanvas();
  RectTransform* r = UiRect(canvas, {30, 70}, {100, 100});
  auto* img = r->gameObject()->AddComponent<Image>();
  img->type = Image::Type::Filled;
  for (const Case& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    Picture p = Frame();
    EXPECT_EQ(p.At(c.filled.x, c.filled.y), glm::ivec4(255)) << c.what;
    EXPECT_EQ(p.At(c.empty.x, c.empty.y), glm::ivec4(0, 0, 0, 255)) << c.what;
  }
}

// A component that draws a window from OnGUI and keeps the rectangle the call hands back, feeding
// it in again next time. The test reads `rect` afterwards to see that it did not drift.
class OverlayWindow : public Component {
 protected:
  void OnGUI() override {
    rect = DebugGui::Window(0, rect, [](int) {
      DebugGui::Label({0, 0, 60, 30}, "60 FPS", {0, 1, 0, 1}, 14);
    });
  }

 public:
  GuiRect rect{10, 10, 60, 30};
};

TEST_F(GlRenderTest, DeveloperWindowsAreDrawnFromOnGui) {
  TopDownCamera({1, 1, 1, 1});
  auto* overlay = scene().CreateObject("Overlay")->AddComponent<OverlayWindow>();
  Picture p = Frame();
  // GUI rectangles are measured from the top-left.
  glm::ivec4 inside = p.At(12, kHeight - 12), outside = p.At(100, kHeight - 100);
  // The point is 12 pixels from the left and 12 down from the top, just inside the window's corner
  // at (10, 10).
  EXPECT_LT(inside.r, 200) << "the window's dark background";
  EXPECT_EQ(outside, glm::ivec4(255));
  EXPECT_EQ(overlay->rect, (GuiRect{10, 10, 60, 30})) << "an undragged window stays put";
}

TEST_F(GlRenderTest, MissingArtIsReportedByName) {
  std::vector<std::string> errors;
  // The sink captures `errors` by reference, so the previous one has to be put back before this
  // function ends: the engine shuts down later, in TearDown, and may still log.
  Log::Sink previous = Log::SetSink([&](LogLevel level, const std::string& text) {
    if (level == LogLevel::Error) errors.push_back(text);
  });
  TopDownCamera({0, 0, 0, 1});
  GameObject* q = scene().CreateObject("Quad");
  q->AddComponent<MeshFilter>()->mesh = Quad({1, 1, 1, 1}, 1.0f);
  q->AddComponent<MeshRenderer>()->material = std::make_shared<Material>("toon");
  RectTransform* canvas = OverlayCanvas();
  auto* img = UiRect(canvas, {0, 0}, {20, 20})->gameObject()->AddComponent<Image>();
  // A sprite with a name but no texture, so there is nothing to draw.
  img->sprite = std::make_shared<Sprite>();
  img->sprite->name = "wallpaper";
  // Two frames, since only the second can show whether a report is repeated.
  Frame();
  Frame();
  Log::SetSink(previous);
  auto mentions = [&](const std::string& word) {
    return std::count_if(errors.begin(), errors.end(),
                         [&](const std::string& e) { return e.find(word) != std::string::npos; });
  };
  EXPECT_EQ(mentions("'toon'"), 1) << "named once, not every frame";
  EXPECT_EQ(mentions("'wallpaper'"), 1);
}

TEST_F(GlRenderTest, LabelPutsInkInsideItsRectangle) {
  TopDownCamera({1, 1, 1, 1});
  RectTransform* canvas = OverlayCanvas();
  RectTransform* r = UiRect(canvas, {10, 100}, {140, 40});
  auto* label = r->gameObject()->AddComponent<Label>();
  label->text = "Keyhole";
  label->fontSize = 28;
  label->color = {0, 0, 0, 1};
  Picture p = Frame();
  int dark = 0, darkOutside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      bool in = x >= 10 && x < 150 && y >= 100 && y < 140;
      // On a white page a red value under 128 is a pixel at least half covered by the black text.
      // The counter is picked by whether it lies in the label's rectangle.
      if (p.At(x, y).r < 128) (in ? dark : darkOutside)++;
    }
  EXPECT_GT(dark, 100);
  EXPECT_EQ(darkOutside, 0);
}

TEST_F(GlRenderTest, BakedIconShowsTheModelOnATransparentBackground) {
  GameObject* model = scene().CreateObject("Cube");
  auto m = Quad({1, 0.5f, 0, 1}, 0.5f);
  model->AddComponent<MeshFilter>()->mesh = m;
  model->AddComponent<MeshRenderer>();
  // The scene has no camera here: the baker is handed only the object and the icon's size in
  // pixels.
  std::shared_ptr<Sprite> icon = IconBaker::Current().Bake(*model, 64);
  ASSERT_TRUE(icon);
  ASSERT_TRUE(icon->texture);
  EXPECT_EQ(icon->texture->width(), 64);
  EXPECT_EQ(icon->texture->GetPixel(0, 0).a, 0);
  EXPECT_EQ(icon->texture->GetPixel(63, 63).a, 0);
  glm::u8vec4 centre = icon->texture->GetPixel(32, 32);
  EXPECT_EQ(centre.a, 255);
  // Only the order of the channels is checked, because lighting may change the orange's exact
  // values.
  EXPECT_GT(centre.r, centre.b);

  GameObject* empty = scene().CreateObject("Nothing");
  // An object with nothing to draw yields no sprite, not an empty picture.
  EXPECT_FALSE(IconBaker::Current().Bake(*empty, 64));
}

TEST(SdlGlFrameLog, ALineAFrameSaysWhatWasDrawnAndWhatItCost) {
  const std::string path = ::testing::TempDir() + "frames.csv";
  // A log left by an earlier run would upset the count of lines below.
  std::remove(path.c_str());
  KH_LEAK_CHECK_PAUSE();
  // The outcome is carried out of the blocks in variables. A skip or a fatal assertion inside
  // would return from the test and miss the resume of the leak check.
  bool made = false;
  std::string error;
  {
    // Set before the backend is made and declared ahead of the engine, so it is also undone after
    // the engine is gone. The block ends before the file is opened, so the log is read once
    // nothing writes to it.
    render_test::ScopedEnv log("KEYHOLE_FRAME_LOG", path.c_str());
    Engine engine(std::make_unique<SdlGlBackend>());
    made = render_test::InitOffscreen(engine, kWidth, kHeight, &error);
    if (made) {
      GameObject* o = engine.scene().CreateObject("Main Camera");
      o->transform().localPosition = {0, 10, 0};
      o->transform().SetLocalEulerAngles({90, 0, 0});
      o->AddComponent<Camera>()->orthographicSize = 5.0f;
      GameObject* quad = engine.scene().CreateObject("Quad");
      quad->AddComponent<MeshFilter>()->mesh = Quad({1, 0, 0, 1}, 1.0f);
      quad->AddComponent<MeshRenderer>();
      for (int i = 0; i < 80; ++i) engine.RunFrame();  // drawn, antialiased, then left as it is
    }
  }
  // A log that cannot be written is said so, and the game runs on.
  bool madeWithout = false;
  if (made) {
    render_test::ScopedEnv log("KEYHOLE_FRAME_LOG", (::testing::TempDir() + "no/such/folder/frames.csv").c_str());
    Engine engine(std::make_unique<SdlGlBackend>());
    madeWithout = render_test::InitOffscreen(engine, kWidth, kHeight, &error);
    if (madeWithout) engine.RunFrame();
  }
  KH_LEAK_CHECK_RESUME();
  if (!made) GTEST_SKIP() << "no OpenGL ES 3 context can be made here: " << error;
  EXPECT_TRUE(madeWithout) << error;

  std::FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr) << path;
  std::vector<std::string> lines;
  char line[256];
  while (std::fgets(line, sizeof line, f)) lines.push_back(line);
  std::fclose(f);
  // One heading and 80 frames.
  ASSERT_EQ(lines.size(), 81u);
  EXPECT_EQ(lines[0], "frame,layer,drawn,band,whole_at_rest,draw_calls,triangles,render_ms,cpu_ms\n");
  // rfind at position 0 asks whether the line starts with this text. Only the leading columns are
  // compared, since costs and times vary.
  EXPECT_EQ(lines[1].rfind("0,redrawn,1,0,0,", 0), 0u) << lines[1];
  bool banded = false;
  // The three numbers after the layer are drawn, band and whole_at_rest: a frame that drew one
  // band and not the whole room.
  for (const std::string& l : lines) banded = banded || l.find(",refined,1,1,0,") != std::string::npos;
  EXPECT_TRUE(banded) << "no frame antialiased a band";
  // Frames count from 0, so the 80th is 79. By then the picture is finished, and a reused frame
  // costs no draw calls and no triangles.
  EXPECT_EQ(lines.back().rfind("79,reused,0,0,0,0,0,", 0), 0u) << lines.back();
}

}  // namespace
}  // namespace kh

namespace kh {
namespace {

TEST(SdlGlBackendInit, AWindowThatCannotBeMadeSaysWhyAndWhatToTry) {
  const char* before = std::getenv("SDL_VIDEODRIVER");
  // Copied, because setenv may invalidate the text getenv pointed to. Afterwards `before` only
  // tells whether the variable was set at all.
  std::string kept = before ? before : "";
  setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
  SdlGlBackend backend;
  std::string error;
  EXPECT_FALSE(backend.Init({}, &error));
  EXPECT_NE(error.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << error;
  std::string shotError;
  // Asking a backend that never started for a picture must fail with a reason of its own.
  EXPECT_FALSE(backend.Screenshot(::testing::TempDir() + "never.png", &shotError));
  EXPECT_FALSE(shotError.empty());
  // Put back for the other tests in this process, and removed if it was not there before, as an
  // empty value is not the same as none. The checks above are not fatal, so this is reached even
  // when they fail.
  if (before) setenv("SDL_VIDEODRIVER", kept.c_str(), 1);
  else unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace kh
