// The device's haptic feedback: a medium and a heavy impulse. Back ends: a recorder (tests,
// headless) and a game controller's rumble where the window back end finds one.
#pragma once

#include <string>
#include <vector>

namespace kh {

class Haptics {
 public:
  enum class Impulse { Medium, Heavy };
  virtual ~Haptics() = default;
  virtual void Play(Impulse impulse) = 0;

  static Haptics& Current();
  static void SetCurrent(Haptics* h) { current_ = h; }

 private:
  static inline Haptics* current_ = nullptr;
};

class RecordingHaptics : public Haptics {
 public:
  void Play(Impulse impulse) override { played.push_back(impulse); }
  std::vector<Impulse> played;
};

}  // namespace kh
