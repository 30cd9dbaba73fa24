/*
 * Ties the back end, the scene, the engine systems and the store into one loop. Init has to
 * succeed before RunFrame, because it takes the clock reading that frame times are measured from.
 * RunFrame merges polled and injected events into one list, which first settles focus, size and
 * quit and then becomes the frame's input.
 */
#include "platform/engine.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/store/key_value_store.h"

namespace kh {

Engine::Engine(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
  current_ = this;
  Scene::SetActive(&scene_);
}

Engine::~Engine() {
  // The store is not owned and must still exist here. The scene is cleared while the systems and
  // the back end are still alive.
  if (store_) store_->Flush();
  scene_.Clear();
  systems_.clear();
  if (backend_) backend_->Shutdown();
  if (current_ == this) current_ = nullptr;
}

bool Engine::Init(const BackendConfig& config, std::string* error) {
  Time::Reset();
  Input::Reset();
  Screen::width = config.width;
  Screen::height = config.height;
  if (!backend_->Init(config, error)) return false;
  lastTime_ = startTime_ = backend_->Now();
  return true;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }

void Engine::SetPaused(bool paused) {
  // Repeated focus events stop here, so systems and components hear only real changes.
  if (paused == paused_) return;
  paused_ = paused;
  if (paused && store_) store_->Flush();
  for (auto& s : systems_) s->OnPause(paused);
  scene_.SendApplicationPause(paused);
}

void Engine::HandleWindowEvents(const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) {
    switch (e.type) {
      case InputEvent::Type::FocusLost:
        SetPaused(true);
        break;
      case InputEvent::Type::FocusGained:
        SetPaused(false);
        break;
      case InputEvent::Type::Resize:
        // A resize carries the new size in position; at least 1 is kept, so a window reported as 0
        // x 0 becomes 1 x 1.
        Screen::width = std::max(1, int(e.position.x));
        Screen::height = std::max(1, int(e.position.y));
        break;
      case InputEvent::Type::Quit:
        quit_ = true;
        break;
      default:
        break;
    }
  }
}

bool Engine::RunFrame() {
  Scene::SetActive(&scene_);
  events_.clear();
  backend_->PollEvents(events_);
  events_.insert(events_.end(), injected_.begin(), injected_.end());
  // Emptied before any callback runs, so input injected during this frame waits for the next one.
  injected_.clear();
  HandleWindowEvents(events_);
  if (quit_) return false;

  double now = backend_->Now();
  if (onFramePolled) onFramePolled(events_, now);
  double step = backend_->FixedStep();
  double real = step > 0.0 ? step : now - lastTime_;
  // Updated on paused frames too, so the first frame after a pause does not count the whole pause.
  lastTime_ = now;
  ++frame_;

  if (paused_) {
    // Nothing moves in the background; input is dropped so no gesture spans the pause.
    Input::BeginFrame({});
    backend_->WaitForNextFrame(1.0 / 10.0);
    return true;
  }

  // The first frame advances by 0, leaving out the time spent between Init and here.
  Time::Advance(frame_ == 1 ? 0.0f : float(real));
  Input::BeginFrame(events_);
  if (afterInput) afterInput();
  scene_.ApplyPendingLoad();
  scene_.StartPending();
  for (auto& s : systems_) s->BeforeUpdate(scene_);
  Physics::SendPressReports(Camera::main());
  scene_.Update();
  scene_.TickRoutines();
  scene_.LateUpdate();
  for (auto& s : systems_) s->AfterLateUpdate(scene_);
  Physics::Step(Time::deltaTime);
  backend_->Render(scene_);
  if (afterRender) afterRender();
  scene_.EndOfFrameRoutines();
  scene_.FlushDestroyed();

  // Measured in unscaled time, so saving goes on with timeScale at 0.
  if (store_ && store_->dirty() && Time::unscaledTime - lastFlush_ >= storeFlushInterval) {
    store_->Flush();
    lastFlush_ = Time::unscaledTime;
  }
  if (step <= 0.0 && Time::targetFrameRate > 0) backend_->WaitForNextFrame(1.0 / Time::targetFrameRate);
  // A Quit() made during the frame lets it finish first.
  return !quit_;
}

}  // namespace kh
