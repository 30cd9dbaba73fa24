// keyhole: the game's one executable. Reads the command line and hands the run to GameApp.
#include <cstdlib>
#include <iostream>

#include "app/app_options.h"
#include "app/bench/game_bench.h"
#include "app/game_app.h"
#include "platform/core/log.h"

namespace {

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  kh::AppOptions::Parsed parsed = kh::AppOptions::Parse(argc, argv);
  if (parsed.exitCode) {
    (*parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << "\n";
    return *parsed.exitCode;
  }
  kh::AppOptions options = parsed.options;
  // Quiet by default; KEYHOLE_LOG=debug (or --verbose) lets the information lines through.
  kh::LogLevel level = kh::LogLevel::Warning;
  if (const char* env = std::getenv("KEYHOLE_LOG"); env && *env && !kh::Log::LevelFromName(env, &level))
    std::cerr << ("keyhole: KEYHOLE_LOG=" + std::string(env) +
                  " is not a log level (debug, warning, error); using warning\n");
  if (options.verbose) level = kh::LogLevel::Info;
  kh::Log::SetMinimumLevel(level);
  if (options.bench) return kh::RunGameBench(options);
  if (argc == 1 && !HasDisplay()) {
    // Nothing asked for and nowhere to show a window: play a short demo offscreen, the bot at
    // the controls, and leave pictures of it behind.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    options.offscreenDemo = true;
    options.autoplay = true;
    options.autoplayLevels = 1000;  // keep playing (Next, Play) until the demo's time is up
    options.frames = 60 * 30;
    options.screenshotDir = options.dataDir + "/screenshots";
    std::cout << "keyhole: no display found; playing a 30-second demo offscreen, the bot at the controls (screenshots go to "
              << options.screenshotDir << ")\n";
  }
  return kh::GameApp(std::move(options)).Run();
}
