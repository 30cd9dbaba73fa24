// Drawers, lids and containers played through the binary on a small room of their own (the
// fixture catalogue under tests/app/fixtures/openables): what the HUD keeps from the room, what a
// tap through a shut lid or an unbroken crate may find at any moment, and hints on shut-in clues.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/store/sqlite_store.h"
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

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
  for (const char* script : {"tap_through_lid.txt", "hint_on_crate.txt", "hint_on_drawer.txt"}) {
    KeyholeRun run;
    RunResult r = PlayRoom(run, ReadScript(script));
    EXPECT_EQ(r.exitCode, 0) << script << "\n" << r.out << r.err;
  }
}

nlohmann::json Openable(const nlohmann::json& report, const std::string& name) {
  for (const auto& o : report["openables"])
    if (o["name"] == name) return o;
  return nullptr;
}

// A press on the top bar where a lid lies beneath opens nothing, and the tap after it finds
// nothing either. The room is zoomed in and panned until the lid is under the bar. (The camera
// holds the room's near edge at the clue panel's top, so nothing of it ever lies under the panel.)
TEST(OpenablesCli, APressOnTheUiOverALidOpensNothing) {
  struct Case {
    const char* lid;
    const char* clueInside;
    bool underPanel;  // else under the top bar
  };
  for (const Case& c : {Case{"ToyChestLid", "ToyRobot", false}}) {
    SCOPED_TRACE(c.lid);
    const std::string zoomed = "wait 1.6\nwheel 3\nwait 1.5\n";
    KeyholeRun first;
    nlohmann::json before = PlayRoom(first, zoomed).Report();
    ASSERT_TRUE(before.is_object());
    const auto& layout = before["layout"];
    const float top = layout["y"], bottom = float(layout["y"]) + float(layout["height"]);
    const nlohmann::json lid = Openable(before, c.lid);
    ASSERT_TRUE(lid.is_object() && lid["screen"].is_object()) << before["openables"];
    // Where the lid must come: just inside the panel's top edge, or the bar's bottom edge.
    const float want = c.underPanel ? bottom + 40.0f : top - 30.0f;
    // The finger takes the room along, a few strokes from the middle of the screen, until the lid
    // is where it should be (or the room's edge stops it).
    std::string pan = zoomed;
    nlohmann::json under = lid["screen"];
    for (int stroke = 0; stroke < 5; ++stroke) {
      glm::vec2 way(360.0f - float(under["x"]), want - float(under["y"]));
      if (glm::length(way) < 10.0f) break;
      if (glm::length(way) > 400.0f) way *= 400.0f / glm::length(way);
      std::ostringstream drag;
      drag << "drag 360 640 " << 360.0f + way.x << " " << 640.0f + way.y << " 0.6\nwait 1.2\n";
      pan += drag.str();
      KeyholeRun again;
      under = Openable(PlayRoom(again, pan).Report(), c.lid)["screen"];
      ASSERT_TRUE(under.is_object());
    }
    ASSERT_TRUE(under["inView"].get<bool>() && !under["open"].get<bool>())
        << "the lid should lie under the UI now: " << under << " " << layout;

    std::ostringstream tap;
    tap << pan << "tap " << float(under["x"]) << " " << float(under["y"]) << "\nwait 0.6\n"
        << "tap " << float(under["x"]) << " " << float(under["y"]) << "\nwait 0.6\n";
    KeyholeRun third;
    RunResult r = PlayRoom(third, tap.str());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json after = r.Report();
    EXPECT_FALSE(Openable(after, c.lid)["open"].get<bool>());
    EXPECT_EQ(after["wrongTaps"], 0);
    if (c.clueInside)
      for (const auto& clue : after["clues"])
        if (clue["name"] == c.clueInside) {
          EXPECT_FALSE(clue["found"].get<bool>());
        }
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
      if (clue["name"] == "TeddyBear") {
        EXPECT_FALSE(clue["found"].get<bool>()) << "tap at " << at << " s";
      }
    // Either the tap broke the crate (the bear is out) or the crate still holds it.
    for (const auto& box : report["containers"])
      if (box["name"] == "Crate" && !box["broken"].get<bool>())
        for (const auto& clue : report["clues"])
          if (clue["name"] == "TeddyBear") {
            EXPECT_TRUE(clue["shutIn"].get<bool>()) << at;
          }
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
      if (clue["name"] == "ToyRobot") {
        EXPECT_FALSE(clue["found"].get<bool>()) << "tap at " << at << " s";
      }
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
  EXPECT_NE(r.out.find("1 rooms, 6 clues, 4 openables in 1 rooms, 1 containers in 1 rooms, 4 clues inside (67 %), 2 problems"), std::string::npos)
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
