// Recording and replaying a run: the file keeps everything that makes the run repeatable, a replay
// ends in the state the recording ended in (fixed steps and a window's real-time steps alike), and
// a recording cut short, edited, or made by another version is refused whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/replay/recording.h"
#include "app/version.h"
#include "tests/app/keyhole_run.h"

namespace kh {
namespace {

using testing::KeyholeRun;

// A recording with something of every kind that must survive: store values of three types, frames
// with and without events, and two event types with different fields. 987.0625 and 0.375 are exact
// in binary, while 123.456f and 0.2829999 are not, so writing them with too few digits would show.
Recording Sample() {
  Recording r;
  r.version = kGameVersion;
  r.seed = 99;
  r.level = 3;
  r.width = 1000;
  r.height = 700;
  r.devKeys = true;
  r.startTime = 0.25;
  // The explicit types matter, since the comparison of the stores after parsing covers the type of
  // each value as well as its content.
  r.store = {{"COINS", std::int32_t(140)}, {"PROGRESS", 0.375f}, {"CollectedClues_Level_3", std::string("0,2")}};
  InputEvent down;
  down.type = InputEvent::Type::TouchDown;
  down.position = {123.456f, 987.0625f};
  down.fingerId = 2;
  InputEvent wheel;
  wheel.type = InputEvent::Type::Wheel;
  wheel.wheel = {0.0f, -1.5f};
  r.frames = {{0.266, {}}, {0.2829999, {down, wheel}}, {0.3, {}}};
  return r;
}

TEST(Recording, KeepsEverySettingValueAndEventExactly) {
  Recording r = Sample();
  std::string error;
  auto back = Recording::Parse(r.Encode(), "run.rec", kGameVersion, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->seed, 99u);
  EXPECT_EQ(back->level, 3);
  EXPECT_EQ(back->width, 1000);
  EXPECT_TRUE(back->devKeys);
  EXPECT_EQ(back->store, r.store);
  ASSERT_EQ(back->frames.size(), 3u);
  EXPECT_EQ(back->frames[1].now, 0.2829999) << "clock readings come back to the last bit";
  ASSERT_EQ(back->frames[1].events.size(), 2u);
  const InputEvent& e = back->frames[1].events[0];
  EXPECT_EQ(e.type, InputEvent::Type::TouchDown);
  EXPECT_EQ(e.position.x, 123.456f);
  EXPECT_EQ(e.fingerId, 2);
  EXPECT_EQ(back->frames[1].events[1].wheel.y, -1.5f);
  // Encoding the parsed copy again also covers fields not compared one by one above, such as the
  // height and the start time.
  EXPECT_EQ(back->Encode(), r.Encode());
}

TEST(Recording, RefusesWhatIsNotAWholeRecordingOfThisVersion) {
  std::string good = Sample().Encode();
  Recording other = Sample();
  other.version = "0.0.1";
  std::string edited = good;
  // Turns the first "140" into "940". The length and the syntax stay the same, so nothing but the
  // checksum can give the edit away.
  edited[edited.find("140")] = '9';
  struct Case {
    const char* what;
    std::string text;
    const char* says;
  };
  // The cuts differ in kind: one breaks the last line, the other ends just before the entry of
  // frame 2, where what remains can look complete and only the missing end tells. Text that is no
  // recording at all gets the same "cut short" as an empty file, because it lacks that end too.
  const Case cases[] = {
      {"empty", "", "cut short"},
      {"cut inside the last line", good.substr(0, good.size() - 10), "cut short"},
      {"cut after a frame", good.substr(0, good.find("{\"f\":2")), "cut short"},
      {"a value edited", edited, "checksum does not match"},
      {"another version", other.Encode(), "recorded by Keyhole 0.0.1"},
      {"not a recording", "hello\n", "cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(Recording::Parse(c.text, "run.rec", kGameVersion, &error));
    // Every refusal must name the file, here the name passed to Parse, besides giving the reason.
    EXPECT_NE(error.find("run.rec"), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// A file that cannot be opened reads as an empty string, so two missing reports would compare
// equal; the tests therefore check the exit codes before they compare.
std::string Read(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Replay, AHeadlessRunReplaysToTheSameReport) {
  KeyholeRun run;
  auto rec = run.Run({"--headless", "--autoplay", "--frames", "900", "--record", run.Path("a.rec"),
                      "--report", run.Path("a.json")});
  ASSERT_EQ(rec.exitCode, 0) << rec.err;
  // Gets no --data-dir and no --autoplay: the replay takes its store values and its input from the
  // recording, so the bot does not play a second time.
  auto rep = run.Run({"--headless", "--replay", run.Path("a.rec"), "--report", run.Path("b.json")}, "", false);
  ASSERT_EQ(rep.exitCode, 0) << rep.err;
  EXPECT_EQ(Read(run.Path("a.json")), Read(run.Path("b.json")));
  // Makes the equality above mean something: a run in which nothing was found would match its
  // replay far too easily.
  EXPECT_NE(Read(run.Path("a.json")).find("\"found\": true"), std::string::npos) << "the bot found clues";
}

TEST(Replay, AWindowedRunWithRealTimeStepsReplaysToTheSameState) {
  KeyholeRun run;
  const std::vector<std::string>& offscreen = testing::kOffscreen;
  auto rec = run.Run({"--autoplay", "--frames", "420", "--record", run.Path("w.rec"), "--report",
                      run.Path("w.json")},
                     "", true, offscreen);
  // Exit code 1 is taken to mean that no window could be opened, and the test is skipped; any
  // other failure still counts.
  if (rec.exitCode == 1) GTEST_SKIP() << "no offscreen window here: " << rec.err;
  ASSERT_EQ(rec.exitCode, 0) << rec.err;
  // Confirms that the recording did not use fixed steps. Otherwise this test would only repeat the
  // headless one and say nothing about uneven frame times.
  EXPECT_NE(Read(run.Path("w.rec")).find("\"fixedStep\":0.0"), std::string::npos) << "real-time steps";

  // Replayed in a window, the report is the same to the byte.
  auto windowed = run.Run({"--replay", run.Path("w.rec"), "--report", run.Path("w2.json")}, "", false, offscreen);
  ASSERT_EQ(windowed.exitCode, 0) << windowed.err;
  EXPECT_EQ(Read(run.Path("w.json")), Read(run.Path("w2.json")));

  // Headless, the game plays the same; only the goal icons, which need a GPU to be drawn, differ.
  auto headless = run.Run({"--headless", "--replay", run.Path("w.rec"), "--report", run.Path("w3.json")}, "", false);
  ASSERT_EQ(headless.exitCode, 0) << headless.err;
  auto a = nlohmann::json::parse(Read(run.Path("w.json"))), b = nlohmann::json::parse(Read(run.Path("w3.json")));
  // Drops the icon from each goal slot in both reports, so that the comparison below still covers
  // everything else.
  for (auto* r : {&a, &b})
    for (auto& slot : (*r)["goalSlots"]) slot.erase("icon");
  EXPECT_EQ(a, b);
}

TEST(Replay, ABrokenRecordingExitsTwoBeforeAnythingPlaysAndTheStoreIsNeverTouched) {
  KeyholeRun run;
  auto rec = run.Run({"--headless", "--autoplay", "--frames", "120", "--record", run.Path("a.rec")});
  ASSERT_EQ(rec.exitCode, 0) << rec.err;
  std::string text = Read(run.Path("a.rec"));
  run.WriteFile("cut.rec", text.substr(0, text.size() / 2));
  // Nothing in the test creates this folder. Both the refused replay and the good one are pointed
  // at it, so a store file found there at the end could only come from a replay.
  std::string other = run.Path("elsewhere");
  auto r = run.Run({"--headless", "--replay", run.Path("cut.rec"), "--data-dir", other}, "", false);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("cut.rec"), std::string::npos) << r.err;
  auto ok = run.Run({"--headless", "--replay", run.Path("a.rec"), "--data-dir", other}, "", false);
  EXPECT_EQ(ok.exitCode, 0) << ok.err;
  EXPECT_FALSE(std::filesystem::exists(other + "/keyhole.db")) << "a replay plays from the recorded values";
  // A replay brings its own input, so asking for the bot as well is refused with exit code 2, the
  // same code as for a broken recording.
  auto both = run.Run({"--headless", "--replay", run.Path("a.rec"), "--autoplay"});
  EXPECT_EQ(both.exitCode, 2);
}

}  // namespace
}  // namespace kh
