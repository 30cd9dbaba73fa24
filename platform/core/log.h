// Logging at three levels with composite "{0}" placeholders, as the game's diagnostics are written.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace kh {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  template <class... A>
  static void Info(std::string_view format, const A&... args) {
    Write(LogLevel::Info, Format(format, args...));
  }
  template <class... A>
  static void Warning(std::string_view format, const A&... args) {
    Write(LogLevel::Warning, Format(format, args...));
  }
  template <class... A>
  static void Error(std::string_view format, const A&... args) {
    Write(LogLevel::Error, Format(format, args...));
  }

  // Replaces "{0}", "{1}", ... with the arguments; "{{" and "}}" stand for single braces.
  template <class... A>
  static std::string Format(std::string_view format, const A&... args) {
    std::vector<std::string> texts;
    (texts.push_back(ToText(args)), ...);
    return Substitute(format, texts);
  }

  // Replaces the sink (stderr by default); returns the previous one so a test can restore it.
  static Sink SetSink(Sink sink);
  // Lowest level written by the default sink: warnings by default, information with
  // --verbose or KEYHOLE_LOG=debug.
  static void SetMinimumLevel(LogLevel level);
  static LogLevel MinimumLevel();
  // "debug" (or "info"), "warning", "error", in any case; false for anything else.
  static bool LevelFromName(std::string_view name, LogLevel* level);
  static void Write(LogLevel level, const std::string& text);

 private:
  template <class T>
  static std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else {
      std::ostringstream out;
      out << value;
      return out.str();
    }
  }
  static std::string Substitute(std::string_view format, const std::vector<std::string>& args);
};

}  // namespace kh
