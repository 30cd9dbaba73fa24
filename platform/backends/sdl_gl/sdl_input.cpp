/*
 * Turns one SDL event into at most one engine event. TranslateSdlEvent fills a local event while
 * it goes through the switch and appends it at the end, so a case that returns early leaves the
 * output untouched. Mouse positions go from window points to drawable pixels with y growing
 * upward, by the caller's PixelMapping, which has to match the current window. Nothing is kept
 * between calls.
 */
#include "platform/backends/sdl_gl/sdl_input.h"

namespace kh {

namespace {
// With a scale of 2 and a drawable height of 1280, window point (10, 20) becomes (20, 1240).
glm::vec2 FromWindow(const PixelMapping& m, float x, float y) {
  return {x * m.scaleX, float(m.drawableHeight) - y * m.scaleY};
}
// Right is 1 and middle is 2, the reverse of SDL's order; -1 makes the caller drop the event.
int ButtonIndex(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}
}  // namespace

Key TranslateSdlKey(SDL_Keycode sym) {
  // SDL's letter codes ignore Shift, so Shift+A still arrives as 'a'.
  if (sym >= SDLK_a && sym <= SDLK_z) return Key('a' + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9) return Key('0' + (sym - SDLK_0));
  switch (sym) {
    case SDLK_ESCAPE: return Keys::Escape;
    case SDLK_SPACE: return Keys::Space;
    case SDLK_F1: return Keys::F1;
    case SDLK_F2: return Keys::F2;
    case SDLK_F3: return Keys::F3;
    case SDLK_RETURN: return '\r';
    default: return Key(sym);
  }
}

void TranslateSdlEvent(const SDL_Event& e, const PixelMapping& map, std::vector<InputEvent>& out) {
  InputEvent ev;
  switch (e.type) {
    case SDL_QUIT:
      ev.type = InputEvent::Type::Quit;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      ev.type = InputEvent::Type::FocusLost;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      ev.type = InputEvent::Type::FocusGained;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          ev.type = InputEvent::Type::FocusLost;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          ev.type = InputEvent::Type::FocusGained;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          ev.type = InputEvent::Type::Resize;
          // The new size travels in position and comes from the map, not the event, so the map
          // must be refreshed before this call.
          ev.position = {float(map.drawableWidth), float(map.drawableHeight)};
          break;
        default:
          return;
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      ev.type = InputEvent::Type::MouseMove;
      ev.position = FromWindow(map, float(e.motion.x), float(e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || ButtonIndex(e.button.button) < 0) return;
      ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
      ev.button = ButtonIndex(e.button.button);
      ev.position = FromWindow(map, float(e.button.x), float(e.button.y));
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      ev.type = InputEvent::Type::Wheel;
      ev.wheel = {float(e.wheel.x), float(e.wheel.y)};
      // Flipped scrolling arrives with its signs reversed; negating turns (0, 1) back into (0,
      // -1).
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) ev.wheel = -ev.wheel;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      ev.type = e.type == SDL_FINGERDOWN   ? InputEvent::Type::TouchDown
                : e.type == SDL_FINGERUP   ? InputEvent::Type::TouchUp
                                           : InputEvent::Type::TouchMove;
      // Finger coordinates are normalised to the window, top-left origin.
      ev.position = {e.tfinger.x * float(map.drawableWidth), (1.0f - e.tfinger.y) * float(map.drawableHeight)};
      // Keeping the low 31 bits makes the id fit a non-negative int.
      ev.fingerId = int(e.tfinger.fingerId & 0x7fffffff);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key gives one KeyDown, not a stream of them.
      if (e.key.repeat) return;
      ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      ev.key = TranslateSdlKey(e.key.keysym.sym);
      break;
    default:
      return;
  }
  out.push_back(ev);
}

}  // namespace kh
