// One run of the game: the data folder, the save store and analytics log in it, the back end,
// the engine and its systems, the scene, and whatever drives it (a player, a script or the bot),
// until the run's end condition; then the report. Run returns the process exit code:
// 0 success, 1 the game could not start, 2 bad usage or bad input, 3 a script expectation failed.
#pragma once

#include <memory>
#include <string>

#include "app/app_options.h"

namespace kh {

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
  bool LoadContent(std::string* error);
  bool OpenDataFolder(std::string* error);
  bool StartEngine(std::string* error);
  bool LoadScript(std::string* error);
  void BuildScene();
  void RunLoop();
  bool Screenshot(const std::string& file, std::string* error);
  std::string ScreenshotPath(const std::string& file) const;
  int Finish();

  AppOptions options_;
  std::unique_ptr<SqliteStore> store_;
  std::unique_ptr<LocalAnalytics> analytics_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<ScriptRunner> runner_;
  std::unique_ptr<AutoplayBot> bot_;
  long framesRun_ = 0;
  int screenshots_ = 0;
};

}  // namespace kh
