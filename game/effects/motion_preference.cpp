/*
 * Scales flights and confetti by the saved reduced-motion switch, which is read anew on each call.
 */
#include "game/effects/motion_preference.h"

#include <algorithm>
#include <cmath>

#include "game/core/save_system.h"
#include "platform/core/game_object.h"
#include "platform/fx/particle_system.h"

namespace kh {

bool MotionPreference::Reduced() { return SaveSystem::GetReducedMotion(); }

float MotionPreference::FlightTime(float seconds) {
  if (!Reduced() || seconds <= 0.0f) return seconds;
  // With the setting on, 1 second becomes 0.35 and 0.2 becomes 0.12, while 0.1 stays 0.1: no
  // flight gets longer.
  return std::min(seconds, std::max(seconds * kFlightShare, kShortestFlight));
}

int MotionPreference::ConfettiCount(int count) {
  if (!Reduced() || count <= 0) return count;
  return std::max(1, int(std::lround(float(count) * kConfettiShare)));
}

void MotionPreference::ShowConfetti(GameObject* confetti) {
  if (!confetti) return;
  // Full scale is written too, so an earlier thinning does not linger.
  for (ParticleSystem* ps : confetti->GetComponentsInChildren<ParticleSystem>(true))
    ps->burstScale = Reduced() ? kConfettiShare : 1.0f;
  confetti->SetActive(true);
}

}  // namespace kh
