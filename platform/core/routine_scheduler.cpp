/*
 * Keeps the list of started routines and decides when each coroutine frame is resumed or
 * destroyed. Start registers a routine and runs its first step; Tick later picks the entries whose
 * wait is over and passes them to Resume, which also continues a parent once its child ends.
 * Stopped entries stay in the list until Compact removes them, which happens only when no step or
 * pass is on the call stack.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace kh {
namespace {
// Frame steps are sums of floats; a wait that ends "at" a frame must not slip to the next one.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

namespace detail {
template <WaitKind K>
void TimedWait<K>::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = K;
  // The deadline is absolute: a wait of 0.5 begun at time 10.0 ends at 10.5.
  p.until = (K == WaitKind::Seconds ? Time::time : Time::unscaledTime) + double(seconds);
}
template struct TimedWait<WaitKind::Seconds>;
template struct TimedWait<WaitKind::Realtime>;
}  // namespace detail

// Returning normally lets the coroutine reach its final suspend point, so a failed routine counts
// as finished and a waiting parent goes on.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("Routine stopped by an exception: {0}", e.what());
  } catch (...) {
    Log::Error("Routine stopped by an unknown exception");
  }
}

bool Routine::promise_type::ChildAwaiter::await_ready() {
  RoutineScheduler* s = parent->scheduler;
  if (!s || !child) return true;
  auto* self = s->Find(parent->id);
  // The child takes its parent's owner, so StopAllOf reaches both. Its first step runs here, while
  // the parent is still marked running.
  Coroutine c = s->Start(self ? self->owner : nullptr, std::move(child), parent->id);
  if (!s->IsRunning(c)) return true;  // finished at once: no suspension
  parent->wait = WaitKind::Child;
  parent->child = c.id;
  return false;
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
  for (auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

Coroutine RoutineScheduler::Start(Component* owner, Routine routine, std::uint64_t parent) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = owner;
  entry->ownerAlive = owner ? owner->lifeToken() : nullptr;
  entry->handle = h;
  entry->parent = parent;
  h.promise().id = entry->id;
  h.promise().scheduler = this;
  // Entries are held by unique_ptr, so this reference survives growth of the vector during Resume.
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  Coroutine c{e.id};
  Resume(e);
  return c;
}

bool RoutineScheduler::IsRunning(Coroutine c) const {
  Entry* e = Find(c.id);
  return e && !e->stopped && e->handle && !e->handle.done();
}

void RoutineScheduler::Stop(Coroutine c) {
  Entry* e = Find(c.id);
  if (!e || e->stopped) return;
  // Set before the children are visited, so a nested Stop on this entry returns at once.
  e->stopped = true;
  // Children die with their parent.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->parent == e->id) Stop(Coroutine{entries_[i]->id});
  // The frame of a running step can't be destroyed under it; Resume does that when the step
  // returns.
  if (!e->running) Finish(*e);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->owner == owner) Stop(Coroutine{entries_[i]->id});
}

void RoutineScheduler::StopAll() {
  for (size_t i = 0; i < entries_.size(); ++i) Stop(Coroutine{entries_[i]->id});
  if (depth_ == 0) Compact();
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (auto& e : entries_)
    if (!e->stopped && e->handle) ++n;
  return n;
}

void RoutineScheduler::Finish(Entry& e) {
  if (e.handle) {
    e.handle.destroy();
    e.handle = {};
  }
  e.stopped = true;
}

bool RoutineScheduler::Ready(const Entry& e, bool endOfFramePass) const {
  if (e.stopped || e.running || !e.handle || e.handle.done()) return false;
  const auto& p = e.handle.promise();
  if (endOfFramePass) return p.wait == WaitKind::EndOfFrame;
  switch (p.wait) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      // With until at 0.5 and time at 0.4999999, the epsilon lets the wait end on this frame.
      return Time::time + kTimeEpsilon >= p.until;
    case WaitKind::Realtime:
      return Time::unscaledTime + kTimeEpsilon >= p.until;
    case WaitKind::Until:
      return !p.condition || p.condition();
    // A parent isn't polled: Resume continues it when its child finishes.
    case WaitKind::Child:
    case WaitKind::EndOfFrame:
      return false;
  }
  return false;
}

void RoutineScheduler::Resume(Entry& entry) {
  std::uint64_t id = entry.id;
  Entry* e = &entry;
  while (e) {
    // The token is checked before the step, so no code of the routine runs against a destroyed
    // owner.
    if (e->ownerAlive && !*e->ownerAlive) {
      Finish(*e);
      return;
    }
    e->running = true;
    e->handle.promise().wait = WaitKind::None;
    e->handle.promise().condition = nullptr;  // the wait is over: release what it captured
    RoutineScheduler* previous = running_;
    running_ = this;
    ++depth_;
    e->handle.resume();
    --depth_;
    running_ = previous;
    // The resume may have started routines and so moved the entries; find this one again.
    e = Find(id);
    if (!e) return;
    e->running = false;
    bool finished = e->stopped || !e->handle || e->handle.done();
    if (!finished) return;
    std::uint64_t parentId = e->parent;
    Finish(*e);
    Entry* parent = parentId ? Find(parentId) : nullptr;
    // A running parent is still inside await_ready for this child and carries on by itself;
    // resuming it here would re-enter its frame.
    if (!parent || parent->stopped || parent->running || !parent->handle) return;
    if (parent->handle.promise().wait != WaitKind::Child || parent->handle.promise().child != id)
      return;
    // Climb to the parent in the loop, so a chain of finished children needs no recursion.
    id = parent->id;
    e = parent;
  }
}

void RoutineScheduler::Tick(bool endOfFramePass) {
  ++depth_;
  // Routines started during this pass have already run their first step; they wait for the next.
  std::vector<std::uint64_t> ids;
  // Ids are kept instead of pointers because an earlier step may stop or finish a later routine;
  // Find and Ready check again.
  ids.reserve(entries_.size());
  for (auto& e : entries_) ids.push_back(e->id);
  for (std::uint64_t id : ids) {
    Entry* e = Find(id);
    if (e && Ready(*e, endOfFramePass)) Resume(*e);
  }
  --depth_;
  if (depth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; }),
                 entries_.end());
}

}  // namespace kh
