// The 3D picture slides with a panning camera: only the strips that come into view are drawn,
// into a layer whose rows and columns wrap. What the player sees must be the picture a full
// redraw would give, wherever the pan leaves the wrap, and anything that is not a pan must redraw.
// Rendered offscreen; skips where no GL ES context can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/models/mesh_builder.h"
#include "platform/backends/sdl_gl/gl_renderer_internal.h"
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
#include "tests/render/render_test_support.h"

namespace kh {
namespace {

constexpr int kWidth = 160, kHeight = 240;
constexpr float kOrthoSize = 5.0f;
constexpr float kWorldPerPixel = 2.0f * kOrthoSize / float(kHeight);

using Layer = SdlGlBackend::FrameStats::Layer;

using render_test::Picture;
using render_test::ScopedEnv;

// A white puff of smoke at `at`, its particles living a quarter of a second, not yet emitted.
ParticleSystem* Puff(Scene& scene, glm::vec3 at) {
  GameObject* puff = scene.CreateObject("Puff");
  puff->transform().localPosition = at;
  auto* ps = puff->AddComponent<ParticleSystem>();
  ps->startLifetimeMin = ps->startLifetimeMax = 0.25f;
  ps->startSpeedMin = ps->startSpeedMax = 0.6f;
  ps->startSizeMin = ps->startSizeMax = 0.8f;
  ps->startColors = {glm::vec4(1.0f, 1.0f, 1.0f, 0.9f)};
  ps->shape = ParticleSystem::Shape::Sphere;
  return ps;
}

class LayerScrollTest : public ::testing::Test {
 protected:
  // Single-sampled frames drawn at full size compare exactly; a subclass may antialias.
  virtual const char* Multisampling() const { return "0"; }
  virtual const char* MotionScale() const { return "1"; }
  void SetUp() override {
    KH_LEAK_CHECK_PAUSE();
    msaa_.emplace("KEYHOLE_MSAA", Multisampling());
    fullSize_.emplace("KEYHOLE_MOTION_SCALE", MotionScale());
    auto backend = std::make_unique<SdlGlBackend>();
    gl_ = backend.get();
    engine_ = std::make_unique<Engine>(std::move(backend));
    std::string error;
    if (!render_test::InitOffscreen(*engine_, kWidth, kHeight, &error)) {
      engine_.reset();
      GTEST_SKIP() << "no OpenGL ES 3 context can be made here, so nothing is drawn: " << error;
    }
    // These watch the antialiasing from the first still frame on.
    gl_->SetRefineDelay(0);
    BuildRoom();
  }
  void TearDown() override {
    engine_.reset();
    msaa_.reset();
    fullSize_.reset();
    KH_LEAK_CHECK_RESUME();
  }

  // A lit floor with blocks of several colours casting shadows, some of them past the view's
  // edges, and a speck far away whose nudge forces a full redraw without changing the view.
  void BuildRoom() {
    Scene& scene = engine_->scene();
    camera_ = scene.CreateObject("Main Camera");
    camera_->tag = "MainCamera";
    camera_->transform().localPosition = {0, 10, 0};
    camera_->transform().SetLocalEulerAngles({90, 0, 0});
    auto* cam = camera_->AddComponent<Camera>();
    cam->orthographicSize = kOrthoSize;
    cam->backgroundColor = {0.1f, 0.1f, 0.2f, 1};
    auto add = [&](const char* name, std::function<void(MeshBuilder&)> build) {
      GameObject* o = scene.CreateObject(name);
      auto mesh = std::make_shared<Mesh>();
      MeshBuilder b(*mesh);
      build(b);
      o->AddComponent<MeshFilter>()->mesh = mesh;
      o->AddComponent<MeshRenderer>();
      return o;
    };
    add("Floor", [](MeshBuilder& b) { b.Box({0, -0.05f, 0}, {30, 0.1f, 30}, {0.75f, 0.7f, 0.6f, 1}); });
    const glm::vec4 colours[] = {{0.8f, 0.2f, 0.2f, 1}, {0.2f, 0.7f, 0.3f, 1}, {0.2f, 0.3f, 0.8f, 1}, {0.9f, 0.8f, 0.2f, 1}};
    int n = 0;
    for (int gx = -4; gx <= 4; ++gx)
      for (int gz = -5; gz <= 5; ++gz) {
        if ((gx + gz) % 2) continue;
        glm::vec3 at{float(gx) * 1.9f + 0.3f, 0, float(gz) * 1.7f - 0.2f};
        glm::vec4 c = colours[n++ % 4];
        add("Block", [&](MeshBuilder& b) {
          b.RoundedBox(at + glm::vec3(0, 0.4f, 0), {0.9f, 0.8f, 0.6f}, 0.12f, c);
          b.Cylinder(at + glm::vec3(0.2f, 0.8f, 0.1f), 0.2f, 0.3f, c * 0.7f);
        });
      }
    speck_ = add("Speck", [](MeshBuilder& b) { b.Box({0, 0, 0}, {0.1f, 0.1f, 0.1f}, {1, 1, 1, 1}); });
    speck_->transform().localPosition = {500, 0, 500};
    // Far from the room, a shadow caster would stretch the shadow map over both.
    speck_->GetComponent<MeshRenderer>()->castShadows = false;
  }

  Picture Frame() {
    engine_->RunFrame();
    return render_test::Screenshot(*gl_, "scroll_test");
  }
  // Pixels whose colour differs by more than `step`, in all and in the worst row.
  struct Diff {
    int pixels = -1, worstRow = -1;
  };
  static Diff Differences(const Picture& a, const Picture& b, int step = 6) {
    Diff d;
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return d;
    d.pixels = d.worstRow = 0;
    for (int y = 0; y < a.height; ++y) {
      int row = 0;
      for (int x = 0; x < a.width; ++x) {
        size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 4;
        for (size_t c = 0; c < 3; ++c)
          if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > step) {
            ++row;
            break;
          }
      }
      d.pixels += row;
      d.worstRow = std::max(d.worstRow, row);
    }
    return d;
  }
  // What a full redraw shows from where the camera is now.
  Picture Redrawn() {
    speck_->transform().localPosition.x += 1.0f;
    gl_->SetLayerPatching(false);  // a change so small would be drawn again alone
    Picture p = Frame();
    gl_->SetLayerPatching(true);
    EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Redrawn);
    return p;
  }
  // Frames until the picture is at its best and reused; counts the frames that refined it.
  Picture Settle(int* refining) {
    Picture last;
    // The wait, a sweep of up to 32 bands (more where rows are busy) and the frame that reuses it.
    for (int i = 0; i < 80; ++i) {
      last = Frame();
      if (gl_->lastFrameStats().layer == Layer::Reused) return last;
      EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Refined);
      ++*refining;
    }
    ADD_FAILURE() << "the picture never settled";
    return last;
  }
  void Pan(float dxPixels, float dyPixels) {
    // The camera looks down: world +x is right on the screen, world +z up it.
    camera_->transform().localPosition += glm::vec3(dxPixels, 0, dyPixels) * kWorldPerPixel;
  }
  Camera& camera() { return *camera_->GetComponent<Camera>(); }
  // A box-shaped thing in the room, lit, with or without a shadow.
  GameObject* AddBox(const char* name, glm::vec3 centre, glm::vec3 size, glm::vec4 colour, bool castShadows) {
    GameObject* o = engine_->scene().CreateObject(name);
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder(*mesh).Box(centre, size, colour);
    o->AddComponent<MeshFilter>()->mesh = mesh;
    o->AddComponent<MeshRenderer>()->castShadows = castShadows;
    return o;
  }
  // Pixels of a slid picture that differ from the one before it, moved by (dx, dy) as the camera
  // was, where both show the room.
  static int ChangedBySlide(const Picture& before, const Picture& slid, int dx, int dy) {
    int changed = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (x + dx >= 0 && x + dx < kWidth && y + dy >= 0 && y + dy < kHeight &&
            slid.At(x, y) != before.At(x + dx, y + dy))
          ++changed;
    return changed;
  }
  // A HUD element over the room: `size` pixels with its bottom-left at `pos`, on an overlay
  // canvas made the first time.
  GameObject* HudRect(glm::vec2 pos, glm::vec2 size) {
    if (!hud_) hud_ = render_test::OverlayCanvas(engine_->scene());
    return render_test::UiRect(engine_->scene(), &hud_->transform(), pos, size, {0, 0})->gameObject();
  }

  std::optional<ScopedEnv> msaa_, fullSize_;
  std::unique_ptr<Engine> engine_;
  SdlGlBackend* gl_ = nullptr;
  GameObject* camera_ = nullptr;
  GameObject* speck_ = nullptr;
  GameObject* hud_ = nullptr;
};

TEST_F(LayerScrollTest, PannedPictureMatchesAFullRedrawWhereverTheRingWraps) {
  Frame();
  Frame();
  // Small steps each way, steps that cross the ring's seams, and jumps of more than a screen.
  const struct {
    float dx, dy;
  } pans[] = {{7, 0}, {0, -13}, {-40, 25}, {3, 3}, {95, -150}, {-120, 70}, {0, 200}, {170, 0}, {-161, -241}, {1, -1}};
  const int allowed = kWidth * kHeight / 500;  // edge pixels rasterised from another origin
  for (const auto& p : pans) {
    Pan(p.dx, p.dy);
    Picture slid = Frame();
    EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scrolled) << "pan " << p.dx << ", " << p.dy;
    Picture full = Redrawn();
    EXPECT_LE(Differences(slid, full).pixels, allowed) << "pan " << p.dx << ", " << p.dy;
  }
}

TEST_F(LayerScrollTest, APitchedViewSlidesAsExactlyAsAStraightOne) {
  // Heights lean up the screen; the strips that come into view must still draw the blocks that
  // lean into them from outside.
  camera().pitch = 60.0f;
  Frame();
  Frame();
  const int allowed = kWidth * kHeight / 500;
  for (const auto& p : {glm::vec2{0, -23}, {31, 17}, {-90, 140}}) {
    Pan(p.x, p.y);
    Picture slid = Frame();
    EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scrolled) << "pan " << p.x << ", " << p.y;
    Picture full = Redrawn();
    EXPECT_LE(Differences(slid, full).pixels, allowed) << "pan " << p.x << ", " << p.y;
  }
}

TEST_F(LayerScrollTest, AMoveOfUnderHalfAPixelKeepsThePicture) {
  Frame();
  Frame();
  Pan(0.3f, 0.2f);
  Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Reused);
  EXPECT_FALSE(gl_->lastFrameStats().drawn) << "a frame that shows nothing new was drawn again";
  Pan(0.3f, 0.2f);  // 0.6 px from where the picture was laid: one pixel on
  Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scrolled);
  Frame();  // single-sampled strips are already at their best
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Reused);
}

class AntialiasedLayerTest : public LayerScrollTest {
 protected:
  const char* Multisampling() const override { return "4"; }
  // A thin box without a shadow, white, turning when its object turns.
  GameObject* Bar(glm::vec3 centre) {
    return AddBox("Mover", centre, {0.8f, 0.05f, 0.2f}, {0.9f, 0.9f, 0.9f, 1}, false);
  }
  // The first and last rows (from the bottom) where two pictures differ; last < first: none.
  static glm::ivec2 ChangedRows(const Picture& a, const Picture& b) {
    glm::ivec2 rows(kHeight, -1);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (a.At(x, y) != b.At(x, y)) rows = {std::min(rows.x, y), std::max(rows.y, y)};
    return rows;
  }
  // A still picture is the room as a sweep of all of it draws it (the camera where it is).
  void ExpectSweptWhole(const Picture& still) {
    Redrawn();
    int bands = 0;
    Picture swept = Settle(&bands);
    EXPECT_LE(Differences(still, swept).pixels, kWidth * kHeight / 500);
    EXPECT_EQ(Differences(still, swept, 40).pixels, 0);
  }
};

TEST_F(AntialiasedLayerTest, StillnessAfterAPanDrawsItAllAntialiasedWithoutSeams) {
  Frame();
  Frame();
  Pan(61, -83);  // the view now starts inside the ring: bands are copied in pieces
  Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scrolled);
  // Still: drawn again multisampled, one band a frame, across the ring's seams.
  int refining = 0;
  Picture wrapped = Settle(&refining);
  EXPECT_GT(refining, 2) << "the whole picture antialiased in one frame";
  // The same view drawn again from this place (the ring unwrapped), single-sampled, then
  // antialiased.
  Picture single = Redrawn();
  refining = 0;
  Picture unwrapped = Settle(&refining);
  // Antialiasing changes edge pixels only; a band out of place would change whole rows.
  Diff d = Differences(single, unwrapped, 40);
  EXPECT_GT(d.pixels, 0) << "nothing was antialiased";
  EXPECT_LT(d.pixels, kWidth * kHeight / 20);
  EXPECT_LT(d.worstRow, kWidth / 4);
  // A piece of a band copied a pixel off would show along its edges.
  EXPECT_LE(Differences(wrapped, unwrapped).pixels, kWidth * kHeight / 500);
}

// Patches draw what moves single-sampled. Once it rests, the rows they drew are antialiased
// again, and the still picture is the one a sweep of the whole room gives; while it moves, not.
TEST_F(AntialiasedLayerTest, RowsPatchedWhileAntialiasedAreAntialiasedAgainOnceTheMoverRests) {
  // Swinging round the middle of the view, over many rows.
  GameObject* mover = Bar({0, 1.5f, 3.6f});
  Frame();
  Frame();
  int whole = 0;
  Settle(&whole);
  int bandsWhileMoving = 0;
  for (int i = 1; i <= 24; ++i) {
    mover->transform().SetLocalEulerAngles({0, 7.5f * float(i), 0});
    Frame();
    const Layer layer = gl_->lastFrameStats().layer;
    EXPECT_TRUE(layer == Layer::Patched || layer == Layer::Reused) << i;
    if (gl_->lastFrameStats().band) ++bandsWhileMoving;
  }
  EXPECT_EQ(bandsWhileMoving, 0) << "rows antialiased again while the mover still moves";
  int bandsAfter = 0;
  Picture settled;
  for (int i = 0; i < 80; ++i) {
    settled = Frame();
    if (gl_->lastFrameStats().band) ++bandsAfter;
  }
  EXPECT_GT(bandsAfter, 0) << "the rows the mover crossed were left aliased";
  EXPECT_LT(bandsAfter, whole) << "more than the rows it crossed antialiased again";
  ExpectSweptWhole(settled);
}

// While the picture is antialiased band by band, something moving on its own keeps its every
// other frame: the frame it waits draws the next band over the picture as it is, unless what
// moved reaches the band's rows, and only such bands are drawn with the mover.
TEST_F(AntialiasedLayerTest, AMoverWaitsItsFramesWhileTheBandsAreDrawnOnTheFramesBetween) {
  // Turning in place near the top of the view.
  GameObject* mover = Bar({0, 0, 0});
  mover->transform().localPosition = {0, 1.5f, 3.6f};
  Frame();
  Frame();
  int whole = 0;
  Settle(&whole);
  Redrawn();  // drawn again single-sampled: a new sweep
  int alone = 0, withMover = 0, sinceBand = 0, patches = 0;
  Picture last = Frame();
  for (int i = 1; i <= 2 * whole + 30; ++i) {
    mover->transform().SetLocalEulerAngles({0, 9.0f * float(i), 0});
    Picture p = Frame();
    const SdlGlBackend::FrameStats& fs = gl_->lastFrameStats();
    if (fs.layer == Layer::Patched) ++patches;
    ++sinceBand;
    if (fs.band) {
      sinceBand = 0;
      if (fs.layer == Layer::Refined) {
        ++alone;
        // Only the band's rows changed, at most a 32nd of the screen: the mover was not drawn.
        const glm::ivec2 rows = ChangedRows(p, last);
        EXPECT_LE(rows.y - rows.x + 1, (kHeight + 31) / 32) << "rows " << rows.x << " to " << rows.y << " changed, " << i;
      } else {
        ++withMover;
        EXPECT_EQ(fs.layer, Layer::Patched) << i;
      }
    }
    last = p;
  }
  EXPECT_GE(sinceBand, 10) << "the sweep never ended";
  EXPECT_NEAR(alone + withMover, whole, 2) << "not the sweep a still room gets";
  EXPECT_GT(alone, whole * 3 / 4) << "the bands were not drawn on the frames the mover waits";
  EXPECT_LT(patches, 2 * whole + 30) << "the mover was drawn every frame";
  // Once it rests, the picture is the room swept whole, the mover where it stopped.
  Picture settled;
  for (int i = 0; i < 60; ++i) settled = Frame();
  ExpectSweptWhole(settled);
}

// A camera that stops often moves again soon (a player's drag, the next flight to a clue): the
// picture waits a few still frames before its bands are drawn, the frame kept as it is meanwhile,
// and a move within them starts the wait again, so no band is drawn for a picture that moves on.
TEST_F(AntialiasedLayerTest, AntialiasingWaitsAMomentAfterTheCameraMoves) {
  constexpr int kDelay = 5;
  gl_->SetRefineDelay(kDelay);
  Frame();
  Frame();
  int first = 0;
  Settle(&first);
  auto still = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Frame();
      EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Reused) << "still frame " << i;
      // The first one lays the UI over the picture once more; the rest are the last frame.
      if (i > 0) {
        EXPECT_FALSE(gl_->lastFrameStats().drawn) << "still frame " << i;
      }
    }
  };
  Pan(9, -6);
  Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scrolled);
  still(kDelay - 2);
  Pan(-4, 3);  // on the move again before any band
  Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scrolled);
  still(kDelay);
  int refining = 0;
  Picture waited = Settle(&refining);
  EXPECT_GT(refining, 2) << "the first frame after the wait did not start the bands";
  // The same as antialiasing from the first still frame gives.
  gl_->SetRefineDelay(0);
  Picture single = Redrawn();
  int again = 0;
  Picture atOnce = Settle(&again);
  EXPECT_EQ(again, refining);
  EXPECT_LE(Differences(waited, atOnce).pixels, kWidth * kHeight / 500);
  (void)single;
}

// The rows cut into antialiasing bands: together every row once, in order, none taller than the
// most; rows that cost more (a busy middle of the room) in thinner bands, so that no band costs
// more than an even share unless it is a single row.
TEST(RefineBands, BusierRowsGoInThinnerBands) {
  struct Case {
    const char* name;
    std::vector<double> cost;
    int most, count;
  };
  auto rows = [](int n, double each) { return std::vector<double>(size_t(n), each); };
  auto busy = [&](int n, int from, int to, double base, double over) {
    std::vector<double> c = rows(n, base);
    for (int y = from; y < to; ++y) c[size_t(y)] = over;
    return c;
  };
  std::vector<double> spike = rows(200, 1.0);
  spike[77] = 500.0;
  const Case cases[] = {{"even", rows(1280, 720.0), 80, 16},
                        {"even, a short last band", rows(1000, 1.0), 63, 16},
                        {"a busy middle", busy(1280, 400, 560, 720.0, 7200.0), 80, 16},
                        {"busy along the top", busy(720, 600, 720, 10.0, 95.0), 45, 16},
                        {"one row dearer than a share", spike, 20, 10}};
  for (const Case& c : cases) {
    const std::vector<int> starts = PlanBands(c.cost, c.most, c.count);
    ASSERT_GE(starts.size(), 2u) << c.name;
    EXPECT_EQ(starts.front(), 0) << c.name;
    EXPECT_EQ(starts.back(), int(c.cost.size())) << c.name;
    double total = 0.0;
    for (double v : c.cost) total += v;
    const double share = total / double(c.count);
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
      const int height = starts[i + 1] - starts[i];
      ASSERT_GT(height, 0) << c.name << ", band " << i;
      EXPECT_LE(height, c.most) << c.name << ", band " << i;
      double cost = 0.0;
      for (int y = starts[i]; y < starts[i + 1]; ++y) cost += c.cost[size_t(y)];
      if (height > 1) {
        EXPECT_LE(cost, share * 1.000001) << c.name << ", band " << i;
      }
    }
  }
  // Even rows come out as the even bands they were before.
  EXPECT_EQ(PlanBands(rows(1280, 720.0), 80, 16).size(), 17u);
  // In the busy middle the bands are thinner than the most, elsewhere as tall.
  const std::vector<int> middle = PlanBands(busy(1280, 400, 560, 720.0, 7200.0), 80, 16);
  for (size_t i = 0; i + 1 < middle.size(); ++i) {
    if (middle[i] >= 400 && middle[i + 1] <= 560) {
      EXPECT_LT(middle[i + 1] - middle[i], 40) << "band " << i;
    }
    if (middle[i + 1] <= 300) {
      EXPECT_EQ(middle[i + 1] - middle[i], 80) << "band " << i;
    }
  }
}

// Bands wholly under an opaque panel across the screen are not antialiased while it hides them;
// once it goes, they are, and the picture is the one a full redraw antialiased gives.
TEST_F(AntialiasedLayerTest, BandsUnderAnOpaquePanelAreLeftUntilItGoes) {
  Frame();
  Frame();
  Pan(7, 5);
  Frame();
  int open = 0;
  Settle(&open);
  GameObject* panel = HudRect({-10, -10}, {float(kWidth) + 20, 80});
  panel->AddComponent<Image>()->color = {0.3f, 0.2f, 0.6f, 1};
  Frame();
  Pan(-7, -5);
  Frame();
  int underPanel = 0;
  Picture withPanel = Settle(&underPanel);
  EXPECT_GT(underPanel, 2);
  EXPECT_LT(underPanel, open) << "the bands under the panel were antialiased too";
  Picture full = Redrawn();
  int redrawn = 0;
  full = Settle(&redrawn);
  EXPECT_LE(Differences(withPanel, full).pixels, kWidth * kHeight / 500);
  // The panel goes: the rows it hid are antialiased as the rest.
  panel->SetActive(false);
  int uncovered = 0;
  Picture after = Settle(&uncovered);
  EXPECT_GT(uncovered, 0) << "the rows under the panel were left unantialiased";
  EXPECT_LE(uncovered, open - underPanel + 2) << "rows antialiased already were antialiased again";
  Picture reference = Redrawn();
  redrawn = 0;
  reference = Settle(&redrawn);
  EXPECT_LE(Differences(after, reference).pixels, kWidth * kHeight / 500);
  // Antialiasing changes edge pixels; had the rows stayed aliased, the two would differ there.
  EXPECT_GT(Differences(Redrawn(), reference, 40).pixels, 0);
}

TEST_F(AntialiasedLayerTest, TheUiOverABandBeingAntialiasedIsDrawnAgainOverIt) {
  // A HUD over the room: a see-through panel and a label across several bands.
  HudRect({10, 20}, {140, 150})->AddComponent<Image>()->color = {1, 1, 1, 0.5f};
  Label* label = HudRect({0, 60}, {160, 60})->AddComponent<Label>();
  label->fontSize = 36;
  label->text = "Keyhole";
  Frame();
  Frame();
  Pan(17, 29);
  Frame();
  int refining = 0;
  Picture patched = Settle(&refining);  // each band's rows had the UI drawn again over them
  EXPECT_GT(refining, 2);
  // A graphic more makes the next frame draw the whole UI over the finished layer.
  HudRect({0, 0}, {1, 1})->AddComponent<Image>()->color = {0, 0, 0, 0};
  Picture whole = Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Reused);
  EXPECT_EQ(Differences(patched, whole, 2).pixels, 0);
}

TEST_F(LayerScrollTest, WhatIsNotAPanIsScaledOrRedrawn) {
  const struct {
    const char* what;
    std::function<void()> change;
    Layer scaling, withoutScaling;
  } cases[] = {
      {"zoom", [&] { camera().orthographicSize *= 0.9f; }, Layer::Scaled, Layer::Redrawn},
      {"zoom and pan", [&] {
         camera().orthographicSize *= 1.05f;
         Pan(-9, 14);
       }, Layer::Scaled, Layer::Redrawn},
      {"pan while something small moves far from where the room comes into view", [&] {
         Pan(10, 0);
         speck_->transform().localPosition.z += 1.0f;
       }, Layer::Scrolled, Layer::Scrolled},
      {"turn", [&] { camera_->transform().SetLocalEulerAngles({90, 5, 0}); }, Layer::Redrawn, Layer::Redrawn},
      {"move along the view", [&] { camera_->transform().localPosition.y -= 0.5f; }, Layer::Redrawn, Layer::Redrawn},
      {"zoom while something leaves the room", [&] {
         camera().orthographicSize *= 0.9f;
         speck_->SetActive(false);
       }, Layer::Redrawn, Layer::Redrawn},
  };
  for (bool scaling : {true, false}) {
    gl_->SetLayerScaling(scaling);
    for (const auto& c : cases) {
      camera_->transform().SetLocalEulerAngles({90, 0, 0});
      speck_->SetActive(true);
      Frame();
      Frame();
      c.change();
      Frame();
      EXPECT_EQ(gl_->lastFrameStats().layer, scaling ? c.scaling : c.withoutScaling)
          << c.what << (scaling ? "" : " (scaling off)");
    }
  }
}

class MovingLayerTest : public LayerScrollTest {
 protected:
  const char* Multisampling() const override { return "4"; }
  const char* MotionScale() const override { return "0.7"; }
};

TEST_F(MovingLayerTest, ASmallerPictureWhileZoomingIsStretchedOverTheWholeScreen) {
  gl_->SetLayerScaling(false);
  Frame();
  Frame();
  camera().orthographicSize *= 0.9f;
  Picture moving = Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Redrawn);
  Pan(12, 9);  // a pan right after slides the stretched picture
  Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scrolled);
  Pan(-12, -9);
  Frame();
  int refining = 0;
  Picture still = Settle(&refining);
  EXPECT_GT(refining, 0);
  // Softer edges only: a picture left in a corner or upside down would differ everywhere.
  Diff d = Differences(moving, still, 60);
  EXPECT_LT(d.pixels, kWidth * kHeight / 10);
  EXPECT_LT(d.worstRow, kWidth / 2);
}

TEST_F(MovingLayerTest, AChangeWhileTheCameraHoldsStillIsDrawnAtFullSizeAtOnce) {
  Frame();
  Frame();
  int refining = 0;
  Settle(&refining);
  // With patching off any change draws the room again; the camera holds still, so at full
  // size: the next frame goes on to antialias it, not to draw it all again.
  gl_->SetLayerPatching(false);
  speck_->transform().localPosition.x += 1.0f;
  Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Redrawn);
  gl_->SetLayerPatching(true);
  Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Refined);
  EXPECT_FALSE(gl_->lastFrameStats().wholeAtRest);
  EXPECT_TRUE(gl_->lastFrameStats().band);
  Settle(&refining);
  // Changes frame after frame are drawn small, as in motion; full size once they stop.
  gl_->SetLayerPatching(false);
  for (int i = 0; i < 3; ++i) {
    speck_->transform().localPosition.x += 1.0f;
    Frame();
    EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Redrawn) << i;
  }
  gl_->SetLayerPatching(true);
  Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Refined);
  EXPECT_TRUE(gl_->lastFrameStats().wholeAtRest);
}

// While the camera zooms the frame is the kept picture scaled: softer, but the same room in the
// same place, and once the camera rests the picture a full redraw gives.
class ZoomingLayerTest : public MovingLayerTest {
 protected:
  // Scaled frames are resampled, so their edges differ from a sharp redraw's; a picture scaled
  // about the wrong point, or taken from the wrong part of the ring, differs along every block.
  void ExpectLikeARedraw(const Picture& scaled, const char* what) {
    // The camera now rests on a scaled picture: the next frame draws the room whole.
    speck_->transform().localPosition.x += 1.0f;
    gl_->SetLayerPatching(false);
    Picture full = Frame();
    gl_->SetLayerPatching(true);
    EXPECT_TRUE(gl_->lastFrameStats().layer == Layer::Redrawn || gl_->lastFrameStats().layer == Layer::Refined);
    Diff d = Differences(scaled, full, 48);
    EXPECT_LT(d.pixels, kWidth * kHeight / 25) << what;
    EXPECT_LT(d.worstRow, kWidth / 2) << what;
  }
  int Settled() {
    int refining = 0;
    Settle(&refining);
    return refining;
  }
};

TEST_F(ZoomingLayerTest, ZoomingInShowsTheKeptPictureScaledWhereverTheRingLies) {
  Frame();
  Frame();
  Pan(61, -83);  // the view starts inside the ring: the scaled picture crosses its seams
  Frame();
  Settled();
  const struct {
    float size;
    glm::vec2 pan;
  } steps[] = {{0.95f, {0, 0}}, {0.9f, {2, -2}}, {0.85f, {-3, 3}}, {0.8f, {3, 2}}};
  for (const auto& step : steps) {
    camera().orthographicSize = kOrthoSize * step.size;
    Pan(step.pan.x, step.pan.y);
    Picture scaled = Frame();
    EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scaled) << step.size;
    EXPECT_LE(gl_->lastFrameStats().drawCalls, 2) << "a scaled frame drew the room";
    // The comparison redraws the room; the next step scales that picture.
    ExpectLikeARedraw(scaled, "zoom in");
  }
}

TEST_F(ZoomingLayerTest, AnOpaquePanelOverTheRoomStaysWholeWhileTheRoomIsScaled) {
  HudRect({0, 0}, {float(kWidth), 70})->AddComponent<Image>()->color = {0.3f, 0.2f, 0.6f, 1};
  Frame();
  Frame();
  Settled();
  for (float size : {0.95f, 0.9f, 1.1f}) {
    camera().orthographicSize = kOrthoSize * size;
    Picture scaled = Frame();
    EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scaled) << size;
    // The panel is its colour to its edge (0.3 of 255 may round either way); the room above it
    // as a redraw shows it.
    for (int y = 2; y < 68; y += 5)
      for (int x = 2; x < kWidth - 2; x += 7) {
        const glm::ivec4 off = glm::abs(scaled.At(x, y) - glm::ivec4(77, 51, 153, 255));
        EXPECT_LE(std::max({off.r, off.g, off.b, off.a}), 1) << x << ", " << y;
      }
    ExpectLikeARedraw(scaled, "zoom under a panel");
  }
}

TEST_F(ZoomingLayerTest, ZoomingFarInDrawsTheRoomAgainSharpBeforeThePictureTurnsCoarse) {
  Frame();
  Frame();
  Settled();
  const struct {
    float size;
    Layer layer;
  } steps[] = {{0.9f, Layer::Scaled}, {0.75f, Layer::Scaled}, {0.65f, Layer::Scaled},
               {0.6f, Layer::Redrawn},  // stretched 1.67 times: drawn again, at full size
               {0.5f, Layer::Scaled}, {0.45f, Layer::Scaled}};
  Picture sharp;
  for (const auto& step : steps) {
    camera().orthographicSize = kOrthoSize * step.size;
    Picture p = Frame();
    EXPECT_EQ(gl_->lastFrameStats().layer, step.layer) << step.size;
    if (step.layer == Layer::Redrawn) sharp = p;
  }
  // The picture drawn again was sharp: what the camera settles to there, but for antialiased
  // edges (a picture at the smaller motion size, stretched, differs all along them).
  camera().orthographicSize = kOrthoSize * 0.6f;
  Frame();
  Settled();
  Picture settled = Frame();
  Diff d = Differences(sharp, settled, 40);
  EXPECT_LT(d.pixels, kWidth * kHeight / 500);
  EXPECT_LT(d.worstRow, kWidth / 10);
}

TEST_F(ZoomingLayerTest, ZoomingOutDrawsAWiderPictureOnceAndScalesIt) {
  Frame();
  Frame();
  Settled();
  camera().orthographicSize = kOrthoSize * 1.1f;  // past the kept picture's edges
  Picture wider = Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scaled);
  EXPECT_GT(gl_->lastFrameStats().drawCalls, 10) << "the wider picture was not drawn";
  camera().orthographicSize = kOrthoSize * 1.2f;  // still inside the wider picture
  Picture scaled = Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scaled);
  EXPECT_LE(gl_->lastFrameStats().drawCalls, 2);
  ExpectLikeARedraw(scaled, "zoom out");
  (void)wider;
}

TEST_F(ZoomingLayerTest, OnceTheZoomStopsThePictureIsAFullRedrawsToThePixel) {
  Frame();
  Frame();
  Settled();
  for (float size : {0.97f, 0.93f, 0.9f, 0.94f, 1.08f, 1.15f}) {
    camera().orthographicSize = kOrthoSize * size;
    Pan(5, -4);
    Frame();
    EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scaled) << size;
  }
  // The first still frame draws the room sharp at full size, the next ones antialias it.
  Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Refined);
  EXPECT_GT(Settled(), 2);
  Picture settled = Frame();
  EXPECT_FALSE(gl_->lastFrameStats().drawn);
  gl_->SetLayerScaling(false);
  Picture full = Redrawn();
  Settled();
  Picture again = Frame();
  EXPECT_EQ(Differences(settled, again, 0).pixels, 0) << "a blur or a frozen mover was left behind";
  (void)full;
}

TEST_F(ZoomingLayerTest, AFlightAfterAZoomIsDrawnSharpOnceAndSlidAfter) {
  Frame();
  Frame();
  Settled();
  // The zoom changes at once, then the camera flies on at the new zoom: scaled while the zoom
  // may still be changing, drawn sharp at full size once it has held for two frames, slid after.
  camera().orthographicSize = kOrthoSize * 0.8f;
  const Layer expected[] = {Layer::Scaled, Layer::Scaled, Layer::Redrawn, Layer::Scrolled, Layer::Scrolled};
  for (size_t i = 0; i < std::size(expected); ++i) {
    Pan(6, -4);
    Frame();
    EXPECT_EQ(gl_->lastFrameStats().layer, expected[i]) << "frame " << i;
  }
  // At rest the slid picture is antialiased band by band, with no whole redraw first.
  Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Refined);
  EXPECT_FALSE(gl_->lastFrameStats().wholeAtRest);
  EXPECT_GT(Settled(), 2);
  Picture settled = Frame();
  gl_->SetLayerScaling(false);
  Redrawn();
  Settled();
  EXPECT_EQ(Differences(settled, Frame(), 0).pixels, 0);
  // A zoom that goes on changing, however the camera moves, stays scaled.
  gl_->SetLayerScaling(true);
  for (int i = 0; i < 4; ++i) {
    camera().orthographicSize *= 1.03f;
    Pan(6, -4);
    Frame();
    EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scaled) << "zoom " << i;
  }
}

TEST_F(ZoomingLayerTest, SomethingMovingWhileTheCameraZoomsIsShownWhereItIsOnceItRests) {
  GameObject* block = engine_->scene().Find("Block");
  ASSERT_NE(block, nullptr);
  Frame();
  Frame();
  Settled();
  for (int i = 1; i <= 4; ++i) {
    camera().orthographicSize = kOrthoSize * (1.0f - 0.03f * float(i));
    block->transform().localPosition.x = 0.1f * float(i);  // a small mover: it stands still on the picture
    Frame();
    EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scaled) << i;
  }
  Frame();  // the camera rests: the room drawn again, the block where it is now
  EXPECT_NE(gl_->lastFrameStats().layer, Layer::Scaled);
  Settled();
  Picture rested = Frame();
  gl_->SetLayerScaling(false);
  Picture full = Redrawn();
  Settled();
  Picture again = Frame();
  EXPECT_EQ(Differences(rested, again, 0).pixels, 0);
  (void)full;
}

// A puff of smoke over a found clue lives for a second: it is drawn over the kept picture, which
// is not drawn again for it, and leaves nothing behind.
TEST_F(LayerScrollTest, LiveParticlesAreDrawnOverTheKeptPictureAndLeaveNoTrace) {
  ParticleSystem* ps = Puff(engine_->scene(), {0.5f, 1.0f, 0.3f});
  Frame();
  Frame();
  Picture before = Frame();
  ps->Emit(12);
  bool seen = false;
  for (int i = 0; i < 5000 && ps->IsAlive(); ++i) {
    Picture withPuff = Frame();
    EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Reused) << "the room was drawn again for the puff, frame " << i;
    EXPECT_TRUE(gl_->lastFrameStats().drawn);
    if (Differences(before, withPuff).pixels > 50) seen = true;
  }
  EXPECT_TRUE(seen) << "the puff never showed";
  EXPECT_FALSE(ps->IsAlive());
  Picture after = Frame();
  EXPECT_EQ(Differences(before, after, 0).pixels, 0) << "the puff left pixels behind";
  // Panning while it lives still slides the picture.
  ps->Emit(12);
  Frame();
  Pan(9, -6);
  Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scrolled);
}

// A dark sheet floating over part of the room, as a locked room's overlay does, fading out:
// each frame draws the sheet again over the kept room, not the room, and shows what a full
// redraw shows; once it is gone nothing of it is left.
TEST_F(LayerScrollTest, ASpriteFadingOverTheRoomDrawsItselfAgainAndNotTheRoom) {
  HudRect({20, 30}, {50, 40});  // the HUD over a corner of the sheet is drawn over it
  Frame();
  Frame();
  const Picture before = Frame();
  auto white = std::make_shared<Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) white->SetPixel(x, y, {255, 255, 255, 255});
  white->Apply();
  GameObject* sheet = engine_->scene().CreateObject("Sheet");
  sheet->transform().localPosition = {-1.0f, 3.0f, -1.5f};
  sheet->transform().SetLocalEulerAngles({90, 0, 0});  // lying flat, facing the camera above
  auto* sprite = sheet->AddComponent<SpriteRenderer>();
  sprite->sprite = Sprite::Create(white, "sheet");
  sprite->sprite->pixelsPerUnit = 1.0f;  // 4 x 4 world units: a third of the view across
  sprite->color = {0.1f, 0.09f, 0.16f, 0.88f};
  Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Reused) << "the room was drawn again for the sheet";
  Frame();
  EXPECT_FALSE(gl_->lastFrameStats().drawn) << "a sheet standing still is the last frame";
  for (float alpha : {0.7f, 0.45f, 0.2f, 0.05f}) {
    sprite->color.a = alpha;
    Picture fading = Frame();
    EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Reused) << "alpha " << alpha;
    EXPECT_TRUE(gl_->lastFrameStats().drawn) << "alpha " << alpha;
    EXPECT_GT(Differences(before, fading).pixels, 2000) << "the sheet shows at alpha " << alpha;
    EXPECT_EQ(Differences(fading, Redrawn(), 0).pixels, 0) << "alpha " << alpha;
  }
  // Moved while the camera pans: the picture slides under it.
  Pan(6, 4);
  Picture panned = Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scrolled);
  EXPECT_LE(Differences(panned, Redrawn()).pixels, kWidth * kHeight / 500) << "edge pixels of the strips aside";
  sheet->SetActive(false);
  Picture gone = Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Reused);
  EXPECT_EQ(Differences(gone, Redrawn(), 0).pixels, 0) << "the sheet left pixels behind";
}

}  // namespace
}  // namespace kh

namespace kh {
namespace {

// Small things moving over a still room are drawn again alone: the picture must be the one a
// full redraw gives, their shadows included.
class LayerPatchTest : public LayerScrollTest {
 protected:
  GameObject* Block() { return engine_->scene().Find("Block"); }
  GameObject* Mover() {
    if (!mover_) mover_ = AddBox("Mover", {0, 1.5f, 0}, {0.6f, 0.05f, 0.2f}, {0.9f, 0.9f, 0.9f, 1}, false);
    return mover_;
  }
  GameObject* mover_ = nullptr;
};

TEST_F(LayerPatchTest, AMoverWithoutShadowIsDrawnAgainAloneAsAFullRedrawWouldDrawIt) {
  Mover();
  Frame();
  Frame();
  const int allowed = kWidth * kHeight / 500;
  for (int i = 1; i <= 6; ++i) {
    Mover()->transform().SetLocalEulerAngles({0, 17.0f * float(i), 0});
    Mover()->transform().localPosition.x = 0.2f * float(i);
    Picture patched = Frame();
    EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Patched) << i;
    Picture full = Redrawn();
    EXPECT_LE(Differences(patched, full).pixels, allowed) << i;
  }
}

// A caster that keeps inside the box round all casters (lower than the tallest, within the floor).
TEST_F(LayerPatchTest, AShadowCasterMovingInsideTheRoomIsPatchedWithItsShadow) {
  Frame();
  Frame();
  const int allowed = kWidth * kHeight / 500;
  GameObject* block = Block();
  ASSERT_NE(block, nullptr);
  for (int i = 1; i <= 5; ++i) {
    block->transform().localPosition = {0.08f * float(i), 0.0f, -0.05f * float(i)};
    Picture patched = Frame();
    EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Patched) << i;
    Picture full = Redrawn();
    EXPECT_LE(Differences(patched, full).pixels, allowed) << i;
  }
}

// After the first patch the room behind the mover is kept apart: the next patches copy it and
// draw only the mover, and whatever changes under it (a still thing starting to move, one
// hidden, something see-through over it) comes out as a full redraw draws it.
TEST_F(LayerPatchTest, TheRoomBehindAMoverIsKeptAndOnlyWhatMovesIsDrawnAgain) {
  GameObject* glass = engine_->scene().CreateObject("Glass");
  {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder(*mesh).Box({0.3f, 2.0f, 0}, {0.5f, 0.05f, 0.9f}, {1, 1, 1, 1});
    glass->AddComponent<MeshFilter>()->mesh = mesh;
    auto* r = glass->AddComponent<MeshRenderer>();
    r->castShadows = false;
    r->material = std::make_shared<Material>("lit");
    r->material->SetColor({0.2f, 0.6f, 1.0f, 0.5f});
    r->material->renderQueue = 3000;
  }
  GameObject* lid = AddBox("Lid", {0.1f, 1.2f, 0.1f}, {0.3f, 0.05f, 0.3f}, {0.9f, 0.4f, 0.7f, 1}, false);
  GameObject* pole = AddBox("Pole", {1.2f, 1.75f, -1.6f}, {0.2f, 3.5f, 0.2f}, {0.5f, 0.5f, 0.55f, 1}, true);
  Mover();
  gl_->SetMoverFrameInterval(1);  // every frame patched, none left to wait
  Frame();
  Frame();
  int step = 0;
  // The mover turned a little more and the frame patched; its draw calls.
  auto patch = [&](Picture* picture = nullptr) {
    ++step;
    Mover()->transform().SetLocalEulerAngles({0, 13.0f * float(step), 0});
    Picture p = Frame();
    EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Patched) << "step " << step;
    if (picture) *picture = p;
    return gl_->lastFrameStats().drawCalls;
  };
  // The same pixels as a full redraw, which starts the kept room anew.
  auto asRedrawn = [&](const Picture& p, const char* what) {
    EXPECT_EQ(Differences(p, Redrawn()).pixels, 0) << what << ", step " << step;
  };
  Picture p;
  const int first = patch();
  const int kept = patch(&p);
  asRedrawn(p, "a patch over the kept room");
  // The mover and the glass over it, where the first patch drew the floor, a block and the lid.
  EXPECT_LE(kept, 2);
  EXPECT_LT(kept, first);
  // A still thing under the mover starts moving: it is no longer part of the room behind...
  patch();
  lid->transform().localPosition.x += 0.15f;
  patch(&p);
  asRedrawn(p, "the lid moved");
  // ...and is drawn with the movers once it rests.
  patch();
  lid->transform().localPosition.x += 0.15f;
  patch();
  patch(&p);
  asRedrawn(p, "the lid at rest again");
  // One hidden under it leaves no trace.
  patch();
  lid->SetActive(false);
  patch(&p);
  asRedrawn(p, "the lid hidden");
  // A caster away from the mover moves: its shadow with it, and the room behind the mover holds.
  GameObject* aside = nullptr;
  for (MeshRenderer* r : engine_->scene().FindObjectsOfType<MeshRenderer>())
    if (r->gameObject()->name() == "Block" && glm::distance(r->bounds().center, glm::vec3(2.2f, 0.5f, 1.5f)) < 0.5f)
      aside = r->gameObject();
  ASSERT_NE(aside, nullptr);
  patch();
  patch();
  aside->transform().localPosition.x += 0.2f;
  patch();
  EXPECT_LE(patch(&p), kept) << "the room behind the mover was drawn again for a shadow elsewhere";
  asRedrawn(p, "a caster aside moved");
  // A tall pole off to the side throws its shadow across the mover: when it moves, the room
  // behind the mover takes the shadow where it falls now.
  patch();
  patch();
  pole->transform().localPosition.z += 0.12f;
  patch();
  patch();
  patch(&p);
  asRedrawn(p, "a pole's shadow over the mover moved");
  // Turned off, everything under a patch is drawn again, as before.
  gl_->SetBackdropPatching(false);
  patch();
  EXPECT_GT(patch(&p), kept);
  asRedrawn(p, "without the kept room");
}

// A pan while a mover turns slides the picture with the mover standing still on it, as a
// scaled picture would show it; once the camera rests the mover is drawn where it is. A mover
// where the room comes into view makes the frame a scaled one instead.
TEST_F(LayerPatchTest, APanOverAMoverSlidesThePictureWithTheMoverStandingStill) {
  Mover();
  gl_->SetMoverFrameInterval(1);
  Frame();
  Frame();
  constexpr int dx = 5, dy = -3;
  Picture before = Frame();
  for (int i = 1; i <= 3; ++i) {
    Mover()->transform().SetLocalEulerAngles({0, 40.0f * float(i), 0});
    Pan(dx, dy);
    Picture slid = Frame();
    EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scrolled) << i;
    // The picture before, moved with the camera, the mover in it as it was.
    EXPECT_EQ(ChangedBySlide(before, slid, dx, dy), 0) << "the slid picture changed, pan " << i;
    // At rest it is drawn where it is now, and on the next pans the picture holds it there.
    Frame();
    EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Patched) << i;
    before = Frame();
    EXPECT_EQ(Differences(before, Redrawn()).pixels, 0) << "after pan " << i;
    before = Frame();
  }
  // The mover at the right edge, where a pan to the right brings the room into view: the
  // strips draw it where the picture has it.
  Mover()->transform().localPosition.x =
      camera_->transform().localPosition.x + kOrthoSize * float(kWidth) / float(kHeight) + 0.1f;
  Frame();
  Frame();
  Mover()->transform().SetLocalEulerAngles({0, 5, 0});
  Pan(10, 0);
  Picture edge = Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scrolled);
  Mover()->transform().SetLocalEulerAngles({0, 120, 0});
  EXPECT_LE(Differences(edge, Redrawn(), 0).pixels, 2) << "the strip did not join the picture";
  // One that changed more than its place there (here its colour) is drawn again as it is now,
  // where it was and where it is: the picture still slides, and shows it as a full redraw does.
  Frame();
  Frame();
  Mover()->GetComponent<MeshRenderer>()->material = std::make_shared<Material>("lit");
  Mover()->GetComponent<MeshRenderer>()->material->SetColor({0.9f, 0.3f, 0.3f, 1});
  Mover()->transform().SetLocalEulerAngles({0, 30, 0});
  Pan(10, 0);
  Picture recoloured = Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scrolled);
  EXPECT_EQ(Differences(recoloured, Redrawn()).pixels, 0) << "the mover was not drawn as it is";
  // Such a box takes in what it reaches that cannot stand in it as the picture has it (a second
  // mover beside it, out of the strips, changing its colours): drawn as it is too.
  Mover()->transform().localPosition.x =
      camera_->transform().localPosition.x + kOrthoSize * float(kWidth) / float(kHeight) + 0.1f;
  GameObject* other = AddBox("Other mover", {0, 1.6f, 0}, {0.3f, 0.05f, 0.3f}, {0.2f, 0.9f, 0.9f, 1}, false);
  Mesh* mesh = other->GetComponent<MeshFilter>()->mesh.get();
  other->transform().localPosition = Mover()->transform().localPosition - glm::vec3(0.5f, 0, 0);
  Frame();
  Frame();
  for (glm::vec4& c : mesh->colors) c = {0.9f, 0.9f, 0.2f, 1};
  mesh->MarkChanged();
  Mover()->GetComponent<MeshRenderer>()->material->SetColor({0.3f, 0.3f, 0.9f, 1});
  Pan(10, 0);
  Picture both = Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scrolled);
  EXPECT_EQ(Differences(both, Redrawn()).pixels, 0) << "the second mover was not drawn as it is";
  // Turned off, a pan over anything moving is scaled.
  gl_->SetSlideOverMovers(false);
  Frame();
  Frame();
  Mover()->transform().localPosition.x = 0.0f;
  Frame();
  Mover()->transform().SetLocalEulerAngles({0, 45, 0});
  Pan(-5, 0);
  Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scaled);
}

TEST_F(LayerPatchTest, APanWhileACasterMovesSlidesThePictureWithItAndItsShadowAsTheyWere) {
  GameObject* caster = AddBox("Caster", {0, 0.4f, 0}, {0.5f, 0.8f, 0.5f}, {0.9f, 0.5f, 0.1f, 1}, true);
  caster->transform().localPosition = {0.4f, 0, 0.3f};
  gl_->SetMoverFrameInterval(1);
  Frame();
  Frame();
  Picture before = Frame();
  // It moves, and its shadow with it, far from the strips the pan brings in: the picture slides.
  caster->transform().localPosition.x += 0.3f;
  Pan(4, 3);
  Picture slid = Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scrolled);
  EXPECT_EQ(ChangedBySlide(before, slid, 4, 3), 0) << "the slid picture changed";
  // It stops; the pan goes on, and so does the slide, the caster and its shadow as they were.
  Pan(4, 3);
  slid = Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scrolled);
  EXPECT_EQ(ChangedBySlide(before, slid, 8, 6), 0) << "the slid picture changed, second pan";
  // At rest the room shows it and its shadow where they are.
  Frame();
  Frame();
  EXPECT_EQ(Differences(Frame(), Redrawn()).pixels, 0);
  // One whose shadow falls in the strips is drawn again as it is, shadow included.
  caster->transform().localPosition.x =
      camera_->transform().localPosition.x + kOrthoSize * float(kWidth) / float(kHeight) - 0.3f;
  Frame();
  Frame();
  caster->transform().localPosition.z += 0.3f;
  Pan(6, 0);
  Picture edge = Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scrolled);
  EXPECT_EQ(Differences(edge, Redrawn()).pixels, 0) << "the caster or its shadow was not drawn as it is";
}

TEST_F(LayerPatchTest, ACasterThatStretchesTheShadowsFitRedrawsItAll) {
  Frame();
  Frame();
  Block()->transform().localPosition = {40, 0, 0};  // past the floor: every shadow moves
  Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Redrawn);
}

// A caster that moves, goes or comes inside the box round them all draws only the part of the
// shadow map under it again, and the room comes out as it does over a map drawn whole.
TEST_F(LayerPatchTest, ACasterChangingInsideTheFitDrawsOnlyItsPartOfTheShadowMap) {
  Frame();
  const int whole = gl_->lastFrameStats().shadowTexels;  // the first frame draws it all
  EXPECT_GE(whole, 1024 * 1024);
  Frame();
  // The same room over a map drawn whole: a caster turned off and on again, each time all of it.
  auto overWholeMap = [&] {
    gl_->SetShadowPatching(false);
    MeshRenderer* floor = engine_->scene().Find("Floor")->GetComponent<MeshRenderer>();
    floor->castShadows = false;
    Frame();
    floor->castShadows = true;
    Frame();
    EXPECT_EQ(gl_->lastFrameStats().shadowTexels, whole);
    gl_->SetShadowPatching(true);
    return Redrawn();
  };
  // The block in the middle of the view, its shadow in sight.
  GameObject* block = nullptr;
  for (MeshRenderer* r : engine_->scene().FindObjectsOfType<MeshRenderer>())
    if (r->gameObject()->name() == "Block" && glm::length(glm::vec2(r->bounds().center.x, r->bounds().center.z)) < 1.0f)
      block = r->gameObject();
  ASSERT_NE(block, nullptr);
  GameObject* other = AddBox("Newcomer", {1.2f, 0.5f, 0.8f}, {0.5f, 1.0f, 0.5f}, {0.6f, 0.3f, 0.8f, 1}, true);
  other->SetActive(false);
  Frame();
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"a caster moved", [&] { block->transform().localPosition += glm::vec3(0.3f, 0.0f, -0.2f); }},
      {"a caster hidden", [&] { block->SetActive(false); }},
      {"a caster came", [&] { other->SetActive(true); }},
      {"a caster turned", [&] { other->transform().SetLocalEulerAngles({0, 30, 0}); }},
  };
  for (const Step& step : steps) {
    step.change();
    Frame();
    const int drawn = gl_->lastFrameStats().shadowTexels;
    EXPECT_GT(drawn, 0) << step.what;
    EXPECT_LT(drawn, whole / 20) << step.what;
    Picture patched = Redrawn();
    EXPECT_EQ(Differences(patched, overWholeMap(), 0).pixels, 0) << step.what;
  }
  // One whose shadow counts wherever it is, under the part drawn again: all of it.
  engine_->scene().Find("Floor")->GetComponent<MeshRenderer>()->steadyShadow = true;
  other->transform().localPosition.x += 0.4f;
  Frame();
  EXPECT_EQ(gl_->lastFrameStats().shadowTexels, whole);
}

}  // namespace
}  // namespace kh

namespace kh {
namespace {

// Things moving on their own over a still room are drawn every other frame; the UI over them
// whenever it changes, over the room as it was, and every frame that draws the movers is the
// picture a full redraw gives.
TEST_F(LayerPatchTest, MoversAreDrawnEveryOtherFrameAndTheUiWheneverItChanges) {
  Image* image = HudRect({10, 10}, {30, 30})->AddComponent<Image>();
  image->color = {0.9f, 0.2f, 0.2f, 1};
  Mover();
  for (int i = 0; i < 3; ++i) Frame();
  const int allowed = kWidth * kHeight / 500;
  auto move = [&](int i) { Mover()->transform().SetLocalEulerAngles({0, 11.0f * float(i), 0}); };
  Picture last;
  for (int i = 1; i <= 6; ++i) {
    move(i);
    Picture p = Frame();
    const bool drawnFrame = i % 2 == 1;
    EXPECT_EQ(gl_->lastFrameStats().drawn, drawnFrame) << i;
    if (drawnFrame) {
      EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Patched) << i;
    } else {
      EXPECT_EQ(Differences(p, last, 0).pixels, 0) << "a frame left to wait changed " << i;
    }
    last = p;
  }
  // The badge changes on a frame the mover waits: the badge is drawn at once, the mover stays.
  move(7);
  Picture before = Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Patched);
  move(8);
  image->color = {0.2f, 0.2f, 0.9f, 1};
  Picture withBadge = Frame();
  EXPECT_TRUE(gl_->lastFrameStats().drawn);
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Reused);
  const glm::ivec4 badge = withBadge.At(25, 25);
  EXPECT_TRUE(badge.b > 200 && badge.r < 80) << "the badge did not turn blue";
  int elsewhere = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if ((x < 8 || x > 42 || y < 8 || y > 42) && withBadge.At(x, y) != before.At(x, y)) ++elsewhere;
  EXPECT_EQ(elsewhere, 0) << "the mover was drawn on a frame it waits";
  // The next frame draws the mover where it is now, though it moves no more.
  Picture caughtUp = Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Patched);
  EXPECT_LE(Differences(caughtUp, Redrawn()).pixels, allowed);
  // So it does when the camera pans before it is drawn: the picture that slides did not have it.
  move(9);
  Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Patched);
  move(10);
  image->color = {0.9f, 0.9f, 0.2f, 1};
  Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Reused);
  Pan(7, 0);
  Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Scrolled);
  Frame();
  EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Patched) << "the mover was not drawn once the camera rested";
  int refining = 0;
  Picture settled = Settle(&refining);
  EXPECT_LE(Differences(settled, Redrawn()).pixels, allowed);
  // A puff living over the room is drawn every frame; the mover keeps its own frames, and the
  // puff leaves nothing behind on the frames the mover waits.
  ParticleSystem* ps = Puff(engine_->scene(), {-0.8f, 1.0f, -0.5f});
  ps->Emit(10);
  int waited = 0;
  Picture previous = Frame();
  for (int i = 11; i <= 16; ++i) {
    move(i);
    Picture p = Frame();
    EXPECT_TRUE(gl_->lastFrameStats().drawn) << i;
    const bool moverFrame = gl_->lastFrameStats().layer == Layer::Patched;
    if (!moverFrame) {
      ++waited;
      EXPECT_EQ(gl_->lastFrameStats().layer, Layer::Reused) << i;
      EXPECT_GT(Differences(p, previous, 0).pixels, 0) << "the puff stood still, " << i;
    }
    previous = p;
    EXPECT_EQ(moverFrame, i % 2 == 1) << "the mover's frames are every other one, " << i;
  }
  EXPECT_EQ(waited, 3);
  while (ps->IsAlive()) Frame();
  Frame();
  Frame();
  EXPECT_LE(Differences(Frame(), Redrawn()).pixels, allowed) << "the puff or the mover left a trace";
  // Every frame when asked.
  move(11);
  Frame();
  gl_->SetMoverFrameInterval(1);
  for (int i = 12; i <= 15; ++i) {
    move(i);
    Frame();
    EXPECT_TRUE(gl_->lastFrameStats().drawn) << i;
  }
}

}  // namespace
}  // namespace kh
