// Weak reference to a scene object or component. It reads as empty once its target is destroyed
// or its scene unloaded, so no cross-object reference can dangle.
#pragma once

#include <memory>

namespace kh {

// Every object and component owns one token; it flips to false when the target dies.
using LifeToken = std::shared_ptr<bool>;

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  // Any T with a life token: GameObject, Component and their subclasses.
  Handle(T* target) {
    if (target) {
      ptr_ = target;
      alive_ = target->lifeToken();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(other.get()) {}

  T* get() const { return (alive_ && *alive_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    ptr_ = nullptr;
    alive_.reset();
  }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace kh
