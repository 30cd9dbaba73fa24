// The JSON report of what the player would see and what the game holds: state, level, coins,
// hints, timer, clue counter, clues, list rows, goal slots, camera and the panels showing.
// Screen positions in it are script pixels (top-left origin), so a script can tap them.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace kh {

class Engine;

class Report {
 public:
  static nlohmann::json Build(Engine& engine);
  // Writes the report, indented, to a file ("" or "-": standard output); false with a reason.
  static bool Write(const nlohmann::json& report, const std::string& file, std::string* error);
};

}  // namespace kh
