/*
 * Formats diagnostics and passes them to one replaceable sink shared by the whole process. Write
 * takes finished text and hands it to the current sink; the default sink filters by level and
 * prints to standard error. One mutex guards both the sink variable and the default sink's output,
 * which decides where locks may be held.
 */
#include "platform/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace kh {
namespace {

// A normal run is quiet: warnings and errors only, unless the player asks for more.
std::atomic<LogLevel> minimumLevel{LogLevel::Warning};

std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}

void DefaultSink(LogLevel level, const std::string& text) {
  // The threshold is applied here and not in Write, so a replacement sink receives messages of
  // every level.
  if (level < minimumLevel.load()) return;
  const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
  std::string line = std::string("[") + tag + "] " + text + "\n";
  // One write of the whole line under a lock: lines from the loader threads never interleave,
  // even when standard error is a pipe.
  std::lock_guard<std::mutex> lock(SinkMutex());
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

Log::Sink& CurrentSink() {
  static Log::Sink sink = DefaultSink;
  return sink;
}

}  // namespace

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard<std::mutex> lock(SinkMutex());
  Sink previous = CurrentSink();
  // An empty sink puts the default back, so Write has a callable target.
  CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
  return previous;
}

void Log::SetMinimumLevel(LogLevel level) { minimumLevel.store(level); }

LogLevel Log::MinimumLevel() { return minimumLevel.load(); }

// On an unknown name *level is left untouched.
bool Log::LevelFromName(std::string_view name, LogLevel* level) {
  std::string lower;
  for (char c : name) lower += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "debug" || lower == "info" || lower == "all") *level = LogLevel::Info;
  else if (lower == "warning" || lower == "warn") *level = LogLevel::Warning;
  else if (lower == "error") *level = LogLevel::Error;
  else return false;
  return true;
}

void Log::Write(LogLevel level, const std::string& text) {
  Sink sink;
  {
    // Copy under the lock, call after releasing it: DefaultSink locks this same non-recursive
    // mutex and would deadlock otherwise.
    std::lock_guard<std::mutex> lock(SinkMutex());
    sink = CurrentSink();
  }
  sink(level, text);
}

std::string Log::Substitute(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    // Doubled braces are tested before placeholders, so "{{0}}" yields the text "{0}".
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
    } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      out += '}';
      ++i;
    } else if (c == '{') {
      size_t close = format.find('}', i);
      if (close == std::string_view::npos) {
        out += format.substr(i);
        break;
      }
      std::string_view inner = format.substr(i + 1, close - i - 1);
      size_t index = 0;
      bool numeric = !inner.empty();
      for (char d : inner) {
        if (d < '0' || d > '9') {
          numeric = false;
          break;
        }
        index = index * 10 + size_t(d - '0');
      }
      // A name that isn't a number, or an index without an argument, is copied as written: "{0} of
      // {2}" with the single argument "a" gives "a of {2}".
      if (numeric && index < args.size()) {
        out += args[index];
      } else {
        out += format.substr(i, close - i + 1);
      }
      i = close;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace kh
