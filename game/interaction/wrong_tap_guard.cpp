#include "game/interaction/wrong_tap_guard.h"

namespace kh {

bool WrongTapGuard::Record(double time) {
  // A hair of slack, so four taps exactly 0.5 s apart (1.5 s from first to last) count.
  while (!taps_.empty() && time - taps_.front() > kWindow + 1e-6) taps_.pop_front();
  taps_.push_back(time);
  if (int(taps_.size()) < kBurst) return false;
  taps_.clear();
  return true;
}

}  // namespace kh
