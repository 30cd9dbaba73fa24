// The clue panel's part of the state report.
#include <gtest/gtest.h>

#include "game/goals/goals_report.h"
#include "game/goals/panel_minimize_controller.h"
#include "goals_test_support.h"
#include "platform/ui/widgets.h"

namespace kh::testing {
namespace {

// Plays one find and one fold through the real clue manager, then reads the JSON report built from
// the scene and compares it with what was done. The waits matter, because the report shows the
// state at the moment it is asked for.
class GoalsReportTest : public GoalsWorld {};

TEST_F(GoalsReportTest, NamesRowsSlotsAndTheFold) {
  std::vector<ClueElement*> clues{MakeClue("Kettle", {0, 0, 0}, "Kettle"), MakeClue("Towel", {1, 0, 0}, "Towel")};
  StartClueManager(clues, 2);
  Seconds(1.0f);
  clues[1]->ClueDetected();
  // Long enough for the icon to land; asked earlier, the report would name another stage of the
  // flight.
  Seconds(2.0f);
  panel.foldButton->Click();
  Seconds(1.0f);

  const nlohmann::json r = GoalsReport(scene);
  ASSERT_EQ(r["rows"].size(), 2u);
  EXPECT_EQ(r["rows"][0]["name"], "Kettle");
  EXPECT_FALSE(r["rows"][0]["ticked"]);
  EXPECT_GE(r["rows"][0]["height"].get<float>(), 77.31f - 1e-3f);
  EXPECT_TRUE(r["rows"][1]["ticked"]);
  EXPECT_FALSE(r["rows"][1]["hintLook"]);
  ASSERT_EQ(r["slots"].size(), 2u);
  // Slots fill in the order of finding, not of the list: Towel is the second row but takes the
  // first slot.
  EXPECT_TRUE(r["slots"][0]["isTaken"]);
  EXPECT_EQ(r["slots"][0]["clue"], "Towel");
  EXPECT_FALSE(r["slots"][0]["icon"].is_null());
  EXPECT_EQ(r["slots"][0]["flight"], "landed");
  EXPECT_FALSE(r["slots"][1]["isTaken"]);
  EXPECT_TRUE(r["slots"][1]["icon"].is_null());
  EXPECT_TRUE(r["slots"][1]["questionMark"]);
  EXPECT_TRUE(r["panel"]["folded"]);
  EXPECT_TRUE(r["panel"]["restingFolded"]);
}

}  // namespace
}  // namespace kh::testing
