// Plays a parsed script into the engine, frame by frame, through Engine::Inject: the game sees
// the same input events a player's fingers, wheel and keys would make. A tap is a press frame
// then a release frame; a drag or pinch moves once per frame over its duration. Report, expect
// and screenshot act between frames, on the state the last frame left.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/automation/script_command.h"
#include "platform/core/input.h"

namespace kh {

class Engine;

class ScriptRunner {
 public:
  struct Hooks {
    std::function<nlohmann::json()> buildReport;
    // Writes a report to a file ("" or "-": standard output); false with a reason.
    std::function<bool(const nlohmann::json&, const std::string& file, std::string* error)> writeReport;
    std::function<bool(const std::string& file, std::string* error)> screenshot;
  };

  // `frameStep` is the back end's fixed step (0 for real time); `source` names the script.
  ScriptRunner(std::vector<ScriptCommand> commands, Hooks hooks, double frameStep,
               std::string source = "script");

  // Runs the commands due before the next frame and injects that frame's input.
  void BeforeFrame(Engine& engine);
  // Every command ran and its last input frame was handed over (or an error stopped the run).
  bool finished() const { return finished_; }
  // Expectations that failed (and objects a command could not find), one message each.
  const std::vector<std::string>& failures() const { return failures_; }
  // A problem that stopped the script (an unwritable report, a screenshot the back end
  // cannot take); empty when none.
  const std::string& error() const { return error_; }
  // The finger the runner uses for one-finger gestures; the pinch adds the next one.
  static constexpr int kFinger = 0;

 private:
  void Execute(const ScriptCommand& cmd, Engine& engine);
  void QueueTap(glm::vec2 engineAt);
  void QueueDrag(glm::vec2 from, glm::vec2 to, double seconds);
  void QueuePinch(glm::vec2 centre, double from, double to, double seconds);
  int FramesFor(double seconds) const;
  std::string Where(const ScriptCommand& cmd) const;
  void Fail(const ScriptCommand& cmd, const std::string& message);

  std::vector<ScriptCommand> commands_;
  Hooks hooks_;
  double frameStep_;
  std::string source_;
  size_t next_ = 0;
  std::deque<std::vector<InputEvent>> frames_;  // input of the coming frames, one entry each
  long idleFrames_ = 0;                         // frames to let pass with no input
  std::optional<double> waitUntil_;             // back-end clock, real-time waits
  bool finished_ = false;
  std::vector<std::string> failures_;
  std::string error_;
};

}  // namespace kh
