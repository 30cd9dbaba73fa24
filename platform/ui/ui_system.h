// The engine system that runs the UI each frame before Update: canvases follow the screen,
// layouts are brought up to date, then the event system turns the frame's input into clicks.
#pragma once

#include "platform/engine.h"

namespace kh {

class UiSystem : public EngineSystem {
 public:
  void BeforeUpdate(Scene& scene) override;
  void OnPause(bool paused) override;
};

}  // namespace kh
