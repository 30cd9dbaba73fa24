// The runner plays scripts into the engine as a player's fingers would: a tap is a press frame
// then a release frame, gestures move once per frame, and script pixels count from the top-left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/automation/script_parser.h"
#include "app/automation/script_runner.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace kh {
namespace {

// What one frame's input snapshot held.
struct Seen {
  // down and up are true just on the frame of the change, while held is also true on the press
  // frame and the frames between.
  bool down = false, held = false, up = false;
  // Counted from the bottom of the window, so a script's y of 200 reads as 1080 in a window 1280
  // high.
  glm::vec2 mouse{0.0f};
  std::vector<Touch> touches;
  float wheel = 0.0f;
  bool keyR = false;
};

// Plays script text into a real engine with a headless back end and records the input each frame
// saw. The hook adds one entry to seen per frame run, so its size and indexes stand for frames,
// and the tests read them after Play returns.
class ScriptRunnerTest : public ::testing::Test {
 protected:
  ScriptRunnerTest() : engine(std::make_unique<HeadlessBackend>()) {
    BackendConfig config;
    config.width = 720;
    // The tests flip y against this height, so their expected points change with it.
    config.height = 1280;
    engine.Init(config, nullptr);
    engine.afterInput = [this] {
      Seen s;
      s.down = Input::GetMouseButtonDown(0);
      s.held = Input::GetMouseButton(0);
      s.up = Input::GetMouseButtonUp(0);
      s.mouse = glm::vec2(Input::mousePosition());
      s.touches = Input::touches();
      s.wheel = Input::mouseScrollDelta().y;
      s.keyR = Input::GetKeyDown('r');
      seen.push_back(s);
    };
  }

  // Runs the script to its end; returns the frames it took.
  int Play(const std::string& text, nlohmann::json report = nlohmann::json::object()) {
    // A script that does not parse marks the test as failed but does not stop it; the runner then
    // gets whatever commands came back.
    auto parsed = ScriptParser::Parse(text, "test");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    ScriptRunner::Hooks hooks;
    // The report is captured by value, so every expect in a script sees the same one.
    hooks.buildReport = [report] { return report; };
    runner = std::make_unique<ScriptRunner>(parsed.commands, hooks, 1.0 / 60.0, "test");
    int frames = 0;
    for (;;) {
      // BeforeFrame feeds the engine its input, so it has to come ahead of RunFrame. Testing
      // finished() between the two leaves out the frame after the last command, which makes the
      // count exact. The cap ends a script that would never finish.
      runner->BeforeFrame(engine);
      if (runner->finished() || frames > 100000) break;
      engine.RunFrame();
      ++frames;
    }
    return frames;
  }

  Engine engine;
  // Kept after Play returns so that tests can read its failures; the next Play replaces it.
  std::unique_ptr<ScriptRunner> runner;
  // Grows over the whole test and is not cleared between plays, so a frame run by hand shifts the
  // indexes.
  std::vector<Seen> seen;
};

TEST_F(ScriptRunnerTest, TapIsAPressFrameThenAReleaseFrameAtTheFlippedPoint) {
  EXPECT_EQ(Play("tap 100 200"), 2);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].down);
  EXPECT_TRUE(seen[0].held);
  EXPECT_FALSE(seen[0].up);
  EXPECT_EQ(seen[0].mouse, glm::vec2(100.0f, 1280.0f - 200.0f));
  ASSERT_EQ(seen[0].touches.size(), 1u);
  EXPECT_EQ(seen[0].touches[0].phase, TouchPhase::Began);
  EXPECT_FALSE(seen[1].down);
  EXPECT_TRUE(seen[1].up);
  EXPECT_EQ(seen[1].touches[0].phase, TouchPhase::Ended);
}

TEST_F(ScriptRunnerTest, PressAndReleaseAreSeparateGestureEnds) {
  // One press frame, three frames with the button still held, one release frame: five in all.
  Play("press 10 10\nframes 3\nrelease 40 10");
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_TRUE(seen[0].down);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(seen[size_t(i)].held && !seen[size_t(i)].up);
  EXPECT_TRUE(seen[4].up);
  EXPECT_EQ(seen[4].mouse, glm::vec2(40.0f, 1270.0f));
}

TEST_F(ScriptRunnerTest, DragMovesEveryFrameAndEndsOnTheTarget) {
  // 0.1 s at 60 frames per second: a press frame, six moves, a release frame.
  EXPECT_EQ(Play("drag 100 100 160 400 0.1"), 8);
  ASSERT_EQ(seen.size(), 8u);
  EXPECT_TRUE(seen[0].down);
  for (size_t i = 1; i <= 6; ++i) {
    EXPECT_TRUE(seen[i].held);
    EXPECT_EQ(seen[i].touches[0].phase, TouchPhase::Moved);
    EXPECT_NEAR(seen[i].touches[0].deltaPosition.x, 10.0f, 1e-3);
    EXPECT_NEAR(seen[i].touches[0].deltaPosition.y, -50.0f, 1e-3);  // down the screen is -y
  }
  EXPECT_TRUE(seen[7].up);
  EXPECT_EQ(seen[7].mouse, glm::vec2(160.0f, 1280.0f - 400.0f));
}

TEST_F(ScriptRunnerTest, PinchMovesTwoFingersApart) {
  // 0.05 s at 60 frames per second is three moves; with the press and the release that makes five
  // frames.
  Play("pinch 360 640 100 200 0.05");  // three steps
  ASSERT_EQ(seen.size(), 5u);
  for (const Seen& s : seen) ASSERT_EQ(s.touches.size(), 2u);
  auto distance = [](const Seen& s) { return glm::distance(s.touches[0].position, s.touches[1].position); };
  EXPECT_NEAR(distance(seen[0]), 100.0f, 1e-3);
  EXPECT_LT(distance(seen[1]), distance(seen[2]));
  // The full distance is reached on the last move, before the fingers lift.
  EXPECT_NEAR(distance(seen[3]), 200.0f, 1e-3);
  EXPECT_EQ(seen[4].touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(seen[4].touches[1].phase, TouchPhase::Ended);
  glm::vec2 mid = (seen[3].touches[0].position + seen[3].touches[1].position) * 0.5f;
  // The centre is at half of 1280, so flipping y leaves it at 640.
  EXPECT_EQ(mid, glm::vec2(360.0f, 640.0f));
}

TEST_F(ScriptRunnerTest, WaitAndFramesLetTimePassWithoutInput) {
  // Half a second is 30 frames, and 4 more make 34.
  EXPECT_EQ(Play("wait 0.5\nframes 4"), 34);
  for (const Seen& s : seen) EXPECT_FALSE(s.down || s.held);
}

TEST_F(ScriptRunnerTest, WheelAndKeysArriveForOneFrame) {
  Play("wheel -3\nkey r");
  // The wheel takes one frame and the key two; on the second the key no longer counts as newly
  // pressed.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FLOAT_EQ(seen[0].wheel, -3.0f);
  EXPECT_TRUE(seen[1].keyR);
  EXPECT_FALSE(seen[2].keyR);
}

TEST_F(ScriptRunnerTest, FocusLostPausesTheEngineUntilFocusReturns) {
  auto parsed = ScriptParser::Parse("focus lost\nwait 1\nfocus gained");
  // Driven by hand instead of through Play, because the pause has to be seen midway. Frame 30
  // falls inside the 60 frames of the wait. The wait must go on counting while the engine is
  // paused, or focus gained would never be reached.
  ScriptRunner r(parsed.commands, {}, 1.0 / 60.0);
  bool pausedDuringWait = false;
  for (int frames = 0; frames < 200; ++frames) {
    r.BeforeFrame(engine);
    if (r.finished()) break;
    engine.RunFrame();
    if (frames == 30) pausedDuringWait = engine.paused();
  }
  EXPECT_TRUE(pausedDuringWait);
  EXPECT_FALSE(engine.paused());
}

// Counts the presses that reach its object, which shows where a tap landed.
class PressCounter : public Component {
 public:
  int presses = 0;
  void OnMouseDown() override { ++presses; }
};

TEST_F(ScriptRunnerTest, TapObjectPressesTheNamedObjectThroughTheMainCamera) {
  GameObject* camObject = engine.scene().CreateObject("Main Camera");
  camObject->tag = "MainCamera";
  camObject->transform().SetPosition({0.0f, 20.0f, 0.0f});
  camObject->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  camObject->AddComponent<Camera>()->orthographicSize = 8.0f;
  GameObject* lamp = engine.scene().CreateObject("Lamp");
  lamp->transform().SetPosition({3.0f, 0.0f, -4.0f});
  lamp->AddComponent<BoxCollider>();
  auto* counter = lamp->AddComponent<PressCounter>();
  GameObject* decoy = engine.scene().CreateObject("Chair");
  // The lamp's position mirrored through the centre, so a tap with both axes the wrong way round
  // would land here.
  decoy->transform().SetPosition({-3.0f, 0.0f, 4.0f});
  decoy->AddComponent<BoxCollider>();
  auto* decoyCounter = decoy->AddComponent<PressCounter>();
  engine.RunFrame();

  Play("tap-object Lamp");
  EXPECT_EQ(counter->presses, 1);
  EXPECT_EQ(decoyCounter->presses, 0);
  EXPECT_TRUE(runner->failures().empty());
}

TEST_F(ScriptRunnerTest, TapObjectOnAMissingObjectFailsWithItsLine) {
  Play("frames 1\ntap-object Ghost");
  ASSERT_EQ(runner->failures().size(), 1u);
  EXPECT_NE(runner->failures()[0].find("test:2:"), std::string::npos);
  EXPECT_NE(runner->failures()[0].find("Ghost"), std::string::npos);
}

TEST_F(ScriptRunnerTest, ExpectationsPassAndFailAgainstTheReport) {
  nlohmann::json report = {{"state", "Gameplay"}, {"coins", 100}, {"clues", {{{"name", "Cup"}, {"found", false}}}}};
  Play("expect state Gameplay\nexpect coins 100\nexpect clues.0.found false\n"
       "expect state Levelwin\nexpect clues.Cup.found true\nexpect lives 5\n",
       report);
  const auto& f = runner->failures();
  // The first three lines hold and the last three do not. All three failures are listed, so a
  // failed expectation does not stop the script.
  ASSERT_EQ(f.size(), 3u);
  EXPECT_NE(f[0].find("test:4:"), std::string::npos);
  // The message quotes the value found, not just the Levelwin that was wanted.
  EXPECT_NE(f[0].find("\"Gameplay\""), std::string::npos);
  EXPECT_NE(f[1].find("test:5:"), std::string::npos);
  EXPECT_NE(f[2].find("no 'lives'"), std::string::npos);
}

TEST_F(ScriptRunnerTest, AScreenshotTheBackEndCannotTakeStopsTheScript) {
  auto parsed = ScriptParser::Parse("screenshot a.png\ntap 1 1");
  ScriptRunner::Hooks hooks;
  hooks.screenshot = [this](const std::string& f, std::string* why) { return engine.backend().Screenshot(f, why); };
  ScriptRunner r(parsed.commands, hooks, 1.0 / 60.0, "shots");
  r.BeforeFrame(engine);
  // The tap is still waiting, so being finished after one call, with no frame run, shows that the
  // error ended the script.
  EXPECT_TRUE(r.finished());
  EXPECT_NE(r.error().find("shots:1: screenshot"), std::string::npos) << r.error();
  EXPECT_NE(r.error().find("offscreen"), std::string::npos) << r.error();
}

}  // namespace
}  // namespace kh
