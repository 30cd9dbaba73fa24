// One run of the game: the data folder, the save store and analytics log in it, the back end,
// the engine and its systems, the scene, and whatever drives it (a player, a script or the bot),
// until the run's end condition; then the report. Run returns the process exit code:
// 0 success, 1 the game could not start, 2 bad usage or bad input, 3 a script expectation failed
// (or the bot could not win).
#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/automation/script_command.h"
#include "app/diagnostics/startup_trace.h"

namespace kh {

class AudioRecorder;
class KeyValueStore;
class ReplayBackend;
struct Recording;
class AutoplayBot;
class Engine;
class LocalAnalytics;
class ScriptRunner;
class SqliteStore;

class GameApp {
 public:
  explicit GameApp(AppOptions options);
  ~GameApp();
  int Run();

 private:
  // Everything up to the first frame drawn, the first level on screen and ready for taps. True
  // when the game runs on; false with `exitCode` set when the run is already over.
  bool Start(int* exitCode);
  // Sounds and sprites need no window: they are made on workers while the window opens.
  void StartBackgroundWork();
  void WaitForBackgroundWork();
  bool LoadContent(std::string* error);
  bool OpenDataFolder(std::string* error);
  bool StartEngine(std::string* error);
  bool LoadScript(std::string* error);
  void StartScript();
  void BuildScene();
  void RunLoop();
  // One turn of the frame loop; false once the run's end condition is met.
  bool StepFrame();
  bool Screenshot(const std::string& file, std::string* error);
  std::string ScreenshotPath(const std::string& file) const;
  int Finish();

  AppOptions options_;
  StartupTrace trace_;
  std::vector<std::future<void>> background_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<LocalAnalytics> analytics_;
  std::unique_ptr<Engine> engine_;
  std::vector<ScriptCommand> script_;
  std::unique_ptr<ScriptRunner> runner_;
  std::unique_ptr<AutoplayBot> bot_;
  std::unique_ptr<AudioRecorder> recorder_;  // --render-audio
  // Frames a recording runs on after the bot is done, so the last sounds ring out.
  long recordingTailFrames_ = 120;
  std::string temporaryDataDir_;  // a recording's own fresh store, removed at the end
  std::unique_ptr<Recording> record_;  // --record: filled frame by frame, written at the end
  std::unique_ptr<Recording> replay_;  // --replay
  ReplayBackend* replayBackend_ = nullptr;  // owned by the engine
  bool OpenReplayStore();
  // Frames of play the bot gets per level before a run without --frames gives up on it.
  static constexpr long kBotFramesPerLevel = 60L * 60 * 15;
  long framesRun_ = 0;
  bool running_ = false;  // the first frame did not end the run
  bool botStuck_ = false;
  int screenshots_ = 0;
};

}  // namespace kh
