// SDL events to the engine's InputEvents: pixels with a bottom-left origin (the drawable's
// pixels on high-DPI screens), touches told apart from the mouse, keys as the engine's codes.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "platform/core/input.h"

namespace kh {

struct PixelMapping {
  float scaleX = 1.0f, scaleY = 1.0f;  // drawable pixels per window point
  int drawableWidth = 720, drawableHeight = 1280;
};

// Appends what e means to the engine (nothing for events it does not use). SDL's own mouse
// events synthesised from touches are dropped: the engine makes the mouse from the first touch.
void TranslateSdlEvent(const SDL_Event& e, const PixelMapping& map, std::vector<InputEvent>& out);
Key TranslateSdlKey(SDL_Keycode sym);

}  // namespace kh
