// Runs the routines of one scene: starts them, resumes them once per frame, and stops them when
// asked or when their owner goes away.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace kh {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait. Returns its id (the routine may already be finished).
  Coroutine Start(Component* owner, Routine routine, std::uint64_t parent = 0);
  void Stop(Coroutine c);
  void StopAllOf(const Component* owner);
  void StopAll();
  bool IsRunning(Coroutine c) const;

  // Resumes every routine whose wait is over (end-of-frame waits only in the end-of-frame pass).
  void Tick(bool endOfFramePass);
  size_t Count() const;

  // The scheduler of the routine running now (used by child awaits).
  static RoutineScheduler* Running() { return running_; }

  struct Entry {
    std::uint64_t id;
    Component* owner;
    LifeToken ownerAlive;
    Routine::Handle handle;
    std::uint64_t parent;
    bool running = false;
    bool stopped = false;
  };
  Entry* Find(std::uint64_t id) const;

 private:
  bool Ready(const Entry& e, bool endOfFramePass) const;
  // Resumes one entry; then, if it finished and a parent waits on it, resumes the parent too.
  void Resume(Entry& e);
  void Finish(Entry& e);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;
  static inline RoutineScheduler* running_ = nullptr;
};

}  // namespace kh
