// A recorded run: everything that makes it repeatable. The seed, the game's version, the level,
// the window size, the store's values at start, and for every frame the input events the engine
// took in and the clock reading it ran on (real time in a window, the fixed step headless), so a
// replay goes through the very same frames. Stored as JSON lines with a checksum at the end, so a
// recording cut short, of another version or edited by hand is refused whole, never half played.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/store/key_value_store.h"

namespace kh {

struct RecordedFrame {
  double now = 0.0;  // the back end's clock when the frame polled its input
  std::vector<InputEvent> events;
};

struct Recording {
  static constexpr int kFormat = 1;
  std::string version;
  std::uint64_t seed = 0;
  std::optional<int> level;  // --level of the run
  int width = 720, height = 1280;
  bool devKeys = false;
  double fixedStep = 0.0;  // 0: the recording ran in real time
  double startTime = 0.0;  // the clock when the engine started
  std::map<std::string, StoreValue> store;
  std::vector<RecordedFrame> frames;

  // The whole file's text, checksum line included.
  std::string Encode() const;
  bool Save(const std::string& path, std::string* error) const;
  // Refuses, naming the file and the line, anything but a whole recording of this version.
  static std::optional<Recording> Parse(const std::string& text, const std::string& source,
                                        const std::string& expectedVersion, std::string* error);
  static std::optional<Recording> Load(const std::string& path, const std::string& expectedVersion,
                                       std::string* error);
};

}  // namespace kh
