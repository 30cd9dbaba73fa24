// Multicast event with ordered listeners. A raise works on a snapshot of the listener list, so a
// listener may subscribe, unsubscribe or raise again while it runs; a listener removed during a raise
// is not called afterwards in that raise, and one added during it waits for the next raise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kh {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId Add(Listener fn) {
    auto entry = std::make_shared<Entry>(Entry{nextId_++, std::move(fn), true});
    entries_.push_back(entry);
    return entry->id;
  }

  // Removing an id that is not (or no longer) subscribed does nothing.
  void Remove(ListenerId id) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i]->id == id) {
        entries_[i]->live = false;
        entries_.erase(entries_.begin() + long(i));
        return;
      }
    }
  }

  void Clear() {
    for (auto& e : entries_) e->live = false;
    entries_.clear();
  }

  void Raise(Args... args) const {
    if (entries_.empty()) return;
    auto snapshot = entries_;
    for (auto& e : snapshot) {
      if (e->live) e->fn(args...);
    }
  }

  size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
    bool live;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  ListenerId nextId_ = 1;
};

}  // namespace kh
