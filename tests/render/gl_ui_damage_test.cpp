// A frame whose room picture is kept redraws only where UI graphics changed. Whatever changes,
// the picture must come out exactly as if every pixel had been drawn again: the same HUD is
// played through the same changes twice, once with frames kept and patched, once with every
// frame drawn whole, and the pictures compared pixel for pixel. Skips where no GL ES context can
// be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/sdl_gl/sdl_gl_backend.h"
#include "platform/core/game_object.h"
#include "platform/engine.h"
#include "platform/fx/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "tests/render/render_test_support.h"

namespace kh {
namespace {

constexpr int kWidth = 160, kHeight = 240;

// The HUD under test and the handles its changes need.
struct Hud {
  RectTransform* button = nullptr;
  Image* face = nullptr;
  Label* caption = nullptr;
  RectTransform* viewport = nullptr;
  RectTransform* row = nullptr;
  Image* meter = nullptr;
  Image* badge = nullptr;
  RectTransform* badgeRect = nullptr;
  CanvasGroup* group = nullptr;
  Camera* camera = nullptr;
  GameObject* sheet = nullptr;
  GameObject* tray = nullptr;
  ParticleSystem* sparkle = nullptr;
  ParticleSystem* confetti = nullptr;  // stays where it was emitted as the emitter moves on
  RectTransform* emitter = nullptr;
  std::shared_ptr<Material> spotlight;
  std::shared_ptr<Texture2D> panelArt;
};

// Placed by its centre.
RectTransform* UiRect(Scene& s, Transform* parent, glm::vec2 pos, glm::vec2 size) {
  return render_test::UiRect(s, parent, pos, size, {0.5f, 0.5f});
}

// A nine-slice image of `sprite`, placed by its centre.
Image* SlicedImage(Scene& s, Transform* parent, glm::vec2 pos, glm::vec2 size, std::shared_ptr<Sprite> sprite) {
  auto* image = UiRect(s, parent, pos, size)->gameObject()->AddComponent<Image>();
  image->sprite = std::move(sprite);
  image->type = Image::Type::Sliced;
  return image;
}

// A camera looking straight down on an empty room of one colour.
void TopDownCamera(Scene& s, glm::vec4 background) {
  GameObject* camera = s.CreateObject("Main Camera");
  camera->transform().localPosition = {0, 10, 0};
  camera->transform().SetLocalEulerAngles({90, 0, 0});
  camera->AddComponent<Camera>()->backgroundColor = background;
}

// A rounded, shaded panel sprite for nine-slice drawing, opaque but for its corners.
std::shared_ptr<Texture2D> PanelArt() {
  auto t = std::make_shared<Texture2D>(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      bool corner = (x < 2 || x > 13) && (y < 2 || y > 13);
      t->SetPixel(x, y, {std::uint8_t(120 + x * 8), std::uint8_t(60 + y * 10), 200, std::uint8_t(corner ? 0 : 255)});
    }
  return t;
}

// One-colour art for a nine-slice panel; with clear corners, its corner texels (two each way)
// let through what lies under it.
std::shared_ptr<Texture2D> SolidPanelArt(bool clearCorners) {
  auto art = std::make_shared<Texture2D>(16, 16);
  art->filterLinear = false;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      bool corner = clearCorners && (x < 2 || x > 13) && (y < 2 || y > 13);
      art->SetPixel(x, y, {40, 200, 90, std::uint8_t(corner ? 0 : 255)});
    }
  return art;
}

Hud BuildHud(Scene& s) {
  Hud h;
  TopDownCamera(s, {0.2f, 0.3f, 0.25f, 1});
  GameObject* room = s.CreateObject("Floor");
  auto mesh = std::make_shared<Mesh>();
  mesh->positions = {{-3, 0, -3}, {-3, 0, 3}, {3, 0, 3}, {3, 0, -3}};
  mesh->normals.assign(4, {0, 1, 0});
  mesh->colors = {{1, 0.8f, 0.6f, 1}, {0.6f, 0.8f, 1, 1}, {0.9f, 0.9f, 0.3f, 1}, {0.3f, 0.6f, 0.4f, 1}};
  mesh->indices = {0, 1, 2, 0, 2, 3};
  room->AddComponent<MeshFilter>()->mesh = mesh;
  room->AddComponent<MeshRenderer>()->material = std::make_shared<Material>("unlit");

  GameObject* root = render_test::OverlayCanvas(s, "HUD");
  Transform* ct = &root->transform();

  RectTransform* dim = UiRect(s, ct, {80, 120}, {160, 240});
  h.spotlight = std::make_shared<Material>("UI/CircleHoleOverlay");
  h.spotlight->SetColor("_Color", {0.05f, 0.03f, 0.02f, 0.6f});
  h.spotlight->SetVector("_Center", {-20, 40, 0, 0});
  h.spotlight->SetFloat("_Radius", 30.0f);
  h.spotlight->SetFloat("_Softness", 20.0f);
  dim->gameObject()->AddComponent<Image>()->material = h.spotlight;

  // An opaque sheet along the bottom, as the clue panel lies under its rows: what changes on it
  // is drawn again there, while the room round it may be drawn anew.
  h.sheet = SlicedImage(s, ct, {80, 40}, {160, 80}, Sprite::Create(SolidPanelArt(true), "sheet", {3, 3, 3, 3}))->gameObject();

  h.panelArt = PanelArt();
  auto panel = Sprite::Create(h.panelArt, "panel", {4, 4, 4, 4});
  h.tray = SlicedImage(s, ct, {80, 50}, {150, 90}, panel)->gameObject();

  h.viewport = UiRect(s, &h.tray->transform(), {75, 45}, {120, 60});
  h.viewport->gameObject()->AddComponent<Image>()->sprite = panel;
  h.viewport->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  // A row's shadow, mostly under the row: both clipped by the mask.
  RectTransform* rowShadow = UiRect(s, &h.viewport->transform(), {41, 28}, {110, 24});
  rowShadow->gameObject()->AddComponent<Image>()->color = {0.1f, 0.1f, 0.2f, 0.5f};
  h.row = UiRect(s, &h.viewport->transform(), {40, 30}, {110, 24});
  h.row->gameObject()->AddComponent<Image>()->color = {0.9f, 0.2f, 0.3f, 1};
  RectTransform* rowText = UiRect(s, &h.row->transform(), {55, 12}, {110, 24});
  auto* rowLabel = rowText->gameObject()->AddComponent<Label>();
  rowLabel->text = "A silver key";
  rowLabel->fontSize = 18;

  h.button = UiRect(s, ct, {120, 170}, {50, 50});
  h.face = h.button->gameObject()->AddComponent<Image>();
  h.face->color = {0.3f, 0.5f, 0.9f, 1};
  RectTransform* caption = UiRect(s, &h.button->transform(), {25, 25}, {50, 30});
  h.caption = caption->gameObject()->AddComponent<Label>();
  h.caption->text = "Hint";
  h.caption->fontSize = 16;
  h.caption->outlineColor = {0, 0, 0, 1};
  h.caption->outlineWidth = 1.5f;

  RectTransform* meter = UiRect(s, ct, {40, 200}, {60, 14});
  h.meter = meter->gameObject()->AddComponent<Image>();
  h.meter->type = Image::Type::Filled;
  h.meter->fillMethod = Image::FillMethod::Horizontal;
  h.meter->fillAmount = 0.7f;
  h.meter->color = {1, 0.8f, 0.1f, 1};

  RectTransform* badge = UiRect(s, ct, {30, 150}, {24, 24});
  h.badgeRect = badge;
  h.group = badge->gameObject()->AddComponent<CanvasGroup>();
  h.badge = badge->gameObject()->AddComponent<Image>();
  h.badge->color = {0.1f, 0.9f, 0.4f, 0.8f};

  // Sparkles that stand still where they are emitted, in the emitter's own space: they move
  // only with it, so both ways of drawing see them in the same place.
  RectTransform* sparkle = UiRect(s, ct, {50, 100}, {10, 10});
  h.sparkle = sparkle->gameObject()->AddComponent<ParticleSystem>();
  h.sparkle->simulationSpace = ParticleSystem::Space::Local;
  h.sparkle->startSpeedMin = h.sparkle->startSpeedMax = 0.0f;
  h.sparkle->startSizeMin = h.sparkle->startSizeMax = 18.0f;
  h.sparkle->startLifetimeMin = h.sparkle->startLifetimeMax = 100.0f;
  h.sparkle->startRotationMin = h.sparkle->startRotationMax = 30.0f;
  h.sparkle->startColors = {glm::vec4(1.0f, 0.9f, 0.5f, 0.9f)};
  h.emitter = UiRect(s, ct, {20, 20}, {10, 10});
  h.confetti = h.emitter->gameObject()->AddComponent<ParticleSystem>();
  h.confetti->simulationSpace = ParticleSystem::Space::World;
  h.confetti->startSpeedMin = h.confetti->startSpeedMax = 0.0f;
  h.confetti->startSizeMin = h.confetti->startSizeMax = 10.0f;
  h.confetti->startLifetimeMin = h.confetti->startLifetimeMax = 100.0f;
  h.confetti->startColors = {glm::vec4(0.3f, 0.9f, 1.0f, 0.8f)};
  h.camera = s.Find("Main Camera")->GetComponent<Camera>();
  return h;
}

// Each change alone, in turn, as a player's HUD would see them.
std::vector<std::pair<const char*, std::function<void(Hud&)>>> Changes() {
  return {
      {"button pulses", [](Hud& h) { h.button->transform().localScale = glm::vec3(1.08f); }},
      {"button colour", [](Hud& h) { h.face->color = {0.9f, 0.4f, 0.2f, 1}; }},
      {"caption grows past its box", [](Hud& h) { h.caption->text = "Hints left"; }},
      {"row slides under the mask's edge", [](Hud& h) { h.row->SetAnchoredPosition({10, 50}); }},
      {"mask moves", [](Hud& h) { h.viewport->SetAnchoredPosition({60, 40}); }},
      {"spotlight follows", [](Hud& h) { h.spotlight->SetVector("_Center", {30, -10, 0, 0}); }},
      {"meter fills", [](Hud& h) { h.meter->fillAmount = 0.2f; }},
      {"badge fades out", [](Hud& h) { h.group->alpha = 0.0f; }},
      {"badge fades in", [](Hud& h) { h.group->alpha = 0.5f; }},
      {"panel art redrawn", [](Hud& h) {
         for (int y = 4; y < 12; ++y)
           for (int x = 4; x < 12; ++x) h.panelArt->SetPixel(x, y, {250, 250, 40, 255});
         h.panelArt->Apply();
       }},
      {"panel turns see-through", [](Hud& h) {
         h.panelArt->SetPixel(8, 8, {250, 250, 40, 100});
         h.panelArt->Apply();
       }},
      {"sparkles come", [](Hud& h) { h.sparkle->Emit(3); }},
      {"sparkles move", [](Hud& h) { h.sparkle->transform().localPosition += glm::vec3(37, -21, 0); }},
      {"sparkles go", [](Hud& h) { h.sparkle->Clear(); }},
      {"confetti in three far places", [](Hud& h) {
         for (glm::vec2 at : {glm::vec2(20, 20), glm::vec2(140, 30), glm::vec2(70, 225)}) {
           h.emitter->SetAnchoredPosition(at);
           h.confetti->Emit(2);
         }
       }},
      {"confetti comes in a fourth", [](Hud& h) {
         h.emitter->SetAnchoredPosition({150, 200});
         h.confetti->Emit(1);
       }},
      {"confetti goes", [](Hud& h) { h.confetti->Clear(); }},
      {"caption goes", [](Hud& h) { h.caption->gameObject()->SetActive(false); }},
      {"caption comes back", [](Hud& h) { h.caption->gameObject()->SetActive(true); }},
      {"badge moves over the button", [](Hud& h) { h.badgeRect->SetAnchoredPosition({108, 160}); }},
      {"badge goes under the button", [](Hud& h) { h.badgeRect->transform().SetSiblingIndex(2); }},
      {"button and meter change at once", [](Hud& h) {
         h.button->transform().localScale = glm::vec3(1.0f);
         h.meter->fillAmount = 0.9f;
       }},
      {"the row on the sheet changes", [](Hud& h) { h.row->gameObject()->GetComponent<Image>()->color = {0.2f, 0.9f, 0.9f, 1}; }},
      {"nothing opaque is left", [](Hud& h) {
         h.sheet->SetActive(false);
         h.tray->SetActive(false);
         h.face->color.a = 0.9f;
       }},
      {"the button changes over the bare room", [](Hud& h) { h.face->color = {0.5f, 0.5f, 0.1f, 0.9f}; }},
      {"nothing", [](Hud&) {}},
  };
}

using render_test::Picture;

class GlUiDamageTest : public ::testing::Test {
 protected:
  void SetUp() override { KH_LEAK_CHECK_PAUSE(); }
  void TearDown() override {
    engine_.reset();
    unsetenv("KEYHOLE_REUSE_FRAMES");
    KH_LEAK_CHECK_RESUME();
  }

  // An orange room under an empty overlay canvas, offscreen, in engine_: the canvas, or null
  // (and skipped_ says why) where no GL ES context can be made.
  GameObject* OrangeRoomUnderAHud() {
    engine_ = std::make_unique<Engine>(std::make_unique<SdlGlBackend>());
    if (!render_test::InitOffscreen(*engine_, kWidth, kHeight, &skipped_)) return nullptr;
    TopDownCamera(engine_->scene(), {0.8f, 0.6f, 0.2f, 1});
    return render_test::OverlayCanvas(engine_->scene(), "HUD");
  }
  // The same with the back end's switch `variable` on or off as it starts, and frames kept (and
  // patched) or always drawn whole.
  GameObject* OrangeRoomUnderAHud(const char* variable, bool on, bool keepFrames) {
    engine_.reset();
    setenv(variable, on ? "1" : "0", 1);
    setenv("KEYHOLE_REUSE_FRAMES", keepFrames ? "1" : "0", 1);
    GameObject* root = OrangeRoomUnderAHud();
    unsetenv(variable);
    return root;
  }
  // How many channel values of two pictures lie more than `step` apart.
  static int ChannelsApart(const Picture& a, const Picture& b, int step) {
    int apart = 0;
    for (size_t p = 0; p < std::min(a.rgba.size(), b.rgba.size()); ++p)
      apart += std::abs(int(a.rgba[p]) - int(b.rgba[p])) > step;
    return apart;
  }

  // How the camera moves in each change's frame: not at all, zooming a little (the room under
  // the HUD is the kept picture scaled) or panning a few pixels (the kept picture slid).
  enum class Motion { Still, Zooming, Panning };
  // The HUD's pictures after each change, drawn with frames kept (and patched) or always whole.
  std::vector<Picture> Play(bool keepFrames, Motion moving = Motion::Still) {
    setenv("KEYHOLE_REUSE_FRAMES", keepFrames ? "1" : "0", 1);
    Engine engine(std::make_unique<SdlGlBackend>());
    std::string error;
    if (!render_test::InitOffscreen(engine, kWidth, kHeight, &error)) {
      skipped_ = error;
      return {};
    }
    Hud hud = BuildHud(engine.scene());
    for (int i = 0; i < 3; ++i) engine.RunFrame();  // settle: the antialiased room, then reuse
    std::vector<Picture> pictures;
    const float sizes[] = {0.97f, 1.0f, 1.04f, 0.99f};
    const glm::vec2 pans[] = {{3, 0}, {0, -2}, {-4, 1}, {2, 2}};  // pixels
    const float worldPerPixel = 2.0f * hud.camera->orthographicSize / float(kHeight);
    int step = 0;
    moved_ = 0;
    for (auto& [what, change] : Changes()) {
      change(hud);
      if (moving == Motion::Zooming) hud.camera->orthographicSize = 5.0f * sizes[step % 4];
      if (moving == Motion::Panning) {
        const glm::vec2 d = pans[step % 4] * worldPerPixel;
        hud.camera->transform().localPosition += glm::vec3(d.x, 0.0f, d.y);
      }
      ++step;
      engine.RunFrame();
      using Layer = SdlGlBackend::FrameStats::Layer;
      const Layer layer = static_cast<SdlGlBackend*>(&engine.backend())->lastFrameStats().layer;
      if ((moving == Motion::Zooming && layer == Layer::Scaled) || (moving == Motion::Panning && layer == Layer::Scrolled))
        ++moved_;
      pictures.push_back(Shot(engine));
      if (moving == Motion::Still) engine.RunFrame();  // kept as it is
    }
    return pictures;
  }

  static Picture Shot(Engine& engine) { return render_test::Screenshot(engine.backend(), "ui_damage"); }

  // Compares pictures drawn both ways, change by change.
  static void ExpectSame(const std::vector<Picture>& patched, const std::vector<Picture>& whole, const char* while_) {
    auto changes = Changes();
    ASSERT_EQ(patched.size(), changes.size());
    ASSERT_EQ(whole.size(), changes.size());
    for (size_t i = 0; i < changes.size(); ++i) {
      const Picture &a = patched[i], &b = whole[i];
      ASSERT_EQ(a.rgba.size(), size_t(kWidth) * kHeight * 4) << changes[i].first;
      ASSERT_EQ(b.rgba.size(), a.rgba.size()) << changes[i].first;
      int differ = 0, firstX = -1, firstY = -1;
      for (size_t p = 0; p < a.rgba.size(); p += 4)
        if (std::memcmp(&a.rgba[p], &b.rgba[p], 4) != 0) {
          if (differ++ == 0) firstX = int(p / 4) % kWidth, firstY = int(p / 4) / kWidth;
        }
      EXPECT_EQ(differ, 0) << "after '" << changes[i].first << "'" << while_ << " the patched picture differs, first at ("
                           << firstX << ", " << firstY << " from the top)";
    }
  }

  std::string skipped_;
  std::unique_ptr<Engine> engine_;  // the engine of a test that made it here
  int moved_ = 0;  // frames of the last Play that scaled or slid the kept room as asked
};

TEST_F(GlUiDamageTest, PatchedFramesMatchFramesDrawnWhole) {
  std::vector<Picture> patched = Play(true);
  if (!skipped_.empty()) GTEST_SKIP() << "no OpenGL ES 3 context can be made here: " << skipped_;
  ExpectSame(patched, Play(false), "");
}

// While the room under it is scaled or slides, the UI is drawn whole round the opaque sheet and
// on the sheet only where it changed: the same pictures as the UI drawn whole every frame.
TEST_F(GlUiDamageTest, TheUiOverAMovingRoomMatchesTheUiDrawnWhole) {
  for (Motion moving : {Motion::Zooming, Motion::Panning}) {
    const char* how = moving == Motion::Zooming ? " while zooming" : " while panning";
    std::vector<Picture> patched = Play(true, moving);
    if (!skipped_.empty()) GTEST_SKIP() << "no OpenGL ES 3 context can be made here: " << skipped_;
    EXPECT_GT(moved_, int(Changes().size()) / 2) << "the room was neither scaled nor slid" << how;
    ExpectSame(patched, Play(false, moving), how);
  }
}

// An opaque panel over the dimmed room hides both, so neither is drawn under its middle; the
// moment one of its texels lets the room through, the room (dimmed) must show there again.
TEST_F(GlUiDamageTest, AnOpaquePanelHidesTheRoomOnlyWhileItIsOpaque) {
  GameObject* root = OrangeRoomUnderAHud();
  if (!root) GTEST_SKIP() << "no OpenGL ES 3 context can be made here: " << skipped_;
  Engine& engine = *engine_;
  Scene& s = engine.scene();
  RectTransform* dim = UiRect(s, &root->transform(), {80, 120}, {160, 240});
  auto spotlight = std::make_shared<Material>("UI/CircleHoleOverlay");
  spotlight->SetColor("_Color", {0, 0, 0.1f, 0.5f});
  dim->gameObject()->AddComponent<Image>()->material = spotlight;
  auto art = SolidPanelArt(false);
  SlicedImage(s, &root->transform(), {80, 60}, {160, 120}, Sprite::Create(art, "panel", {2, 2, 2, 2}));

  for (int i = 0; i < 3; ++i) engine.RunFrame();
  Picture before = Shot(engine);
  auto at = [](const Picture& p, int x, int yFromTop) {
    const unsigned char* c = &p.rgba[(size_t(yFromTop) * kWidth + size_t(x)) * 4];
    return glm::ivec4(c[0], c[1], c[2], c[3]);
  };
  glm::ivec4 dimmedRoom = at(before, 80, 40), panelMiddle = at(before, 80, 180);
  EXPECT_EQ(panelMiddle, glm::ivec4(40, 200, 90, 255));
  EXPECT_NE(dimmedRoom, panelMiddle);
  // The middle texels of the art turn clear: the panel's middle shows the dimmed room.
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) art->SetPixel(x, y, {40, 200, 90, 0});
  art->Apply();
  engine.RunFrame();
  EXPECT_EQ(at(Shot(engine), 80, 180), dimmedRoom);
  engine.RunFrame();
  EXPECT_EQ(at(Shot(engine), 80, 180), dimmedRoom) << "kept frame";
}

// Masks side by side and one inside another, each clipping exactly its own children, frame after
// frame (the stencil keeps what earlier masks wrote).
TEST_F(GlUiDamageTest, OverlappingAndNestedMasksClipTheirOwnChildren) {
  setenv("KEYHOLE_REUSE_FRAMES", "0", 1);
  Engine engine(std::make_unique<SdlGlBackend>());
  std::string error;
  if (!render_test::InitOffscreen(engine, kWidth, kHeight, &error)) GTEST_SKIP() << "no OpenGL ES 3 context can be made here: " << error;
  Scene& s = engine.scene();
  TopDownCamera(s, {0, 0, 0, 1});
  GameObject* root = render_test::OverlayCanvas(s, "HUD");
  auto mask = [&](Transform* parent, glm::vec2 center, glm::vec2 size) {
    RectTransform* m = UiRect(s, parent, center, size);
    m->gameObject()->AddComponent<Image>();
    m->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    return m;
  };
  auto fill = [&](RectTransform* parent, glm::vec2 screenCenter, glm::vec2 size, glm::vec4 color) {
    // Children are placed from their parent's corner; the centre is given on the screen.
    glm::vec2 corner = parent->rect().min() + glm::vec2(parent->transform().position());
    UiRect(s, &parent->transform(), screenCenter - corner, size)->gameObject()->AddComponent<Image>()->color = color;
  };
  const glm::vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1}, yellow{1, 1, 0, 1};
  RectTransform* a = mask(&root->transform(), {50, 60}, {60, 40});   // x 20..80
  RectTransform* b = mask(&root->transform(), {90, 60}, {60, 40});   // x 60..120
  RectTransform* c = mask(&root->transform(), {80, 175}, {120, 50});  // x 20..140
  Canvas::ForceUpdateCanvases();
  fill(a, {80, 60}, {160, 240}, red);
  fill(b, {80, 60}, {160, 240}, blue);
  RectTransform* d = mask(&c->transform(), {60, 25}, {40, 50});  // x 60..100 on the screen
  Canvas::ForceUpdateCanvases();
  fill(d, {80, 120}, {160, 240}, green);
  fill(c, {25, 175}, {50, 240}, yellow);  // after the inner mask closes: clipped by the outer only

  struct Probe {
    int x, y;
    glm::vec4 color;
    const char* where;
  };
  const Probe probes[] = {
      {30, 60, red, "first mask"},           {70, 60, blue, "where the masks overlap"},
      {100, 60, blue, "second mask"},        {140, 60, {0, 0, 0, 1}, "right of both"},
      {30, 20, {0, 0, 0, 1}, "below both"},  {80, 175, green, "inner mask"},
      {120, 175, {0, 0, 0, 1}, "outer mask, outside the inner"},
      {30, 175, yellow, "outer mask's later child"},
      {10, 175, {0, 0, 0, 1}, "left of the outer mask"},
      {80, 215, {0, 0, 0, 1}, "above the outer mask"},
  };
  for (int frame = 0; frame < 3; ++frame) {
    engine.RunFrame();
    Picture p = Shot(engine);
    ASSERT_EQ(p.rgba.size(), size_t(kWidth) * kHeight * 4);
    for (const Probe& probe : probes) {
      const unsigned char* px = &p.rgba[(size_t(kHeight - 1 - probe.y) * kWidth + size_t(probe.x)) * 4];
      EXPECT_EQ(glm::ivec4(px[0], px[1], px[2], px[3]), glm::ivec4(probe.color * 255.0f))
          << probe.where << " in frame " << frame;
    }
  }
}

// A panel's shadow is drawn only where the panel lets it show: round its edge and through its
// see-through corners. Where the panel turns see-through, the shadow shows there at once.
TEST_F(GlUiDamageTest, AShadowUnderAnOpaquePanelShowsOnlyRoundIt) {
  GameObject* root = OrangeRoomUnderAHud();
  if (!root) GTEST_SKIP() << "no OpenGL ES 3 context can be made here: " << skipped_;
  Engine& engine = *engine_;
  Scene& s = engine.scene();
  RectTransform* shadow = UiRect(s, &root->transform(), {80, 60}, {150, 110});
  shadow->gameObject()->AddComponent<Image>()->color = {0.1f, 0.1f, 0.3f, 0.5f};
  auto art = SolidPanelArt(true);
  SlicedImage(s, &root->transform(), {80, 60}, {140, 100}, Sprite::Create(art, "panel", {3, 3, 3, 3}));

  for (int i = 0; i < 3; ++i) engine.RunFrame();
  Picture p = Shot(engine);
  // The panel spans x 10..150 and y 10..110 from the bottom; the shadow x 5..155, y 5..115.
  const glm::ivec4 room = p.At(80, 219), panelMiddle = p.At(80, 59), rim = p.At(80, 112);
  EXPECT_EQ(panelMiddle, glm::ivec4(40, 200, 90, 255));
  EXPECT_NE(rim, room) << "the shadow round the panel is missing";
  EXPECT_NE(rim, panelMiddle);
  const struct {
    const char* where;
    int x, y;  // from the bottom
  } edges[] = {{"below", 80, 7}, {"left", 7, 60}, {"right", 152, 60},
               {"a clear corner, bottom left", 11, 11}, {"a clear corner, top right", 148, 108}};
  for (const auto& e : edges) EXPECT_EQ(p.At(e.x, e.y), rim) << "no shadow " << e.where;
  // The panel's middle turns see-through: the shadow shows through it, patched or not.
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) art->SetPixel(x, y, {40, 200, 90, 0});
  art->Apply();
  engine.RunFrame();
  EXPECT_EQ(Shot(engine).At(80, 59), rim);
  engine.RunFrame();
  EXPECT_EQ(Shot(engine).At(80, 59), rim) << "kept frame";
}


// An opaque graphic inside a mask hides what was drawn under it only where the mask lets it
// show: round the mask, the panel under it must still be there, kept frame or not.
TEST_F(GlUiDamageTest, AGraphicInsideAMaskHidesOnlyWhatTheMaskLetsItCover) {
  GameObject* root = OrangeRoomUnderAHud();
  if (!root) GTEST_SKIP() << "no OpenGL ES 3 context can be made here: " << skipped_;
  Engine& engine = *engine_;
  Scene& s = engine.scene();
  RectTransform* panel = UiRect(s, &root->transform(), {80, 120}, {140, 100});  // x 10..150, y 70..170
  panel->gameObject()->AddComponent<Image>()->color = {0.2f, 0.4f, 0.8f, 1};
  RectTransform* window = UiRect(s, &root->transform(), {80, 120}, {60, 40});  // x 50..110, y 100..140
  window->gameObject()->AddComponent<Image>();
  window->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  RectTransform* card = UiRect(s, &window->transform(), {30, 20}, {120, 90});  // centred on the window
  auto* cardImage = card->gameObject()->AddComponent<Image>();
  cardImage->color = {0.2f, 0.8f, 0.4f, 1};

  for (int frame = 0; frame < 3; ++frame) {
    if (frame == 2) cardImage->color = {0.8f, 0.8f, 0.2f, 1};  // patched over the kept frame
    engine.RunFrame();
    Picture p = Shot(engine);
    const glm::ivec4 card = p.At(80, 120), panelBlue = p.At(30, 120), above = p.At(80, 155), room = p.At(80, 220);
    EXPECT_EQ(card, frame == 2 ? glm::ivec4(204, 204, 51, 255) : glm::ivec4(51, 204, 102, 255)) << frame;
    EXPECT_EQ(panelBlue, glm::ivec4(51, 102, 204, 255)) << "left of the mask, frame " << frame;
    EXPECT_EQ(above, panelBlue) << "above the mask, frame " << frame;
    EXPECT_NE(room, panelBlue);
  }
}

// A plain rectangular mask lying square on the screen clips by the scissor, not the stencil:
// the pictures must be those of the stencil, pixel for pixel, with the mask's edges between
// pixels, children reaching out of it, a rounded mask inside it, a later child after that one
// closes, a shadow drawn round the card over it, and a row sliding by fractions of a pixel,
// drawn whole and patched.
TEST_F(GlUiDamageTest, ARectangularMaskClipsByTheScissorAsTheStencilWould) {
  auto play = [&](bool scissor, bool keepFrames, int* scissorMasks) {
    std::vector<Picture> pictures;
    GameObject* root = OrangeRoomUnderAHud("KEYHOLE_SCISSOR_MASKS", scissor, keepFrames);
    if (!root) return pictures;
    Engine& engine = *engine_;
    Scene& s = engine.scene();
    RectTransform* window = UiRect(s, &root->transform(), {60.35f, 130.6f}, {79.4f, 121.3f});
    window->gameObject()->AddComponent<Image>()->color = {1, 1, 1, 0};
    window->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    Transform* w = &window->transform();
    UiRect(s, w, {40, 60}, {140, 40})->gameObject()->AddComponent<Image>()->color = {0.9f, 0.1f, 0.1f, 1};
    RectTransform* row = UiRect(s, w, {30, 20}, {100, 18});
    row->gameObject()->AddComponent<Image>()->color = {0.1f, 0.2f, 0.9f, 0.8f};
    // A shadow mostly under an opaque card: drawn only round the card.
    UiRect(s, w, {42, 88}, {60, 24})->gameObject()->AddComponent<Image>()->color = {0.1f, 0.1f, 0.2f, 0.5f};
    SlicedImage(s, w, {40, 90}, {60, 24}, Sprite::Create(SolidPanelArt(false), "card", {2, 2, 2, 2}));
    RectTransform* inner = UiRect(s, w, {55, 45}, {50, 30});
    inner->gameObject()->AddComponent<Image>()->sprite = Sprite::Create(PanelArt(), "inner", {4, 4, 4, 4});
    inner->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    UiRect(s, &inner->transform(), {25, 15}, {200, 200})->gameObject()->AddComponent<Image>()->color = {0.1f, 0.9f, 0.2f, 1};
    UiRect(s, w, {70, 110}, {60, 30})->gameObject()->AddComponent<Image>()->color = {0.9f, 0.9f, 0.1f, 1};
    auto frame = [&] {
      engine.RunFrame();
      *scissorMasks = std::max(*scissorMasks, static_cast<SdlGlBackend*>(&engine.backend())->lastFrameStats().scissorMasks);
    };
    for (int i = 0; i < 3; ++i) frame();
    pictures.push_back(Shot(engine));
    for (int step = 1; step <= 4; ++step) {
      row->SetAnchoredPosition(row->anchoredPosition() + glm::vec2(0.37f, -0.61f) * float(step * 3));
      frame();
      pictures.push_back(Shot(engine));
    }
    return pictures;
  };
  for (bool keepFrames : {false, true}) {
    int scissored = 0, stencilled = 0;
    std::vector<Picture> byScissor = play(true, keepFrames, &scissored);
    if (!skipped_.empty()) GTEST_SKIP() << "no OpenGL ES 3 context can be made here: " << skipped_;
    std::vector<Picture> byStencil = play(false, keepFrames, &stencilled);
    ASSERT_EQ(byScissor.size(), byStencil.size());
    EXPECT_EQ(scissored, 1) << "the rectangle was drawn into the stencil all the same";
    EXPECT_EQ(stencilled, 0);
    for (size_t i = 0; i < byScissor.size(); ++i) {
      ASSERT_EQ(byScissor[i].rgba.size(), byStencil[i].rgba.size());
      EXPECT_EQ(ChannelsApart(byScissor[i], byStencil[i], 0), 0) << "picture " << i << (keepFrames ? ", patched" : ", drawn whole");
    }
  }
}

// A spotlight overlay is shaded only in the ring round its hole: beyond the ring its dim is drawn
// plain and inside the hole not at all. The pictures must be those of the shader run over all of
// it: the hole in the middle, at an edge, past a corner, in the normalised form, with the overlay
// partly under an opaque panel, drawn whole and patched as it moves. In the ring the shader runs
// over smaller quads, whose interpolated coordinates may round a last bit otherwise: a pixel
// there may be one step apart in a channel, never more, and only a rare one.
TEST_F(GlUiDamageTest, ASpotlightShadedOnlyRoundItsHoleLooksAsShadedWhole) {
  struct Case {
    const char* name;
    const char* shader;
    glm::vec4 center;
    float radius, softness;
  };
  const Case cases[] = {{"middle", "UI/CircleHoleOverlay", {3.3f, -11.7f, 0, 0}, 31.5f, 17.25f},
                        {"edge", "UI/CircleHoleOverlay", {-78.0f, 20.0f, 0, 0}, 25.0f, 40.0f},
                        {"past a corner", "UI/CircleHoleOverlay", {120.0f, 150.0f, 0, 0}, 30.0f, 12.0f},
                        {"normalised", "UI/CircleHoleOverlayNormalized", {0.62f, 0.41f, 0, 0}, 22.0f, 9.5f},
                        {"no softness", "UI/CircleHoleOverlay", {10.0f, 30.0f, 0, 0}, 20.0f, 0.0f}};
  auto play = [&](const Case& c, bool plain, bool keepFrames) {
    std::vector<Picture> pictures;
    GameObject* root = OrangeRoomUnderAHud("KEYHOLE_PLAIN_DIM", plain, keepFrames);
    if (!root) return pictures;
    Engine& engine = *engine_;
    Scene& s = engine.scene();
    UiRect(s, &root->transform(), {40, 200}, {50, 30})->gameObject()->AddComponent<Image>()->color = {0.2f, 0.3f, 0.9f, 1};
    RectTransform* dim = UiRect(s, &root->transform(), {80, 120}, {160, 240});
    auto material = std::make_shared<Material>(c.shader);
    material->SetColor("_Color", {0.05f, 0.03f, 0.1f, 0.7f});
    material->SetVector("_Center", c.center);
    material->SetFloat("_Radius", c.radius);
    material->SetFloat("_Softness", c.softness);
    auto* overlay = dim->gameObject()->AddComponent<Image>();
    overlay->material = material;
    overlay->color = {1, 0.9f, 0.8f, 0.9f};
    // An opaque panel over part of it: the overlay is not dimmed under it.
    SlicedImage(s, &root->transform(), {80, 30}, {160, 60}, Sprite::Create(SolidPanelArt(false), "panel", {2, 2, 2, 2}));
    for (int i = 0; i < 3; ++i) engine.RunFrame();
    pictures.push_back(Shot(engine));
    for (int step = 1; step <= 3; ++step) {
      material->SetVector("_Center", c.center + glm::vec4(2.3f, -1.7f, 0, 0) * float(step) *
                                                    (std::string(c.shader).find("Normalized") != std::string::npos ? 0.01f : 1.0f));
      engine.RunFrame();
      pictures.push_back(Shot(engine));
    }
    return pictures;
  };
  for (const Case& c : cases)
    for (bool keepFrames : {false, true}) {
      std::vector<Picture> plain = play(c, true, keepFrames);
      if (!skipped_.empty()) GTEST_SKIP() << "no OpenGL ES 3 context can be made here: " << skipped_;
      std::vector<Picture> shaded = play(c, false, keepFrames);
      ASSERT_EQ(plain.size(), shaded.size());
      for (size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(plain[i].rgba.size(), shaded[i].rgba.size());
        const std::string what = std::string(c.name) + ", picture " + std::to_string(i) + (keepFrames ? ", patched" : ", drawn whole");
        EXPECT_EQ(ChannelsApart(plain[i], shaded[i], 1), 0) << what;
        EXPECT_LE(ChannelsApart(plain[i], shaded[i], 0), 4) << what;
      }
    }
}

}  // namespace
}  // namespace kh

namespace kh {
namespace {

// A nine-slice whose middle is all one colour is drawn there in plain colour, without looking its
// texture up; it must look as the filtered texture would, so any texel a filtered draw of the
// middle reads (one into the rim round it too) must be alike, and art drawn anew is looked at
// anew.
TEST_F(GlUiDamageTest, APanelsMiddleIsPlainOnlyWhereEveryTexelItReadsIsAlike) {
  GameObject* canvas = OrangeRoomUnderAHud();
  if (!canvas) GTEST_SKIP() << "no OpenGL ES 3 context can be made here: " << skipped_;
  const glm::u8vec4 plain(200, 100, 50, 255), odd(0, 0, 255, 255);
  auto art = std::make_shared<Texture2D>(16, 16);
  auto paint = [&](glm::ivec2 at) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) art->SetPixel(x, y, x == at.x && y == at.y ? odd : plain);
    art->Apply();
  };
  // 160 x 80 pixels from (0, 80): a rim of 4, the middle's 8 texels stretched over 152 x 72.
  SlicedImage(engine_->scene(), &canvas->transform(), {80, 120}, {160, 80}, Sprite::Create(art, "panel", {4, 4, 4, 4}));
  auto near = [](glm::ivec4 a, glm::u8vec4 b) {
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
  };
  struct Case {
    const char* what;
    glm::ivec2 oddTexel;  // (-1, -1): none
    glm::ivec2 pixel;     // looked at, from the bottom-left
    bool plainThere;
  };
  const Case cases[] = {
      {"all alike", {-1, -1}, {80, 120}, true},
      {"one odd texel in the middle", {8, 8}, {4 + int(4.5f * 19), 84 + int(4.5f * 9)}, false},
      {"an odd texel of the rim beside the middle", {3, 8}, {4, 84 + int(4.5f * 9)}, false},
      {"the art made plain again", {-1, -1}, {4, 84 + int(4.5f * 9)}, true},
  };
  for (const Case& c : cases) {
    paint(c.oddTexel);
    engine_->RunFrame();
    const glm::ivec4 seen = Shot(*engine_).At(c.pixel.x, c.pixel.y);
    EXPECT_EQ(near(seen, plain), c.plainThere) << c.what << ": " << seen.r << ", " << seen.g << ", " << seen.b;
  }
}

}  // namespace
}  // namespace kh
