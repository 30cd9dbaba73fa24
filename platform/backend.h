// What a back end gives the engine: a clock, input events, drawing and screenshots. Two exist:
// sdl_gl (a window or offscreen, GL ES 3) and headless (no window, fixed step, scripted input).
#pragma once

#include <string>
#include <vector>

#include "platform/core/input.h"

namespace kh {

class Scene;

struct BackendConfig {
  int width = 720;
  int height = 1280;
  std::string title = "Keyhole";
  bool vsync = true;
  // The size was not asked for: a window that would not fit on the display is made smaller, its
  // shape kept (FittedWindowSize then says what it became).
  bool fitDisplay = false;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool Init(const BackendConfig& config, std::string* error) = 0;
  virtual void Shutdown() {}
  // Whether Init made the window smaller than the config asked, to fit the display (see
  // BackendConfig::fitDisplay), and the size in screen units it made it.
  virtual bool FittedWindowSize(int* /*width*/, int* /*height*/) const { return false; }
  // Appends this frame's input events; the engine adds the automation layer's after them.
  virtual void PollEvents(std::vector<InputEvent>& out) = 0;
  // Seconds since start. A fixed-step back end returns exactly frame × step.
  virtual double Now() = 0;
  // The fixed step in seconds, or 0 for real time.
  virtual double FixedStep() const { return 0.0; }
  // Draws the scene and presents the frame.
  virtual void Render(Scene& scene) = 0;
  // Writes a PNG of the last frame drawn; false with a reason where the back end cannot.
  virtual bool Screenshot(const std::string& path, std::string* error) = 0;
  // Sleeps until the next frame is due (real-time back ends).
  virtual void WaitForNextFrame(double /*frameSeconds*/) {}
  virtual const char* name() const = 0;
  virtual bool drawsPixels() const { return false; }
};

}  // namespace kh
