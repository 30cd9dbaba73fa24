// Where start-up time goes. The game marks the end of each step of its start (content read, store
// opened, window made, ...) on the system's monotonic clock; with the environment variable
// KEYHOLE_STARTUP_TRACE_FD naming an open descriptor, the marks and the peak memory are written
// there once the first frame is drawn. `keyhole --bench` starts the game as a child process with
// a pipe there, so start-up is measured on the real program from before it is even loaded.
//
//   M <nanoseconds> <kilobytes> <what>   a step ended, and the peak resident memory by then
//   P <kilobytes>                        peak resident memory when the trace was written
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace kh {

class StartupTrace {
 public:
  struct Step {
    std::string what;
    std::int64_t atNs = 0;  // monotonic clock
    long peakKb = 0;        // peak resident memory of the process so far
  };
  struct Parsed {
    std::vector<Step> steps;
    long peakKb = 0;
  };

  // Now on the monotonic clock, which is the same for every process on the machine.
  static std::int64_t NowNs();
  static long PeakKb();
  // Safe from any thread (background work marks its own end).
  void Mark(std::string what);
  void MarkAt(std::string what, std::int64_t atNs, long peakKb);
  std::vector<Step> steps() const;
  // Writes the marks and the peak memory to KEYHOLE_STARTUP_TRACE_FD when it is set.
  void WriteToEnvironmentFd() const;
  static std::string Encode(const std::vector<Step>& steps, long peakKb);
  // Lines it does not know are skipped.
  static Parsed Parse(const std::string& text);

 private:
  mutable std::mutex mutex_;
  std::vector<Step> steps_;
};

}  // namespace kh
