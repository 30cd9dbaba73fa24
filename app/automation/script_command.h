// One line of an automation script, parsed. Coordinates are script pixels: origin at the top-left
// of the screen, y down, as in the screenshots.
#pragma once

#include <string>
#include <vector>

namespace kh {

struct ScriptCommand {
  enum class Kind {
    Wait,        // seconds
    Frames,      // count
    Press,       // x y
    Release,     // x y
    Tap,         // x y
    TapObject,   // name
    Drag,        // x1 y1 x2 y2 seconds
    Pinch,       // x y from to seconds
    Wheel,       // delta
    Key,         // key
    Focus,       // gained (true) or lost
    Click,       // name
    Screenshot,  // file
    Report,      // [file]
    Expect,      // path value
  };

  Kind kind = Kind::Wait;
  int line = 0;                // 1-based line in the script
  std::vector<double> numbers;  // the numeric arguments, in order
  std::string text;            // object name, file, key name or report path
  std::string value;           // expected value (expect)
  int key = 0;                 // key code (key)
  bool gained = false;         // focus gained (true) or lost

  static const char* KindName(Kind kind);
};

}  // namespace kh
