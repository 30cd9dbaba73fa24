// Dotted paths into a report, as `expect` uses them: "state", "timer.text", "clues.0.found".
// A number picks an array element; a word on an array picks the element whose "name" is that
// word ("clues.Teapot.found"); "size" on an array is its length.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kh {

class ReportPath {
 public:
  // The value at the path, or nothing; `why` then says which step of the path was missing.
  static std::optional<nlohmann::json> Lookup(const nlohmann::json& report, const std::string& path,
                                              std::string* why = nullptr);
  // Whether a report value equals the value written in a script. The script text is read as
  // JSON when it parses (true, 3, 0.5, "a b"), otherwise as a plain string; numbers compare
  // with a small tolerance, strings exactly.
  static bool Matches(const nlohmann::json& actual, const std::string& expected);
};

}  // namespace kh
