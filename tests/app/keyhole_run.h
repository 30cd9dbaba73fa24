// Runs the built keyhole binary in a fresh data folder and collects what it said and returned.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kh::testing {

struct RunResult {
  int exitCode = -1;
  std::string out;  // standard output
  std::string err;  // standard error
  // The report, when the run wrote one to standard output (else null).
  nlohmann::json Report() const;
};

// The environment of a run in a window with no display: offscreen GL and a silent sound driver.
// The GL driver keeps a few allocations of its own to the end of the process; a sanitizer build
// must not count them as the game's leaks.
inline const std::vector<std::string> kOffscreen = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                                    "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"};

class KeyholeRun {
 public:
  KeyholeRun();   // makes a fresh data folder
  ~KeyholeRun();  // removes it
  const std::string& dataDir() const { return dataDir_; }
  std::string Path(const std::string& name) const { return dataDir_ + "/" + name; }
  void WriteFile(const std::string& name, const std::string& text) const;
  // Runs keyhole with these arguments (and --data-dir unless `withDataDir` is false);
  // `input` goes to its standard input; `env` entries ("NAME=value") are set for it.
  RunResult Run(const std::vector<std::string>& args, const std::string& input = "", bool withDataDir = true,
                const std::vector<std::string>& env = {}) const;

 private:
  std::string dataDir_;
};

}  // namespace kh::testing
