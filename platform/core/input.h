// The per-frame input snapshot. Back ends (SDL, headless, the automation layer) only push
// InputEvents; the engine folds them into this state once per frame, so nothing above the
// platform sees a back end's own types. Screen pixels have their origin at the bottom-left.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace kh {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

// Keys the game reads; letters are their lower-case character.
using Key = int;
namespace Keys {
constexpr Key Escape = 27;
constexpr Key Space = ' ';
constexpr Key F1 = 0x1001;
constexpr Key F2 = 0x1002;
constexpr Key F3 = 0x1003;
}  // namespace Keys

struct InputEvent {
  enum class Type {
    MouseMove,
    MouseDown,
    MouseUp,
    Wheel,
    KeyDown,
    KeyUp,
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    FocusLost,
    FocusGained,
    Resize,
    Quit
  };
  Type type = Type::MouseMove;
  glm::vec2 position{0.0f};  // pixels, bottom-left origin; for Resize the new size
  glm::vec2 wheel{0.0f};
  int button = 0;
  int fingerId = 0;
  Key key = 0;
};

struct Screen {
  static inline int width = 720;
  static inline int height = 1280;
  static inline float dpi = 160.0f;
};

namespace detail {
struct InputState {
  glm::vec2 mouse{0.0f};
  glm::vec2 wheel{0.0f};
  bool button[3] = {false, false, false};
  bool down[3] = {false, false, false};
  bool up[3] = {false, false, false};
  std::vector<Touch> touches;
  std::vector<Key> keysHeld;
  std::vector<Key> keysDown;
  int primaryFinger = -1;
};
}  // namespace detail

class Input {
 public:
  // Folds this frame's events into the snapshot. A pointer pressed in this frame that moves
  // away from where it was pressed, or is released away from it, before the frame begins (a
  // flick, or a press and the first of a drag's moves in one frame) is seen pressed where it was
  // this frame: that move and every event after it wait for the next one. A press released where
  // it was pressed is pressed and released in the same frame.
  static void BeginFrame(const std::vector<InputEvent>& events);
  static void Reset();

  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec3 mousePosition() { return {state_.mouse.x, state_.mouse.y, 0.0f}; }
  static glm::vec2 mouseScrollDelta() { return state_.wheel; }

  static int touchCount() { return int(state_.touches.size()); }
  static Touch GetTouch(int index) { return state_.touches[size_t(index)]; }
  static const std::vector<Touch>& touches() { return state_.touches; }

  static bool GetKeyDown(Key k);
  static bool GetKey(Key k);
  static bool anyKeyDown() { return !state_.keysDown.empty(); }

  // When true (the default) the first touch also drives mouse button 0 and the pointer position.
  static inline bool simulateMouseWithTouches = true;

 private:
  static inline detail::InputState state_;
  static inline std::vector<InputEvent> held_;  // waiting for the next frame (see BeginFrame)
  // How far a pointer pressed this frame may move before the frame begins and still be seen
  // there at once (a hand's jitter on a click), in pixels.
  static constexpr float kStillPixels = 4.0f;
};

}  // namespace kh
