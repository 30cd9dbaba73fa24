// The tutorials of the shipped levels 1, 2 and 3 played for the first time through the keyhole
// binary, each step checked in the report; a run killed in the middle of each tutorial and the
// start after it; the hint tutorial offered to players who missed it on level 2; and the bot,
// from a fresh store, playing through all three as a new player would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "platform/store/sqlite_store.h"
#include "tests/app/keyhole_run.h"

namespace kh {
namespace {

using testing::KeyholeRun;

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

void Seed(const KeyholeRun& run, const std::vector<std::pair<std::string, int>>& ints,
          const std::vector<std::pair<std::string, std::string>>& strings = {}) {
  std::string problem;
  auto store = SqliteStore::Open(run.Path("keyhole.db"), &problem);
  ASSERT_TRUE(store) << problem;
  for (auto& [k, v] : ints) store->SetInt(k, v);
  for (auto& [k, v] : strings) store->SetString(k, v);
  ASSERT_TRUE(store->Flush());
}

int StoredInt(const KeyholeRun& run, const std::string& key, int fallback) {
  std::string problem;
  auto store = SqliteStore::Open(run.Path("keyhole.db"), &problem);
  return store ? store->GetInt(key, fallback) : -999;
}

// Plays `script` headless and checks that every expectation held.
void Expect(const KeyholeRun& run, const std::vector<std::string>& args, const std::string& script) {
  run.WriteFile("play.txt", script);
  std::vector<std::string> all = {"--headless", "--script", run.Path("play.txt")};
  all.insert(all.end(), args.begin(), args.end());
  auto r = run.Run(all);
  EXPECT_EQ(r.exitCode, 0) << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
}

// Plays `script` and kills the process (SIGKILL) once it has written the report "marker.json":
// nothing after that point is saved or closed properly.
void KillAfterMarker(const KeyholeRun& run, const std::vector<std::string>& args, const std::string& script) {
  run.WriteFile("kill.txt", script + "report " + run.Path("marker.json") + "\nwait 600\n");
  std::string cmd = Quote(KEYHOLE_BINARY) + " --headless --data-dir " + Quote(run.dataDir()) + " --script " +
                    Quote(run.Path("kill.txt"));
  for (const std::string& a : args) cmd += " " + Quote(a);
  const std::string marker = Quote(run.Path("marker.json"));
  std::string shell = "rm -f " + marker + "; " + cmd + " >/dev/null 2>&1 & pid=$!; i=0; while [ ! -s " + marker +
                      " ] && [ $i -lt 6000 ]; do sleep 0.01; i=$((i+1)); done; kill -9 $pid; wait $pid";
  int status = std::system(("sh -c " + Quote(shell)).c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + 9) << "the run was killed, not ended";
}

// Level 1's tutorial up to the hand on the first row's clue (the blue suitcase).
const char* kFirstLevelToTheHand =
    "wait 1.3\n"
    "expect tutorial.name firstLevel\n"
    "expect tutorial.step continue\n"
    "expect camera.controls false\n"
    "tap 360 300\n"
    "expect wrongTaps 0\n"
    "click ContinueButton\n"
    "frames 2\n"
    "expect tutorial.step transition\n"
    "wait 1.6\n"
    "expect tutorial.step point\n"
    "expect camera.orthoSize 6\n"
    "expect rows.0.name Suitcase\n"
    "expect clues.Suitcase.screen.inView true\n"
    "expect clues.Suitcase.screen.x 360\n"
    // The pitched view shows the suitcase's middle a little higher as its pulse swells it: 0.4 px.
    "expect clues.Suitcase.screen.y 640.4\n"
    "expect tutorial.hand.x 360\n"
    "expect tutorial.hand.y 640\n";

TEST(TutorialsCli, FirstLevelPlayedFresh) {
  KeyholeRun run;
  Expect(run, {"--level", "1"},
         std::string(kFirstLevelToTheHand) +
             // Elsewhere on the room: neither a find nor a wrong tap.
             "tap 120 420\nwait 0.3\nexpect wrongTaps 0\nexpect clueCounter 0/11\nexpect tutorial.step point\n"
             "tap-object Suitcase\nwait 0.4\n"
             "expect clues.Suitcase.found true\n"
             "expect tutorial.step explore\n"
             "expect tutorial.hand null\n"
             "expect camera.controls true\n");
}

TEST(TutorialsCli, SecondLevelTeachesTheHintAfterItsStart) {
  KeyholeRun run;
  // The home page comes first; the layer follows the level's unlock sequence, if it plays one.
  Expect(run, {"--level", "2"},
         "wait 1.2\nclick PlayButton\nwait 0.3\n"
         "expect tutorial.name null\nexpect hud.hintButton false\n"
         "wait 8.5\n"
         "expect tutorial.name hint\nexpect tutorial.step button\n"
         "click HintTutorialButton\nframes 2\n"
         "expect panels.hint true\nexpect tutorial.step fade\n"
         "wait 1.1\n"
         "expect tutorial.step guide\n"
         "expect rows.0.name DeskBell\n"
         "click DeskBell\n"
         "wait 2.5\n"
         "expect clues.DeskBell.found true\n"
         "expect tutorial.name null\n"
         "expect hintTutorialDone true\n"
         "expect freeHints 3\n"
         "expect hud.hintButton true\n"
         "expect camera.controls true\n");
  EXPECT_EQ(StoredInt(run, "HINT_TUTORIAL_DONE", 0), 1);
  EXPECT_EQ(StoredInt(run, "FREE_HINTS", -1), 3);
}

// Level 3's tutorial up to the tap, for a player who learnt the hint on level 2.
const char* kThirdLevelToTheTap =
    "wait 1.2\nclick PlayButton\nwait 0.5\n"
    "expect tutorial.name interactive\n"
    "expect tutorial.step wait\n"
    "expect camera.controls true\n"
    "wait 3.3\n"
    "expect tutorial.step flight\n"
    "expect camera.controls false\n"
    "wait 1.0\n"
    "expect tutorial.step spotlight\n"
    "wait 0.5\n"
    "expect tutorial.step tap\n"
    "expect camera.orthoSize 6\n"
    "expect tutorial.hand.x 360\n"
    "expect tutorial.hand.y 640\n";

TEST(TutorialsCli, ThirdLevelTeachesOpeningTheChest) {
  KeyholeRun run;
  Seed(run, {{"HINT_TUTORIAL_DONE", 1}, {"FREE_HINTS", 3}});
  Expect(run, {"--level", "3"},
         std::string(kThirdLevelToTheTap) +
             "tap-object Book\nwait 0.3\nexpect clues.Book.found false\nexpect wrongTaps 0\n"
             "tap-object ToyChestLid\nframes 1\n"
             "expect tutorial.step closing\n"
             "wait 1\n"
             "expect tutorial.name null\n"
             "expect camera.controls true\n"
             "wait 0.5\n"
             "tap-object ToyRobot\nwait 0.4\n"
             "expect clues.ToyRobot.found true\n");
}

TEST(TutorialsCli, AKillDuringEachTutorialLeavesAPlayableNextStart) {
  {
    // Level 1 killed while the hand points: the next start teaches again from the beginning.
    KeyholeRun run;
    KillAfterMarker(run, {"--level", "1"}, kFirstLevelToTheHand);
    Expect(run, {"--level", "1"}, kFirstLevelToTheHand);
    // Killed after the first find: the level resumes without the tutorial, the camera free.
    KillAfterMarker(run, {"--level", "1"},
                    std::string(kFirstLevelToTheHand) + "tap-object Suitcase\nwait 0.5\nexpect clueCounter 1/11\n");
    Expect(run, {"--level", "1"},
           "wait 1.5\nexpect tutorial.name null\nexpect camera.controls true\nexpect clueCounter 1/11\n");
  }
  {
    // Level 2 killed in the hint mode before a pick: the lesson is offered again.
    KeyholeRun run;
    KillAfterMarker(run, {"--level", "2"},
                    "wait 1.2\nclick PlayButton\nwait 8.8\nclick HintTutorialButton\nwait 1.2\n"
                    "expect tutorial.step guide\n");
    EXPECT_EQ(StoredInt(run, "HINT_TUTORIAL_DONE", 0), 0);
    Expect(run, {"--level", "2"},
           "wait 1.2\nclick PlayButton\nwait 8.8\nexpect tutorial.step button\nexpect panels.hint false\n");
  }
  {
    // Level 3 killed under the spotlight: the next start plays, with the camera the player's.
    KeyholeRun run;
    Seed(run, {{"HINT_TUTORIAL_DONE", 1}});
    KillAfterMarker(run, {"--level", "3"}, kThirdLevelToTheTap);
    Expect(run, {"--level", "3"}, std::string(kThirdLevelToTheTap) + "tap-object ToyChestLid\nwait 1\n"
                                  "expect tutorial.name null\nexpect camera.controls true\n");
  }
}

TEST(TutorialsCli, TheHintTutorialReachesPlayersWhoMissedIt) {
  struct Case {
    std::string level;
    std::vector<std::pair<std::string, std::string>> saved;
  };
  // Skipped level 2 (a later level played first), or left level 2 after one find.
  const Case cases[] = {{"5", {}}, {"2", {{"CollectedClues_Level_2", "0"}}}};
  for (const Case& c : cases) {
    KeyholeRun run;
    Seed(run, {}, c.saved);
    Expect(run, {"--level", c.level},
           "wait 1.2\nclick PlayButton\nwait 8.8\n"
           "expect tutorial.name hint\nexpect hud.hintButton false\n"
           "click HintTutorialButton\nwait 1.2\nexpect tutorial.step guide\nexpect panels.hint true\n");
  }
}

TEST(TutorialsCli, TheBotPlaysTheFirstThreeLevelsFromAFreshStore) {
  KeyholeRun run;
  auto r = run.Run({"--headless", "--autoplay", "--autoplay-levels", "3", "--report", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
  nlohmann::json report = r.Report();
  EXPECT_EQ(report["state"], "Levelwin");
  EXPECT_EQ(report["level"], 3);
  EXPECT_EQ(report["hintTutorialDone"], true) << "the bot took the hint tutorial on level 2";
  EXPECT_EQ(report["tutorial"]["name"], nullptr);
  EXPECT_EQ(report["camera"]["controls"], true);
}

}  // namespace
}  // namespace kh
