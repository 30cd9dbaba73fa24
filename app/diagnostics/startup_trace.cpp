/*
 * Keeps a list of timed start-up steps behind a mutex and turns it into lines of text and back.
 * Mark reads the clock and the peak before MarkAt takes the lock, so a wait for the lock is not
 * counted, but steps of two threads may land out of time order. WriteToEnvironmentFd encodes a
 * copy of the list and sends it out.
 */
#include "app/diagnostics/startup_trace.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <sstream>

namespace kh {

std::int64_t StartupTrace::NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

long StartupTrace::PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void StartupTrace::Mark(std::string what) { MarkAt(std::move(what), NowNs(), PeakKb()); }

void StartupTrace::MarkAt(std::string what, std::int64_t atNs, long peakKb) {
  std::lock_guard<std::mutex> lock(mutex_);
  steps_.push_back({std::move(what), atNs, peakKb});
}

std::vector<StartupTrace::Step> StartupTrace::steps() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return steps_;
}

std::string StartupTrace::Encode(const std::vector<Step>& steps, long peakKb) {
  std::string out;
  for (const Step& m : steps)
    out += "M " + std::to_string(m.atNs) + " " + std::to_string(m.peakKb) + " " + m.what + "\n";
  out += "P " + std::to_string(peakKb) + "\n";
  return out;
}

StartupTrace::Parsed StartupTrace::Parse(const std::string& text) {
  Parsed parsed;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "M") {
      Step m;
      if (!(fields >> m.atNs >> m.peakKb)) continue;
      // The name is the rest of the line, so its spaces survive: "M 5 10 save store opened" gives
      // "save store opened".
      std::getline(fields >> std::ws, m.what);
      parsed.steps.push_back(std::move(m));
    } else if (kind == "P") {
      fields >> parsed.peakKb;
    }
  }
  return parsed;
}

void StartupTrace::WriteToEnvironmentFd() const {
  const char* fdText = std::getenv("KEYHOLE_STARTUP_TRACE_FD");
  if (!fdText || !*fdText) return;
  char* end = nullptr;
  long fd = std::strtol(fdText, &end, 10);
  if (*end || fd < 0) return;
  // steps() returns a copy, so the mutex is not held while write blocks on a full pipe.
  std::string text = Encode(steps(), PeakKb());
  const char* p = text.data();
  size_t left = text.size();
  while (left) {
    ssize_t n = ::write(int(fd), p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // nobody is reading: the trace is best effort
    p += n;
    left -= size_t(n);
  }
}

}  // namespace kh
