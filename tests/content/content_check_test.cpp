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
  // Movers clear of the clues, a robot that keeps to the room; a clue in front of a tall box.
  for (const char* fixture : {"fair_room", "clue_in_openable_chest", "clue_in_container",
                              "movers_fair", "clue_before_tall_box"}) {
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
      {"clue_under_open_lid", "Key", "\"ChestLid\""},  // the lid, barely lifted, still covers it
      {"clue_under_parasol", "Key", "\"Parasol\""},  // buried, or at a pitch mostly covered
      {"clue_behind_wall", "Key", "\"Partition\""},  // seen along the view's lean
      {"clue_too_small", "Key", "tap area"},
      {"clue_not_in_start_view", "Key", "not in the start view"},
      {"clue_same_description", "Key", "is the same as that of Teapot"},
      {"clue_crowded", "Key", "under the grown tap area of Teapot"},
      {"clue_ambiguous", "Teapot", "could also mean SecondTeapot (same model); say where it is"},
      {"mover_bird_over_clue", "Bird", "covers the clue Key at the start view"},
      {"mover_robot_leaves_room", "Robot", "its route leaves the room at waypoint 1"},
      {"mover_with_collider", "Curtain", "takes taps meant for the clues"},
      {"clue_hidden_by_distractor", "Key", "under \"Newspaper\""},
      {"clue_behind_tall_box", "Key", "covered by \"CerealBox\""},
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

TEST(ContentCheck, SummaryCountsWhatOpensBreaksAndHolds) {
  // A drawer carrying a clue, a lid listing one, a door holding nothing, a crate with a clue.
  const std::string text = R"({
    "name": "summary", "displayName": "Summary", "hotel": 1,
    "level": {"timer": 60, "chunkSize": 2, "cameraPos": [0, 20, 0], "cameraSize": 5.33},
    "bounds": {"xMin": -3, "xMax": 3, "zMin": -5.33, "zMax": 5.33},
    "objects": [
      {"name": "Cabinet", "model": "counter", "position": [0, 0, 4], "size": [1, 0.8, 0.5]},
      {"name": "Drawer", "model": "mat", "position": [0, 0.5, 0], "size": [0.8, 0.03, 0.4], "parent": "Cabinet"},
      {"name": "Tray", "model": "mat", "position": [0, 0.02, 0], "size": [0.7, 0.03, 0.3], "parent": "Drawer"},
      {"name": "Chest", "model": "chest", "position": [1.5, 0, -1]},
      {"name": "ChestLid", "model": "chest_lid", "position": [0, 0.5, -0.29], "parent": "Chest"},
      {"name": "Wardrobe", "model": "wardrobe", "position": [-2, 0, 0]},
      {"name": "Crate", "model": "crate", "position": [-1, 0, -3]}
    ],
    "clues": [
      {"name": "Key", "model": "key", "position": [0, 0.03, 0], "parent": "Tray", "clueDescription": "the key"},
      {"name": "Watch", "model": "watch", "position": [1.5, 0.04, -1], "clueDescription": "the watch"},
      {"name": "Ball", "model": "ball", "position": [-1, 0.05, -3], "clueDescription": "the ball"},
      {"name": "Teapot", "model": "teapot", "position": [1, 0, 2], "clueDescription": "the teapot"}
    ],
    "openables": [
      {"object": "Cabinet", "mode": "slide", "target": "Drawer", "axis": "z", "distance": 0.45},
      {"object": "ChestLid", "mode": "rotate", "axis": "x", "angle": -110, "itemColliders": ["Watch"]},
      {"object": "Wardrobe", "mode": "rotate", "axis": "y", "angle": 90}
    ],
    "containers": [{"object": "Crate", "clue": "Ball"}]
  })";
  auto level = ParseLevelTemplate(text, "summary.json");
  ASSERT_TRUE(level.ok()) << level.error();
  RoomSummary r = SummarizeLevel(level.value());
  EXPECT_EQ(r.objects, 11);
  EXPECT_EQ(r.clues, 4);
  EXPECT_EQ(r.openables, 3);
  EXPECT_EQ(r.emptyOpenables, 1);  // the wardrobe
  EXPECT_EQ(r.containers, 1);
  EXPECT_EQ(r.cluesInside, 3);  // key (moved by the drawer), watch (listed), ball (in the crate)
}

TEST(ContentCheck, ShippedRoomsAreFullOfThingsToSearchAndOpen) {
  auto set = LoadAllLevels(DefaultContentDir());
  ASSERT_TRUE(set.ok()) << set.error();
  RoomSummary total;
  int withContainers = 0;
  for (size_t i = 0; i < set->levels.size(); ++i) {
    const LevelTemplate& level = set->levels[i];
    RoomSummary r = SummarizeLevel(level);
    EXPECT_GE(r.objects, 120) << level.name;
    // From level 3 on every room has something to open.
    if (i >= 2) {
      EXPECT_GE(r.openables, 1) << level.name;
    }
    total.clues += r.clues;
    total.cluesInside += r.cluesInside;
    total.emptyOpenables += r.emptyOpenables;
    withContainers += r.containers > 0;
  }
  EXPECT_GE(3 * withContainers, int(set->levels.size()));
  EXPECT_GE(100 * total.cluesInside, 15 * total.clues);
  EXPECT_GT(total.emptyOpenables, 0) << "opening something must not give away a clue every time";
}

TEST(ContentCheck, ShippedSummaryNamesEveryRoomAndTheTotals) {
  std::ostringstream out;
  RunContentCheck(out, DefaultContentDir());
  const std::string text = out.str();
  EXPECT_NE(text.find("h1_guest_room: "), std::string::npos) << text;
  EXPECT_NE(text.find(" clues inside ("), std::string::npos) << text;
  EXPECT_NE(text.find("content check: 16 rooms, "), std::string::npos) << text;
}

TEST(ContentCheck, AClueMustNotBeTappedThroughAShutLid) {
  // The key rides in a drawer that does not pause its collider, and its grown tap box pokes
  // through the drawer's lid.
  auto problems = ProblemsOf("clue_through_shut_lid");
  bool through = false;
  for (auto& p : problems) through = through || p.find("Key: reachable through the closed \"Drawer\"") != std::string::npos;
  EXPECT_TRUE(through) << (problems.empty() ? "no problem" : problems[0]);
}

TEST(ContentCheck, AClueInAnOpenBoxShowsOverItsFrontWall) {
  // The box has no collider and is open at the top: it hides the key only where its front wall
  // leans over it, so the key is fair and counts as partly covered.
  auto level = LoadLevelTemplate(kFixtures + "clue_in_open_box.json");
  ASSERT_TRUE(level.ok()) << level.error();
  RoomSummary summary;
  auto problems = CheckLevelFairness(level.value(), {}, &summary);
  EXPECT_TRUE(problems.empty()) << problems[0];
  EXPECT_EQ(summary.partlyCovered, 1);
}

TEST(ContentCheck, APitchedViewIsMeasuredAlongItsOwnRays) {
  // The tall box in front of the key hides it only when the view leans over it.
  auto level = LoadLevelTemplate(kFixtures + "clue_behind_tall_box.json");
  ASSERT_TRUE(level.ok()) << level.error();
  level.value().cameraPitch = 90.0f;
  auto problems = CheckLevelFairness(level.value());
  EXPECT_TRUE(problems.empty()) << problems[0];
}

TEST(ContentCheck, SummarisesWhatARoomOffersTheSearch) {
  auto level = LoadLevelTemplate(kFixtures + "clue_behind_tall_box.json");
  ASSERT_TRUE(level.ok()) << level.error();
  RoomSummary summary;
  CheckLevelFairness(level.value(), {}, &summary);
  EXPECT_EQ(summary.objects, 6);
  EXPECT_EQ(summary.clues, 2);
  EXPECT_EQ(summary.partlyCovered, 1);  // the key, under the leaning box
  EXPECT_EQ(summary.small + summary.middling + summary.large, 2);
  EXPECT_EQ(summary.distinctModels, 6);
  EXPECT_EQ(summary.smallestClue, "Key");
  EXPECT_LT(summary.smallestTapPoints, 44.0f);
  std::string line = SummaryLine(level.value(), summary);
  EXPECT_NE(line.find("clue_behind_tall_box: 6 objects, 2 clues (1 partly covered;"), std::string::npos)
      << line;
  EXPECT_NE(line.find("6 distinct models, smallest visible tap area"), std::string::npos) << line;
}

TEST(ContentCheck, TwoCluesWhoseIconsDifferOnlyByColourAreReported) {
  auto level = LoadLevelTemplate(kFixtures + "clue_colour_twins.json");
  ASSERT_TRUE(level.ok()) << level.error();
  bool found = false;
  for (const std::string& p : CheckLevelFairness(level.value()))
    found = found || p.find("RedMug: its icon differs from BlueMug's only by colour") != std::string::npos ||
            p.find("BlueMug: its icon differs from RedMug's only by colour") != std::string::npos;
  EXPECT_TRUE(found);
  // The same two at different sizes are told apart by shape: fair.
  LevelTemplate sized = level.value();
  sized.clues[0].object.transform.scale = glm::vec3(1.6f);
  for (const std::string& p : CheckLevelFairness(sized))
    EXPECT_EQ(p.find("only by colour"), std::string::npos) << p;
}

TEST(ContentCheck, AModelReusedPastTheRuleIsReported) {
  std::vector<LevelTemplate> rooms;
  for (const char* room : {"reused_duck_a", "reused_duck_b", "reused_duck_c", "reused_duck_d"}) {
    auto level = LoadLevelTemplate(kFixtures + room + ".json");
    ASSERT_TRUE(level.ok()) << level.error();
    rooms.push_back(level.value());
  }
  auto problems = CheckVariety(rooms);
  ASSERT_EQ(problems.size(), 2u) << (problems.empty() ? "" : problems[0]);
  // The two rooms of hotel 1 show the same duck; hotel 2's blue one is named and may stay.
  EXPECT_NE(problems[0].find("reused_duck_b.json: Duck: the rubber_duck model is also a clue in "
                             "reused_duck_a (hotel 1) with the same look"),
            std::string::npos)
      << problems[0];
  EXPECT_NE(problems[1].find("reused_duck_d.json: Duck: the rubber_duck model is a clue in 4 rooms"),
            std::string::npos)
      << problems[1];
}

TEST(ContentCheck, TwoRoomsOfAHotelNeedAVariantTheDescriptionNames) {
  auto room = [](const char* name, int hotel, const char* description, glm::vec4 body) {
    LevelTemplate t;
    t.name = name;
    t.hotel = hotel;
    ClueSpec c;
    c.object.name = "Mug";
    c.object.model = "mug";
    c.object.colors["body"] = body;
    c.clueDescription = description;
    t.clues.push_back(c);
    return t;
  };
  const glm::vec4 red(0.9f, 0.2f, 0.2f, 1), blue(0.2f, 0.3f, 0.9f, 1);
  struct Case {
    LevelTemplate second;
    const char* reason;  // empty: fair
  } cases[] = {
      {room("b", 1, "the blue mug", blue), ""},
      {room("b", 2, "the red mug", red), ""},  // another hotel
      {room("b", 1, "the mug on the desk", red), "with the same look"},
      {room("b", 1, "the red mug", blue), "must name"},  // a different look but no word for it
      {room("b", 1, "the tall blue mug", blue), ""},
      {room("b", 1, "the mug", blue), "must name what tells it from \"the red mug\""},
  };
  for (const Case& c : cases) {
    auto problems = CheckVariety({room("a", 1, "the red mug", red), c.second});
    if (!*c.reason) {
      EXPECT_TRUE(problems.empty()) << c.second.clues[0].clueDescription << ": " << problems[0];
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << c.second.clues[0].clueDescription;
    EXPECT_NE(problems[0].find(c.reason), std::string::npos) << problems[0];
  }
}

TEST(ContentCheck, ARoomOfOneClueSizeIsReported) {
  LevelTemplate level;
  level.name = "room";
  RoomSummary all;
  all.clues = 5;
  all.small = 5;
  auto problems = CheckSizeMix(level, all);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("all 5 clues are small"), std::string::npos) << problems[0];
  RoomSummary mixed = all;
  mixed.small = 3;
  mixed.large = 2;
  EXPECT_TRUE(CheckSizeMix(level, mixed).empty());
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
