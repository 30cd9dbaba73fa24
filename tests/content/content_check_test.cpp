// The fairness check: the shipped rooms pass, and each kind of unfair clue in a small fixture is
// reported with the clue's name and the reason.
#include "content/content_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "content/catalogue.h"

namespace kh {
namespace {

const std::string kFixtures = std::string(KEYHOLE_SOURCE_DIR) + "/tests/content/fixtures/";

std::vector<std::string> ProblemsOf(const std::string& fixture) {
  auto level = LoadLevelTemplate(kFixtures + fixture + ".json");
  EXPECT_TRUE(level.ok()) << level.error();
  if (!level.ok()) return {"(did not load)"};
  return CheckLevelFairness(level.value());
}

TEST(ContentCheck, ShippedContentIsFair) {
  std::ostringstream out;
  EXPECT_EQ(RunContentCheck(out, DefaultContentDir()), 0) << out.str();
  EXPECT_NE(out.str().find(" 0 problems"), std::string::npos) << out.str();
}

TEST(ContentCheck, FairFixturesHaveNoProblems) {
  // A clue under a lid that opens, or inside a container, is hidden on purpose.
  // Movers clear of the clues, a robot that keeps to the room.
  for (const char* fixture :
       {"fair_room", "clue_in_openable_chest", "clue_in_container", "movers_fair"}) {
    auto problems = ProblemsOf(fixture);
    EXPECT_TRUE(problems.empty()) << fixture << ": " << (problems.empty() ? "" : problems[0]);
  }
}

TEST(ContentCheck, ReportsEachKindOfUnfairClue) {
  struct Case {
    const char* fixture;
    const char* clue;
    const char* reason;
  };
  const Case cases[] = {
      {"clue_outside_bounds", "Key", "outside the camera bounds"},
      {"clue_buried", "Key", "buried under \"Bed\""},
      {"clue_in_shut_box", "Key", "buried under \"ChestLid\""},
      {"clue_through_lid", "Key", "reachable through the closed \"ChestLid\""},
      {"clue_through_crate", "Key", "reachable through the closed \"Crate\""},
      {"clue_under_parasol", "Key", "buried under \"Parasol\""},
      {"clue_too_small", "Key", "tap area"},
      {"clue_not_in_start_view", "Key", "not in the start view"},
      {"clue_same_description", "Key", "is the same as that of Teapot"},
      {"clue_crowded", "Key", "under the grown tap area of Teapot"},
      {"clue_ambiguous", "Teapot", "could also mean SecondTeapot (same model); say where it is"},
      {"mover_bird_over_clue", "Bird", "covers the clue Key at the start view"},
      {"mover_robot_leaves_room", "Robot", "its route leaves the room at waypoint 1"},
      {"mover_with_collider", "Curtain", "takes taps meant for the clues"},
  };
  for (const Case& c : cases) {
    auto problems = ProblemsOf(c.fixture);
    ASSERT_EQ(problems.size(), 1u) << c.fixture << (problems.empty() ? "" : ": " + problems[0]);
    const std::string& line = problems[0];
    EXPECT_NE(line.find(std::string(c.fixture) + ".json: "), std::string::npos) << line;
    EXPECT_NE(line.find(std::string(": ") + c.clue + ": "), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
  }
}

TEST(ContentCheck, TheObjectTheOpeningTutorialTeachesHoldsAClue) {
  auto level = LoadLevelTemplate(kFixtures + "clue_in_openable_chest.json");
  ASSERT_TRUE(level.ok()) << level.error();
  LevelTemplate t = level.value();
  t.interactiveOnboardingTarget = "ChestLid";
  EXPECT_TRUE(CheckLevelFairness(t).empty());
  // Emptied, the chest holds nothing to find (and its clue is now simply buried under the lid).
  t.openables[0].itemColliders.clear();
  auto problems = CheckLevelFairness(t);
  EXPECT_EQ(std::count_if(problems.begin(), problems.end(), [](const std::string& p) {
              return p.find(": ChestLid: the opening tutorial has it opened") != std::string::npos;
            }), 1);
}

TEST(ContentCheck, PrintsOneLinePerProblemAndFailsOnAny) {
  std::ostringstream out;
  EXPECT_EQ(RunContentCheck(out, kFixtures + "broken_content"), 1);
  std::string text = out.str();
  EXPECT_NE(text.find("room_b.json: Key: outside the camera bounds"), std::string::npos) << text;
  EXPECT_EQ(text.find("room_a.json"), std::string::npos) << text;
  EXPECT_NE(text.find("1 problem\n"), std::string::npos) << text;
}

TEST(ContentCheck, ALevelThatDoesNotLoadIsAProblem) {
  std::ostringstream out;
  EXPECT_EQ(RunContentCheck(out, kFixtures + "no_such_folder"), 1);
  EXPECT_NE(out.str().find("catalogue.json: cannot read the file"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace kh
