// Timed routines: C++20 coroutines that run over frames on a component's object.
//
//   Routine Blink(Image* img) {
//     img->color.a = 0; co_await WaitForSeconds{0.5f}; img->color.a = 1;
//   }
//   StartCoroutine(Blink(image));
//
// A routine runs at once up to its first wait; after that the scene resumes it once per frame,
// after the per-frame callbacks (end-of-frame waits after rendering). Stopping it, or deactivating
// or destroying its object, destroys the frame at its next suspension: the step that is running
// always completes.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace kh {

class RoutineScheduler;

enum class WaitKind { None, Seconds, Realtime, NextFrame, EndOfFrame, Child, Until };

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::uint64_t child = 0;
    std::function<bool()> condition;
    std::uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // co_await on another routine starts it as a child and waits for it to finish.
    struct ChildAwaiter;
    ChildAwaiter await_transform(Routine&& child);
    template <class A>
    A&& await_transform(A&& awaitable) {
      return std::forward<A>(awaitable);
    }
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  // Hands the coroutine frame over to the scheduler.
  Handle Release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return bool(h_); }

 private:
  Handle h_;
};

struct Routine::promise_type::ChildAwaiter {
  Routine child;
  promise_type* parent;
  bool await_ready();
  void await_suspend(Handle) {}
  void await_resume() {}
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return ChildAwaiter{std::move(child), this};
}

// Identifies a started routine; empty when the start was refused.
struct Coroutine {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const Coroutine&) const = default;
};

namespace detail {
template <WaitKind K>
struct TimedWait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on the first frame at which at least this many seconds of scaled time have passed.
struct WaitForSeconds : detail::TimedWait<WaitKind::Seconds> {};
// The same in real (unscaled) seconds.
struct WaitForSecondsRealtime : detail::TimedWait<WaitKind::Realtime> {};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
  void await_resume() const noexcept {}
};

// Resumes after this frame was rendered.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::EndOfFrame; }
  void await_resume() const noexcept {}
};

// Resumes on the first later frame at which the condition holds:
//   co_await WaitUntil{[&] { return door->isOpen; }};
// The condition must capture by reference (or `this`): the routine's frame outlives the wait, and
// GCC 12 destroys temporaries of a co_await expression twice, which a captured value with a
// destructor (a shared_ptr, a string) would not survive. The static_assert keeps that rule.
template <class F>
struct WaitUntil {
  static_assert(std::is_trivially_destructible_v<F>,
                "WaitUntil: capture by reference ([&] or [this]), not by value");
  F condition;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = WaitKind::Until;
    h.promise().condition = condition;  // the promise keeps its own copy
  }
  void await_resume() const noexcept {}
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

}  // namespace kh
