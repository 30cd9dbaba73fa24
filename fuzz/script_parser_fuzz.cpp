// Feeds arbitrary bytes to the automation script parser: every script is either a list of
// commands or one error naming its line, never a crash, leak or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/automation/script_parser.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool quiet = [] {
    kh::Log::SetSink([](kh::LogLevel, const std::string&) {});
    return true;
  }();
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  kh::ScriptParser::Result result = kh::ScriptParser::Parse(text, "fuzz.txt");
  if (!result.ok()) {
    if (!result.commands.empty() && result.error.empty()) __builtin_trap();
    return 0;
  }
  int lastLine = 0;
  for (const kh::ScriptCommand& c : result.commands) {
    // Commands come in the script's order, each from a line of it.
    if (c.line < 1 || c.line < lastLine) __builtin_trap();
    lastLine = c.line;
    for (double n : c.numbers)
      if (n != n) __builtin_trap();  // a NaN would reach waits and coordinates
    (void)kh::ScriptCommand::KindName(c.kind);
  }
  return 0;
}
