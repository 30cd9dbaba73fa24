// Headless back end: no window, no GPU, no sound device. Time advances by a fixed step per frame
// (1/60 s by default), so a run is exact and repeatable. Input comes only from the automation
// layer. It draws nothing, so it cannot take screenshots: use the sdl_gl back end offscreen.
#pragma once

#include "platform/backend.h"

namespace kh {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(double step = 1.0 / 60.0) : step_(step) {}
  bool Init(const BackendConfig&, std::string*) override { return true; }
  void PollEvents(std::vector<InputEvent>&) override { ++frames_; }
  double Now() override { return double(frames_) * step_; }
  double FixedStep() const override { return step_; }
  void Render(Scene&) override {}
  bool Screenshot(const std::string& path, std::string* error) override {
    if (error) *error = "the headless back end draws nothing; run without --headless (SDL_VIDEODRIVER=offscreen works with no display) to write " + path;
    return false;
  }
  const char* name() const override { return "headless"; }

 private:
  double step_;
  long frames_ = 0;
};

}  // namespace kh
