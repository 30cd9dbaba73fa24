// The frame loop. Each frame: poll input -> apply a pending scene reload -> start new components
// -> engine systems (UI events, press reports) -> Update -> routines -> LateUpdate -> physics ->
// render (and OnGUI) -> end-of-frame routines -> deferred destruction -> store flush when due.
// While the application is in the background nothing advances: no time, no updates.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"

namespace kh {

class KeyValueStore;

// Engine-wide hooks that are not components (the UI event system, audio, debug GUI).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeforeUpdate(Scene&) {}  // after input and starts, before Update
  virtual void AfterLateUpdate(Scene&) {}
  virtual void OnPause(bool /*paused*/) {}
};

class Engine {
 public:
  explicit Engine(std::unique_ptr<Backend> backend);
  ~Engine();

  static Engine* Current() { return current_; }

  bool Init(const BackendConfig& config, std::string* error);
  Scene& scene() { return scene_; }
  Backend& backend() { return *backend_; }

  void AddSystem(std::unique_ptr<EngineSystem> system);
  template <class T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Input that arrives with the next frame's poll (the automation layer uses it).
  void Inject(const InputEvent& e) { injected_.push_back(e); }
  // Runs one frame. Returns false once the application was asked to quit.
  bool RunFrame();
  void Quit() { quit_ = true; }
  bool quitting() const { return quit_; }
  bool paused() const { return paused_; }
  void SetPaused(bool paused);

  // The store is flushed every this many real seconds when it has changes, and on pause and quit.
  void SetStore(KeyValueStore* store) { store_ = store; }
  double storeFlushInterval = 2.0;

  // Called after the frame's events were folded into the input snapshot.
  std::function<void()> afterInput;
  // Every frame that runs (paused ones too), with the input it took in and the clock reading it
  // runs on: what a recording needs to play the frame again.
  std::function<void(const std::vector<InputEvent>& events, double now)> onFramePolled;
  // The clock reading at Init, from which the first frame's time is measured.
  double startTime() const { return startTime_; }
  // Called once the frame is drawn, before the wait for the next one (start-up is timed to it).
  std::function<void()> afterRender;
  long frame() const { return frame_; }

 private:
  void HandleWindowEvents(const std::vector<InputEvent>& events);

  static inline Engine* current_ = nullptr;
  std::unique_ptr<Backend> backend_;
  Scene scene_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<InputEvent> injected_;
  std::vector<InputEvent> events_;
  KeyValueStore* store_ = nullptr;
  double lastTime_ = 0.0;
  double startTime_ = 0.0;
  double lastFlush_ = 0.0;
  long frame_ = 0;
  bool quit_ = false;
  bool paused_ = false;
};

}  // namespace kh
