// The in-level screen at every window size from a small 480 x 640 to a 2560 x 1440 desktop: no
// piece of the HUD, the clue panel or the panels over them leaves the screen or lies on another,
// the open part is what they leave free, and the clue panel is as tall as its rows.
#include "game/hud/hud_layout.h"

#include <gtest/gtest.h>

#include "game/core/main_controller.h"
#include "game/hud/hud_layout_controller.h"
#include "game/hud/pause_panel.h"
#include "game/hud/ui_controller.h"
#include "platform/ui/rect_transform.h"
#include "tests/app/plain_level_fixture.h"

namespace kh::testing {
namespace {

struct Size {
  int width, height;
};
const Size kSizes[] = {{480, 640},  {540, 960},  {720, 1280},  {1080, 1920}, {1080, 2400},
                       {600, 600},  {800, 600},  {1000, 700},  {1024, 768},  {1280, 720},
                       {1366, 768}, {1440, 900}, {1920, 1080}, {2560, 1440}, {640, 480},
                       {900, 1000}, {1200, 1600}};

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  const float eps = 0.5f;
  return a.x + a.width > b.x + eps && b.x + b.width > a.x + eps && a.y + a.height > b.y + eps &&
         b.y + b.height > a.y + eps;
}

bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
  const float eps = 0.5f;
  return inner.x >= outer.x - eps && inner.y >= outer.y - eps &&
         inner.x + inner.width <= outer.x + outer.width + eps &&
         inner.y + inner.height <= outer.y + outer.height + eps;
}

std::string Name(const Size& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

TEST(HudLayout, NothingLeavesTheCanvasOrLiesOnAnotherPieceAtAnySize) {
  for (const Size& s : kSizes) {
    for (int rows : {1, 3, 5}) {
      // The scene's canvas: 1080 x 1920 reference, width and height matched half and half.
      const float scale = std::sqrt(float(s.width) / 1080.0f * float(s.height) / 1920.0f);
      const glm::vec2 canvas(float(s.width) / scale, float(s.height) / scale);
      const HudBoxes b = HudLayout::Compute(canvas, HudLayout::ListHeightFor(rows));
      const ScreenRect whole{0, 0, canvas.x, canvas.y};
      auto named = b.Named();
      for (size_t i = 0; i < named.size(); ++i) {
        EXPECT_TRUE(Inside(named[i].second, whole)) << Name(s) << " " << named[i].first;
        EXPECT_GT(named[i].second.width, 0.0f) << Name(s) << " " << named[i].first;
        EXPECT_FALSE(Overlap(named[i].second, b.open))
            << Name(s) << " " << named[i].first << " covers the open part";
        for (size_t j = i + 1; j < named.size(); ++j)
          EXPECT_FALSE(Overlap(named[i].second, named[j].second))
              << Name(s) << " rows " << rows << ": " << named[i].first << " on " << named[j].first;
      }
      // The room gets most of the screen; a whole set of rows shows without scrolling.
      EXPECT_GT(b.open.width * b.open.height, 0.4f * canvas.x * canvas.y)
          << Name(s) << " rows " << rows;
      EXPECT_GE(b.list.height + 0.5f, HudLayout::ListHeightFor(rows))
          << Name(s) << " rows " << rows;
      EXPECT_EQ(b.landscape, s.width > s.height * 0.85f) << Name(s);
    }
  }
}

TEST(HudLayout, ThePanelIsAsTallAsItsRowsAndTheStripShowsWholeSlots) {
  const glm::vec2 portrait(1080, 1920);
  float last = 0.0f;
  for (int rows = 1; rows <= 5; ++rows) {
    const HudBoxes b = HudLayout::Compute(portrait, HudLayout::ListHeightFor(rows));
    EXPECT_GT(b.panel.height, last) << rows << " rows";
    last = b.panel.height;
    EXPECT_NEAR(b.list.height, HudLayout::ListHeightFor(rows), 0.5f);
    // Padding on both sides and a whole number of slots with their gaps.
    const float slots = (b.strip.width - 2 * HudLayout::kStripPadding + HudLayout::kSlotGap) /
                        (HudLayout::kSlot + HudLayout::kSlotGap);
    EXPECT_NEAR(slots, float(b.stripSlots), 1e-3f);
  }
  // An empty list still leaves the goals row; the panel is not a fixed block.
  EXPECT_LT(HudLayout::Compute(portrait, HudLayout::ListHeightFor(0)).panel.height, 300.0f);
}

// The real scene at a table of window sizes: the laid-out HUD pieces, read back from their
// rectangles on the screen.
class HudOnScreen : public PlainLevelFixture {
 protected:
  void StartAt(const Size& s) {
    if (MainSceneSettings().levelPrefabs.empty())
      for (int i = 0; i < 3; ++i)
        MainSceneSettings().levelPrefabs.push_back(
            {TestRoom("Room" + std::to_string(i + 1), timer, 6, 3), false});
    engine.reset();
    engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
    BackendConfig config;
    config.width = s.width;
    config.height = s.height;
    std::string error;
    ASSERT_TRUE(engine->Init(config, &error)) << error;
    engine->SetStore(&store);
    InstallStandardSystems(*engine);
    RegisterMainScene(engine->scene());
    engine->scene().LoadNow(0);
  }
  static ScreenRect OnScreen(GameObject* object) {
    auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect) return {};
    glm::vec3 c[4];
    rect->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
  GameObject* Find(const std::string& name) { return engine->scene().Find(name); }
};

TEST_F(HudOnScreen, EveryPieceIsOnTheScreenAndApartFromTheOthers) {
  const char* pieces[] = {"Level",       "Lives",    "Timer",      "Coins",   "PauseButton",
                          "ClueCounter", "GoalsBar", "HintButton", "ClueList"};
  for (const Size& s : kSizes) {
    StartAt(s);
    Play("wait 2.5\n");  // the first set's rows are in
    const ScreenRect screen{0, 0, float(s.width), float(s.height)};
    std::vector<std::pair<std::string, ScreenRect>> seen;
    for (const char* name : pieces) {
      GameObject* o = Find(name);
      ASSERT_NE(o, nullptr) << Name(s) << " " << name;
      ScreenRect r = OnScreen(o);
      EXPECT_TRUE(Inside(r, screen)) << Name(s) << " " << name << " at " << r.x << "," << r.y << " "
                                     << r.width << "x" << r.height;
      seen.push_back({name, r});
    }
    for (size_t i = 0; i < seen.size(); ++i)
      for (size_t j = i + 1; j < seen.size(); ++j)
        EXPECT_FALSE(Overlap(seen[i].second, seen[j].second))
            << Name(s) << ": " << seen[i].first << " on " << seen[j].first;

    // The open part the report gives is free of all of them.
    nlohmann::json layout = Report()["layout"];
    ScreenRect open{layout["x"].get<float>(),
                    float(s.height) - layout["y"].get<float>() - layout["height"].get<float>(),
                    layout["width"].get<float>(), layout["height"].get<float>()};
    EXPECT_GT(open.width * open.height, 0.35f * float(s.width * s.height)) << Name(s);
    for (auto& [name, r] : seen)
      EXPECT_FALSE(Overlap(r, open)) << Name(s) << " " << name << " in the open part";

    // Every clue row of the set shows whole inside the list.
    ScreenRect list = OnScreen(Find("ClueList"));
    int rows = 0;
    const nlohmann::json report = Report();
    for (const auto& row : report["rows"]) rows += row["active"].get<bool>() ? 1 : 0;
    EXPECT_EQ(rows, 3) << Name(s);
    for (Transform* child : Find("Rows")->transform().children()) {
      if (!child->gameObject()->activeInHierarchy()) continue;
      EXPECT_TRUE(Inside(OnScreen(child->gameObject()), list)) << Name(s) << " a row is cut";
    }

    // The panels over the game fit the screen too.
    ASSERT_TRUE(PausePanel::instance);
    ASSERT_TRUE(PausePanel::instance->Open());
    engine->RunFrame();
    ScreenRect card = OnScreen(PausePanel::instance->body->transform().Find("Card")->gameObject());
    EXPECT_TRUE(Inside(card, screen))
        << Name(s) << " pause card " << card.width << "x" << card.height;
    PausePanel::instance->Close();

    // And the settings card, with its six switches, title and close button.
    ASSERT_TRUE(UIController::instance);
    UIController::instance->OnClickSettingsOpen();
    Play("wait 0.5\n");
    ASSERT_EQ(UIController::instance->OpenSettingsPanel(), "level") << Name(s);
    GameObject* settings = Find("Settings");
    ASSERT_NE(settings, nullptr);
    Transform* settingsCard = settings->transform().Find("Body/Fit/Card");
    ASSERT_NE(settingsCard, nullptr);
    ScreenRect sr = OnScreen(settingsCard->gameObject());
    EXPECT_TRUE(Inside(sr, screen)) << Name(s) << " settings card at " << sr.x << "," << sr.y
                                    << " " << sr.width << "x" << sr.height;
    UIController::instance->OnClickSettingsOpen();
    Play("wait 0.5\n");

    // So does the fail panel's card.
    ASSERT_TRUE(MainController::instance);
    MainController::instance->SetActionType(GameState::Levelfail);
    Play("wait 1\n");
    ASSERT_TRUE(Report()["panels"]["fail"].get<bool>()) << Name(s);
    Transform* failCard = UIController::instance->failPanel->transform().Find("Offer/Card");
    ASSERT_NE(failCard, nullptr);
    ScreenRect r = OnScreen(failCard->gameObject());
    EXPECT_TRUE(Inside(r, screen)) << Name(s) << " fail card " << r.width << "x" << r.height;
  }
}

TEST_F(HudOnScreen, AFoldedPanelOpensTheRoomDownToTheGoalsRow) {
  ASSERT_TRUE(StartPlainLevel().empty());
  const float open = Report()["layout"]["height"].get<float>();
  auto failures = Play("click FoldButton\nwait 1\nexpect cluePanel.folded true\n");
  EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
  const nlohmann::json folded = Report()["layout"];
  EXPECT_GT(folded["height"].get<float>(), open + 100.0f);
  // The goals row is still below the open part.
  const ScreenRect goals = OnScreen(Find("GoalsDisplay"));
  EXPECT_LE(goals.y + goals.height,
            1280.0f - folded["y"].get<float>() - folded["height"].get<float>() + 0.5f);
  failures = Play("click FoldButton\nwait 1\n");
  EXPECT_NEAR(Report()["layout"]["height"].get<float>(), open, 0.5f);
}

}  // namespace
}  // namespace kh::testing
