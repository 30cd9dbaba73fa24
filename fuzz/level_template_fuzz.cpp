// Feeds arbitrary bytes to the level-template parser: it must refuse or accept, never crash,
// leak or hit undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/level_template.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool quiet = [] {
    kh::Log::SetSink([](kh::LogLevel, const std::string&) {});
    return true;
  }();
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  auto result = kh::ParseLevelTemplate(text, "fuzz.json");
  if (result) {
    // A template that parses must be self-consistent enough to be looked into.
    const kh::LevelTemplate& level = *result;
    for (const auto& clue : level.clues) (void)level.FindClue(clue.object.name);
  } else if (result.error().empty()) {
    __builtin_trap();  // a refusal always says why
  }
  return 0;
}
