/*
 * Turns a command kind into the word a script uses for it, such as tap-object for Kind::TapObject.
 * The parser's table holds its own copy of these words, so a new or renamed command must be
 * changed in both.
 */
#include "app/automation/script_command.h"

namespace kh {

const char* ScriptCommand::KindName(Kind kind) {
  switch (kind) {
    case Kind::Wait: return "wait";
    case Kind::Frames: return "frames";
    case Kind::Press: return "press";
    case Kind::Release: return "release";
    case Kind::Tap: return "tap";
    case Kind::TapObject: return "tap-object";
    case Kind::Drag: return "drag";
    case Kind::Pinch: return "pinch";
    case Kind::Wheel: return "wheel";
    case Kind::Key: return "key";
    case Kind::Focus: return "focus";
    case Kind::Click: return "click";
    case Kind::Screenshot: return "screenshot";
    case Kind::Report: return "report";
    case Kind::Expect: return "expect";
  }
  return "?";
}

}  // namespace kh
