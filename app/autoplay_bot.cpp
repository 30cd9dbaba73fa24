#include "app/autoplay_bot.h"

#include "platform/engine.h"

namespace kh {

AutoplayBot::AutoplayBot(Settings settings) : settings_(std::move(settings)) {}

void AutoplayBot::BeforeFrame(Engine& engine) {
  if (next_ < queue_.size()) {
    for (const InputEvent& e : queue_[next_]) engine.Inject(e);
    if (++next_ == queue_.size()) {
      queue_.clear();
      next_ = 0;
    }
    return;
  }
  if (rest_ > 0) {
    --rest_;
    return;
  }
  Decide(engine);
}

void AutoplayBot::Decide(Engine& engine) { PlayLevel(engine); }

void AutoplayBot::PlayLevel(Engine&) {}

void AutoplayBot::QueueTap(glm::vec2 at) {
  InputEvent down;
  down.type = InputEvent::Type::TouchDown;
  down.position = at;
  InputEvent up = down;
  up.type = InputEvent::Type::TouchUp;
  queue_.push_back({down});
  queue_.push_back({up});
}

void AutoplayBot::QueueDrag(glm::vec2 from, glm::vec2 to, int frames) {
  InputEvent e;
  e.type = InputEvent::Type::TouchDown;
  e.position = from;
  queue_.push_back({e});
  for (int i = 1; i <= frames; ++i) {
    e.type = InputEvent::Type::TouchMove;
    e.position = from + (to - from) * (float(i) / float(frames));
    queue_.push_back({e});
  }
  e.type = InputEvent::Type::TouchUp;
  queue_.push_back({e});
}

void AutoplayBot::QueueWheel(float delta) {
  InputEvent e;
  e.type = InputEvent::Type::Wheel;
  e.wheel = {0.0f, delta};
  queue_.push_back({e});
}

void AutoplayBot::Rest(int frames) { rest_ = frames; }

}  // namespace kh
