// Drawers, lids and containers played through the binary on a small room of their own (the
// fixture catalogue under tests/app/fixtures/openables): what the HUD keeps from the room, what a
// tap through a shut lid or an unbroken crate may find at any moment, and hints on shut-in clues.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/store/sqlite_store.h"
#include "tests/app/keyhole_run.h"

namespace kh {
namespace {

using testing::KeyholeRun;
using testing::RunResult;

const std::string kFixtures = std::string(KEYHOLE_SOURCE_DIR) + "/tests/app/fixtures/openables/";

std::string ReadScript(const std::string& name) {
  std::ifstream in(kFixtures + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Plays a script on the fixture room (as a level past the tutorials), with the hint tutorial
// done so the hint button works, and returns the run.
RunResult PlayRoom(KeyholeRun& run, const std::string& script) {
  {
    std::string problem;
    auto store = SqliteStore::Open(run.Path("keyhole.db"), &problem);
    EXPECT_TRUE(problem.empty()) << problem;
    store->SetInt("HINT_TUTORIAL_DONE", 1);
    store->Flush();
  }
  return run.Run({"--headless", "--catalogue", kFixtures + "catalogue.json", "--level", "5",
                  "--script", "-", "--report", "-"},
                 script);
}

TEST(OpenablesCli, ScriptedRunsOnTheFixtureRoomMeetEveryExpectation) {
  for (const char* script : {"hud_over_lid.txt", "tap_through_lid.txt", "hint_on_crate.txt", "hint_on_drawer.txt"}) {
    KeyholeRun run;
    RunResult r = PlayRoom(run, ReadScript(script));
    EXPECT_EQ(r.exitCode, 0) << script << "\n" << r.out << r.err;
  }
}

TEST(OpenablesCli, ATapThroughTheUnbrokenCrateFindsNothingAtAnyMoment) {
  // From before play starts, through the first set's layout, to well after it.
  for (float at : {0.2f, 0.7f, 1.1f, 1.4f, 1.8f, 2.3f, 3.0f, 5.0f}) {
    KeyholeRun run;
    std::ostringstream script;
    script << "wait " << at << "\ntap-object TeddyBear\nframes 2\nexpect clues.TeddyBear.found false\n"
;
    RunResult r = PlayRoom(run, script.str());
    ASSERT_NE(r.exitCode, 2) << r.err;
    nlohmann::json report = r.Report();
    ASSERT_TRUE(report.is_object()) << r.out << r.err;
    for (const auto& clue : report["clues"])
      if (clue["name"] == "TeddyBear") EXPECT_FALSE(clue["found"].get<bool>()) << "tap at " << at << " s";
    // Either the tap broke the crate (the bear is out) or the crate still holds it.
    for (const auto& box : report["containers"])
      if (box["name"] == "Crate" && !box["broken"].get<bool>())
        for (const auto& clue : report["clues"])
          if (clue["name"] == "TeddyBear") EXPECT_TRUE(clue["shutIn"].get<bool>()) << at;
  }
}

TEST(OpenablesCli, ATapThroughTheShutLidFindsNothingAtAnyMoment) {
  for (float at : {0.2f, 0.9f, 1.3f, 2.0f, 4.0f}) {
    KeyholeRun run;
    std::ostringstream script;
    script << "wait " << at << "\ntap-object ToyRobot\nframes 2\n";
    RunResult r = PlayRoom(run, script.str());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json report = r.Report();
    ASSERT_TRUE(report.is_object()) << r.out << r.err;
    for (const auto& clue : report["clues"])
      if (clue["name"] == "ToyRobot") EXPECT_FALSE(clue["found"].get<bool>()) << "tap at " << at << " s";
    EXPECT_EQ(report["wrongTaps"], 0) << "a press on the lid is no wrong tap, at " << at << " s";
  }
}

TEST(OpenablesCli, TheContentCheckReadsTheCatalogueItIsGiven) {
  KeyholeRun run;
  RunResult r = run.Run({"--check-content", "--catalogue", kFixtures + "catalogue.json"});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  // The fixture room's robot and bear are too big for their lid and crate on purpose: play
  // keeps them out of reach all the same.
  EXPECT_NE(r.out.find("ToyRobot: reachable through the closed \"ToyChestLid\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("TeddyBear: reachable through the closed \"Crate\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1 rooms, 6 clues, 4 openables, 1 containers, 4 clues inside, 2 problems"), std::string::npos)
      << r.out;
}

TEST(OpenablesCli, AMissingCatalogueIsRefusedNamingIt) {
  KeyholeRun run;
  RunResult r = run.Run({"--headless", "--frames", "5", "--catalogue", run.Path("no_such_catalogue.json")});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("no_such_catalogue.json"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("could not be loaded"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace kh
