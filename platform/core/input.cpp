/*
 * Turns each frame's batch of input events into a state that the rest of the program can query:
 * pointer, buttons, keys and touches. BeginFrame must run once per frame before the queries,
 * because it clears the one-frame edges (down, up, wheel, keysDown) and then replays the events in
 * order. The first finger also drives mouse button 0. Events that would drag a pointer away from
 * where it was pressed in the same frame wait in held_ for the next call.
 */
#include "platform/core/input.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace kh {

void Input::Reset() {
  // Held events go too, or a press from before the reset would replay on the next frame.
  state_ = detail::InputState{};
  held_.clear();
}

void Input::BeginFrame(const std::vector<InputEvent>& events) {
  detail::InputState& s = state_;
  for (int b = 0; b < 3; ++b) s.down[b] = s.up[b] = false;
  s.wheel = {0.0f, 0.0f};
  s.keysDown.clear();
  // Touches that ended last frame leave; the rest start this frame as stationary.
  s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                 [](const Touch& t) {
                                   // An ended touch stays listed for the whole frame in which it
                                   // ended, so readers see the final phase once before it goes.
                                   return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                 }),
                  s.touches.end());
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0.0f, 0.0f};
  }
  auto findTouch = [&](int id) -> Touch* {
    for (Touch& t : s.touches)
      if (t.fingerId == id) return &t;
    return nullptr;
  };

  std::vector<InputEvent> all;
  // Held events are older than the new ones, so they go first; the swap also empties held_ so that
  // it can be refilled below.
  all.swap(held_);
  all.insert(all.end(), events.begin(), events.end());
  // Where each pointer pressed in this frame was pressed: the mouse's buttons, then fingers.
  struct Pressed {
    bool mouse;
    int id;
    glm::vec2 at;
  };
  std::vector<Pressed> pressed;
  // True when the event takes a pointer pressed this frame more than kStillPixels from its press
  // point. A mouse move is checked against every pressed button, a release only against its own.
  auto movesAway = [&](const InputEvent& e) {
    const bool mouse = e.type == InputEvent::Type::MouseMove || e.type == InputEvent::Type::MouseUp;
    const bool finger = e.type == InputEvent::Type::TouchMove || e.type == InputEvent::Type::TouchUp ||
                        e.type == InputEvent::Type::TouchCancel;
    for (const Pressed& p : pressed)
      if (((mouse && p.mouse && (e.type == InputEvent::Type::MouseMove || p.id == e.button)) ||
           (finger && !p.mouse && p.id == e.fingerId)) &&
          glm::length(e.position - p.at) > kStillPixels)
        return true;
    return false;
  };
  for (size_t i = 0; i < all.size(); ++i) {
    const InputEvent& e = all[i];
    if (movesAway(e)) {
      // Everything from here on waits, not just this event, so order is kept. A press at (100,
      // 100) followed by a move to (100, 300) is 200 pixels: if that exceeds kStillPixels, this
      // frame shows the press at (100, 100) and the next begins with the move. The first event
      // never waits, since pressed is still empty, so a backlog always shrinks.
      held_.assign(all.begin() + long(i), all.end());
      break;
    }
    if (e.type == InputEvent::Type::MouseDown && e.button >= 0 && e.button < 3) pressed.push_back({true, e.button, e.position});
    if (e.type == InputEvent::Type::TouchDown) pressed.push_back({false, e.fingerId, e.position});
    switch (e.type) {
      case InputEvent::Type::MouseMove:
        s.mouse = e.position;
        break;
      case InputEvent::Type::MouseDown:
        if (e.button >= 0 && e.button < 3) {
          s.mouse = e.position;
          // A repeated press of a held button raises no second edge. Press and release in one
          // frame leave both down and up set, with button false.
          if (!s.button[e.button]) s.down[e.button] = true;
          s.button[e.button] = true;
        }
        break;
      case InputEvent::Type::MouseUp:
        if (e.button >= 0 && e.button < 3) {
          s.mouse = e.position;
          if (s.button[e.button]) s.up[e.button] = true;
          s.button[e.button] = false;
        }
        break;
      case InputEvent::Type::Wheel:
        s.wheel += e.wheel;
        break;
      case InputEvent::Type::KeyDown:
        // Key repeats are ignored while the key is held.
        if (std::find(s.keysHeld.begin(), s.keysHeld.end(), e.key) == s.keysHeld.end()) {
          s.keysHeld.push_back(e.key);
          s.keysDown.push_back(e.key);
        }
        break;
      case InputEvent::Type::KeyUp:
        s.keysHeld.erase(std::remove(s.keysHeld.begin(), s.keysHeld.end(), e.key), s.keysHeld.end());
        break;
      case InputEvent::Type::TouchDown: {
        Touch* t = findTouch(e.fingerId);
        if (!t) {
          s.touches.push_back(Touch{e.fingerId, e.position, {0.0f, 0.0f}, TouchPhase::Began});
        } else {
          // A finger id pressed again while still listed reuses its entry, so ids stay unique.
          t->position = e.position;
          t->phase = TouchPhase::Began;
        }
        // Later fingers leave the mouse alone until this one lifts; then the next new touch takes
        // over, not one already resting.
        if (simulateMouseWithTouches && s.primaryFinger < 0) {
          s.primaryFinger = e.fingerId;
          s.mouse = e.position;
          if (!s.button[0]) s.down[0] = true;
          s.button[0] = true;
        }
        break;
      }
      case InputEvent::Type::TouchMove:
        if (Touch* t = findTouch(e.fingerId)) {
          // Several moves in one frame add up, so the delta covers the whole frame.
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
          // Began outlasts moves in the same frame, so the start of a touch is not missed.
          if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
          if (simulateMouseWithTouches && s.primaryFinger == e.fingerId) s.mouse = e.position;
        }
        break;
      case InputEvent::Type::TouchUp:
      case InputEvent::Type::TouchCancel:
        if (Touch* t = findTouch(e.fingerId)) {
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
          t->phase = e.type == InputEvent::Type::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        if (simulateMouseWithTouches && s.primaryFinger == e.fingerId) {
          s.primaryFinger = -1;
          s.mouse = e.position;
          if (s.button[0]) s.up[0] = true;
          s.button[0] = false;
        }
        break;
      case InputEvent::Type::FocusLost:
      case InputEvent::Type::FocusGained:
      case InputEvent::Type::Resize:
      case InputEvent::Type::Quit:
        break;  // handled by the engine
    }
  }
}

// A button outside 0 to 2 reads as false.
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && state_.down[b]; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && state_.button[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && state_.up[b]; }

bool Input::GetKeyDown(Key k) {
  // Still true this frame for a key already released again, which GetKey no longer reports.
  return std::find(state_.keysDown.begin(), state_.keysDown.end(), k) != state_.keysDown.end();
}
bool Input::GetKey(Key k) {
  return std::find(state_.keysHeld.begin(), state_.keysHeld.end(), k) != state_.keysHeld.end();
}

}  // namespace kh
