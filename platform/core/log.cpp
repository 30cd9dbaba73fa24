#include "platform/core/log.h"

#include <cstdio>

namespace kh {
namespace {

LogLevel minimumLevel = LogLevel::Info;

void DefaultSink(LogLevel level, const std::string& text) {
  if (level < minimumLevel) return;
  const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
  std::fprintf(stderr, "[%s] %s\n", tag, text.c_str());
}

Log::Sink& CurrentSink() {
  static Log::Sink sink = DefaultSink;
  return sink;
}

}  // namespace

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = CurrentSink();
  CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
  return previous;
}

void Log::SetMinimumLevel(LogLevel level) { minimumLevel = level; }

void Log::Write(LogLevel level, const std::string& text) { CurrentSink()(level, text); }

std::string Log::Substitute(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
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
