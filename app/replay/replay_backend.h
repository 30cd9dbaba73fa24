// Plays a recording back through another back end: the frames poll the recorded input and read
// the recorded clock, whatever the window or the machine does meanwhile, so the game runs through
// exactly the frames it ran through when recorded. Drawing goes to the back end inside (a window,
// offscreen, or nothing when headless). Closing the window still ends the run.
#pragma once

#include <memory>

#include "app/replay/recording.h"
#include "platform/backend.h"

namespace kh {

class ReplayBackend : public Backend {
 public:
  ReplayBackend(std::unique_ptr<Backend> inner, const Recording& recording);
  bool Init(const BackendConfig& config, std::string* error) override { return inner_->Init(config, error); }
  void Shutdown() override { inner_->Shutdown(); }
  void PollEvents(std::vector<InputEvent>& out) override;
  double Now() override;
  double FixedStep() const override { return recording_.fixedStep; }
  void Render(Scene& scene) override { inner_->Render(scene); }
  bool Screenshot(const std::string& path, std::string* error) override {
    return inner_->Screenshot(path, error);
  }
  const char* name() const override { return "replay"; }
  bool drawsPixels() const override { return inner_->drawsPixels(); }
  // Every recorded frame has been played.
  bool finished() const { return next_ >= recording_.frames.size(); }

 private:
  std::unique_ptr<Backend> inner_;
  const Recording& recording_;
  size_t next_ = 0;
};

}  // namespace kh
