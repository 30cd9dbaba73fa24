/*
 * Plays parsed commands into the engine as input events, frame by frame. BeforeFrame is meant to
 * be called once ahead of each frame: it delivers one frame's worth of queued events or waits, and
 * only when nothing is pending does it run the next command. Execute looks objects up at that
 * moment; gestures fill frames_, and waits set idleFrames_ or waitUntil_. A failed lookup or
 * expectation is noted and the script goes on, while a failed screenshot or report sets error_ and
 * ends it.
 */
#include "app/automation/script_runner.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "app/automation/report_path.h"
#include "app/automation/screen_locator.h"
#include "platform/engine.h"

namespace kh {
namespace {

using Kind = ScriptCommand::Kind;
using Type = InputEvent::Type;

InputEvent TouchEvent(Type type, int finger, glm::vec2 at) {
  InputEvent e;
  e.type = type;
  e.fingerId = finger;
  e.position = at;
  return e;
}

InputEvent KeyEvent(Type type, int key) {
  InputEvent e;
  e.type = type;
  e.key = key;
  return e;
}

glm::vec2 PointArg(const ScriptCommand& cmd, size_t first) {
  return ScreenLocator::ToEngine({float(cmd.numbers[first]), float(cmd.numbers[first + 1])});
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, Hooks hooks, double frameStep,
                           std::string source)
    : commands_(std::move(commands)), hooks_(std::move(hooks)), frameStep_(frameStep), source_(std::move(source)) {}

int ScriptRunner::FramesFor(double seconds) const {
  // A real-time run has no fixed step; gestures then take as many frames as at 60 per second.
  double step = frameStep_ > 0.0 ? frameStep_ : 1.0 / 60.0;
  // Rounds to the nearest frame: with a step of 1/60 s, 0.5 s is 30 frames and 0.005 s is none.
  return int(std::llround(seconds / step));
}

std::string ScriptRunner::Where(const ScriptCommand& cmd) const {
  return source_ + ":" + std::to_string(cmd.line) + ": ";
}

void ScriptRunner::Fail(const ScriptCommand& cmd, const std::string& message) {
  failures_.push_back(Where(cmd) + message);
  std::cerr << failures_.back() << "\n";
}

void ScriptRunner::BeforeFrame(Engine& engine) {
  // Loops so that commands which queue nothing, such as expect, take no frame of their own. For a
  // tap followed by an expect, the down goes out in one call, the up in the next, and the expect
  // runs in the third, when both events have had their frame.
  while (!finished_) {
    if (!frames_.empty()) {
      for (const InputEvent& e : frames_.front()) engine.Inject(e);
      frames_.pop_front();
      return;
    }
    if (idleFrames_ > 0) {
      --idleFrames_;
      return;
    }
    if (waitUntil_) {
      if (engine.backend().Now() < *waitUntil_) return;
      waitUntil_.reset();
    }
    // Reached only with the queue empty and no wait left, so a gesture is played out before the
    // run counts as finished.
    if (next_ >= commands_.size() || !error_.empty()) {
      finished_ = true;
      return;
    }
    Execute(commands_[next_++], engine);
  }
}

// Down and up go into separate frames, so there is a frame in which the finger is held.
void ScriptRunner::QueueTap(glm::vec2 at) {
  frames_.push_back({TouchEvent(Type::TouchDown, kFinger, at)});
  frames_.push_back({TouchEvent(Type::TouchUp, kFinger, at)});
}

void ScriptRunner::QueueDrag(glm::vec2 from, glm::vec2 to, double seconds) {
  // Zero seconds still gives one move, so the finger reaches its target before it lifts. One
  // second at 60 frames per second queues 62 frames: down, 60 moves, up.
  int steps = std::max(1, FramesFor(seconds));
  frames_.push_back({TouchEvent(Type::TouchDown, kFinger, from)});
  for (int i = 1; i <= steps; ++i) {
    float u = float(i) / float(steps);
    frames_.push_back({TouchEvent(Type::TouchMove, kFinger, from + (to - from) * u)});
  }
  frames_.push_back({TouchEvent(Type::TouchUp, kFinger, to)});
}

void ScriptRunner::QueuePinch(glm::vec2 centre, double from, double to, double seconds) {
  // The two fingers sit on a horizontal line through the centre, moving apart or together.
  auto fingers = [&](double distance) {
    // Each finger sits half the distance from the centre: with the centre at x 360 and a distance
    // of 100, they are at 310 and 410.
    glm::vec2 half(float(distance) * 0.5f, 0.0f);
    return std::pair{centre - half, centre + half};
  };
  int steps = std::max(1, FramesFor(seconds));
  auto [a0, b0] = fingers(from);
  frames_.push_back({TouchEvent(Type::TouchDown, kFinger, a0), TouchEvent(Type::TouchDown, kFinger + 1, b0)});
  for (int i = 1; i <= steps; ++i) {
    auto [a, b] = fingers(from + (to - from) * double(i) / double(steps));
    frames_.push_back({TouchEvent(Type::TouchMove, kFinger, a), TouchEvent(Type::TouchMove, kFinger + 1, b)});
  }
  auto [a1, b1] = fingers(to);
  frames_.push_back({TouchEvent(Type::TouchUp, kFinger, a1), TouchEvent(Type::TouchUp, kFinger + 1, b1)});
}

void ScriptRunner::Execute(const ScriptCommand& cmd, Engine& engine) {
  const auto& n = cmd.numbers;
  switch (cmd.kind) {
    case Kind::Wait:
      // With a fixed step the wait is counted in frames, so it does not depend on how fast the
      // machine runs; otherwise the backend's clock decides.
      if (frameStep_ > 0.0) idleFrames_ = FramesFor(n[0]);
      else waitUntil_ = engine.backend().Now() + n[0];
      break;
    case Kind::Frames:
      idleFrames_ = long(n[0]);
      break;
    case Kind::Press:
      frames_.push_back({TouchEvent(Type::TouchDown, kFinger, PointArg(cmd, 0))});
      break;
    case Kind::Release: {
      glm::vec2 at = PointArg(cmd, 0);
      // The move comes first, so after a press elsewhere the finger travels to this point before
      // it lifts.
      frames_.push_back({TouchEvent(Type::TouchMove, kFinger, at), TouchEvent(Type::TouchUp, kFinger, at)});
      break;
    }
    case Kind::Tap:
      QueueTap(PointArg(cmd, 0));
      break;
    case Kind::TapObject: {
      GameObject* object = ScreenLocator::FindActive(engine.scene(), cmd.text, false);
      if (!object) return Fail(cmd, "tap-object: no active object named '" + cmd.text + "'");
      auto at = ScreenLocator::SceneObjectCentre(*object);
      if (!at) return Fail(cmd, "tap-object: '" + cmd.text + "' is not in front of the main camera");
      QueueTap(*at);
      break;
    }
    case Kind::Drag:
      QueueDrag(PointArg(cmd, 0), PointArg(cmd, 2), n[4]);
      break;
    case Kind::Pinch:
      QueuePinch(PointArg(cmd, 0), n[2], n[3], n[4]);
      break;
    case Kind::Wheel: {
      InputEvent e;
      e.type = Type::Wheel;
      e.wheel = {0.0f, float(n[0])};
      frames_.push_back({e});
      break;
    }
    case Kind::Key:
      frames_.push_back({KeyEvent(Type::KeyDown, cmd.key)});
      frames_.push_back({KeyEvent(Type::KeyUp, cmd.key)});
      break;
    case Kind::Focus: {
      InputEvent e;
      e.type = cmd.gained ? Type::FocusGained : Type::FocusLost;
      frames_.push_back({e});
      break;
    }
    case Kind::Click: {
      GameObject* object = ScreenLocator::FindActive(engine.scene(), cmd.text, true);
      if (!object) return Fail(cmd, "click: no active object named '" + cmd.text + "'");
      auto at = ScreenLocator::UiElementCentre(*object);
      if (!at) return Fail(cmd, "click: '" + cmd.text + "' is not a UI element");
      QueueTap(*at);
      break;
    }
    case Kind::Screenshot: {
      std::string why;
      // An unset hook counts as a failure; calling an empty one would throw.
      bool ok = hooks_.screenshot && hooks_.screenshot(cmd.text, &why);
      if (!ok) error_ = Where(cmd) + "screenshot: " + (why.empty() ? "could not write " + cmd.text : why);
      break;
    }
    case Kind::Report: {
      std::string why;
      bool ok = hooks_.buildReport && hooks_.writeReport && hooks_.writeReport(hooks_.buildReport(), cmd.text, &why);
      if (!ok) error_ = Where(cmd) + "report: " + (why.empty() ? "reports are not available in this run" : why);
      break;
    }
    case Kind::Expect: {
      // Without a report hook the lookup runs on an empty object, so the expect fails instead of
      // passing unnoticed.
      nlohmann::json report = hooks_.buildReport ? hooks_.buildReport() : nlohmann::json::object();
      std::string why;
      auto actual = ReportPath::Lookup(report, cmd.text, &why);
      if (!actual) return Fail(cmd, "expect " + cmd.text + " " + cmd.value + ": " + why);
      // The replace handler lets a report string with invalid UTF-8 be printed; a default dump
      // would throw.
      if (!ReportPath::Matches(*actual, cmd.value))
        return Fail(cmd, "expect " + cmd.text + ": wanted " + cmd.value + ", the game has " + actual->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
      break;
    }
  }
}

}  // namespace kh
