// Every shipped level starts with the clue the player reads first in the open part of the
// screen (clear of the HUD and the clue panel), in portrait, landscape and small windows.
#include <gtest/gtest.h>

#include "content/catalogue.h"
#include "tests/app/keyhole_run.h"

namespace kh {
namespace {

using testing::KeyholeRun;

struct Window {
  const char* name;
  int width, height;
};
const Window kWindows[] = {{"Portrait", 720, 1280}, {"Landscape", 1280, 720}, {"Small", 480, 640}};

struct Case {
  int level;
  Window window;
};

class StartView : public ::testing::TestWithParam<Case> {};

TEST_P(StartView, FirstListedClueIsInTheOpenPartWhenTheRowsAreIn) {
  const Case& c = GetParam();
  KeyholeRun run;
  // A fresh player meets the home page before every level but the first; the rows of the first
  // set are in two seconds after Play (level 1's tutorial has moved the camera by then too).
  run.WriteFile("start.txt", c.level == 1 ? "wait 3.5\n" : "wait 1.5\nclick PlayButton\nwait 3\n");
  auto r = run.Run({"--headless", "--level", std::to_string(c.level), "--width",
                    std::to_string(c.window.width), "--height", std::to_string(c.window.height),
                    "--script", run.Path("start.txt"), "--report", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  nlohmann::json report = r.Report();
  ASSERT_EQ(report["state"], "Gameplay");
  std::string first;
  for (const auto& row : report["rows"])
    if (row["active"].get<bool>()) {
      first = row["clue"].get<std::string>();
      break;
    }
  ASSERT_FALSE(first.empty()) << "no rows yet";
  bool seen = false;
  for (const auto& clue : report["clues"]) {
    if (clue["name"] != first) continue;
    seen = true;
    ASSERT_TRUE(clue["screen"].is_object()) << first;
    EXPECT_TRUE(clue["screen"]["open"].get<bool>())
        << first << " at " << clue["screen"].dump() << "; open part " << report["layout"].dump();
  }
  EXPECT_TRUE(seen) << first;
  const auto& layout = report["layout"];
  EXPECT_GT(layout["width"].get<float>() * layout["height"].get<float>(),
            0.35f * float(c.window.width * c.window.height))
      << "the room gets most of the screen";
}

std::vector<Case> Cases() {
  std::vector<Case> out;
  auto catalogue = LoadCatalogue(DefaultContentDir() + "/levels/catalogue.json");
  for (int i = 1; catalogue && i <= int(catalogue->levelPrefabs.size()); ++i)
    for (const Window& w : kWindows) out.push_back({i, w});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Shipped, StartView, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return "Level" + std::to_string(info.param.level) +
                                  info.param.window.name;
                         });

}  // namespace
}  // namespace kh
