// The spam guard: single wrong taps are free, but a burst of them (kBurst within kWindow
// seconds) is tapping at random, and costs a life. After a burst the count starts again, so
// each further burst costs another.
#pragma once

#include <deque>

namespace kh {

class WrongTapGuard {
 public:
  static constexpr int kBurst = 4;
  static constexpr double kWindow = 1.5;

  // A wrong tap at `time` (seconds); true when it completes a burst.
  bool Record(double time);
  void Reset() { taps_.clear(); }
  int pending() const { return int(taps_.size()); }

 private:
  std::deque<double> taps_;
};

}  // namespace kh
