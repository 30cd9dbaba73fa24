// The open part of the screen: the rectangle the HUD and the clue panel leave free for the
// room. The HUD's layout writes it every time it lays itself out; the camera holds the room
// against it and frames start views in it, the report shows it. Screen pixels, origin at the
// bottom-left (as the input layer's positions).
#pragma once

#include <glm/vec2.hpp>

namespace kh {

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(glm::vec2 p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
  bool empty() const { return width <= 0 || height <= 0; }
};

class ScreenArea {
 public:
  // The open part for a screen of this size; the whole screen while no HUD has laid itself out
  // (a scene without one, a test of the camera alone).
  static ScreenRect Open(int screenWidth, int screenHeight);
  static void SetOpen(const ScreenRect& open, int screenWidth, int screenHeight);
  // Forgets the open part (the HUD that set it is gone).
  static void Clear();
  static bool known() { return known_; }

 private:
  static inline bool known_ = false;
  static inline ScreenRect open_{};
  static inline int width_ = 0, height_ = 0;
};

}  // namespace kh
