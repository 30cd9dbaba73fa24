// Turns the text of an automation script into commands. One command per line; blank lines and
// lines starting with '#' are skipped, and a ' #' outside quotes starts a trailing comment.
// The first bad line stops the parse with a message naming the line and what was expected.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/automation/script_command.h"

namespace kh {

class ScriptParser {
 public:
  struct Result {
    std::vector<ScriptCommand> commands;
    std::string error;  // empty when the whole script parsed
    bool ok() const { return error.empty(); }
  };

  // `source` names the script in messages ("levels.txt", "standard input").
  static Result Parse(std::string_view text, const std::string& source = "script");
  // Reads and parses a file; "-" reads standard input.
  static Result ParseFile(const std::string& path);
};

}  // namespace kh
