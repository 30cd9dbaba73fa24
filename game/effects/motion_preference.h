// The player's reduced-motion setting as the effects read it: camera flights get shorter and
// bursts of confetti thinner. Every flight and burst of the game goes through these two, so the
// switch reaches them all.
#pragma once

namespace kh {

class GameObject;

struct MotionPreference {
  // Share of a flight's time kept with reduced motion, and the shortest flight it leaves.
  static constexpr float kFlightShare = 0.35f;
  static constexpr float kShortestFlight = 0.12f;
  // Share of the confetti kept with reduced motion.
  static constexpr float kConfettiShare = 0.25f;

  static bool Reduced();
  // The time of a camera flight of `seconds` under the setting.
  static float FlightTime(float seconds);
  // The number of confetti pieces of a burst of `count` under the setting (at least one of a
  // burst that had any).
  static int ConfettiCount(int count);
  // Shows a burst of confetti (the object and the particle systems under it, thinned to the
  // setting as it stands now).
  static void ShowConfetti(GameObject* confetti);
};

}  // namespace kh
