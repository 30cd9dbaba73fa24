#include "app/replay/replay_backend.h"

namespace kh {

ReplayBackend::ReplayBackend(std::unique_ptr<Backend> inner, const Recording& recording)
    : inner_(std::move(inner)), recording_(recording) {}

void ReplayBackend::PollEvents(std::vector<InputEvent>& out) {
  // The window's own events are drained (a window that is not polled stops answering) and
  // dropped, but for a request to close it.
  std::vector<InputEvent> live;
  inner_->PollEvents(live);
  for (const InputEvent& e : live)
    if (e.type == InputEvent::Type::Quit) out.push_back(e);
  if (finished()) return;
  const RecordedFrame& frame = recording_.frames[next_++];
  out.insert(out.end(), frame.events.begin(), frame.events.end());
}

double ReplayBackend::Now() {
  return next_ == 0 ? recording_.startTime : recording_.frames[next_ - 1].now;
}

}  // namespace kh
