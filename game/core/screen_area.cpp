#include "game/core/screen_area.h"

#include <algorithm>

namespace kh {

ScreenRect ScreenArea::Open(int screenWidth, int screenHeight) {
  ScreenRect whole{0.0f, 0.0f, float(std::max(screenWidth, 1)), float(std::max(screenHeight, 1))};
  // A layout made for another window size says nothing about this one.
  if (!known_ || width_ != screenWidth || height_ != screenHeight || open_.empty()) return whole;
  return open_;
}

void ScreenArea::SetOpen(const ScreenRect& open, int screenWidth, int screenHeight) {
  open_ = open;
  width_ = screenWidth;
  height_ = screenHeight;
  known_ = true;
}

void ScreenArea::Clear() {
  known_ = false;
  open_ = {};
}

}  // namespace kh
