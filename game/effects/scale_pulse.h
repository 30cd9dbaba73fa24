// Makes its object breathe: once played, the local scale grows to a multiple of the base scale
// and back with an ease-in-out curve, forever, until stopped or disabled.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace kh {

class ScalePulse : public Component {
 public:
  glm::vec3 baseScale{1.0f};
  float scaleMultiplier = 1.2f;
  float duration = 0.8f;  // seconds of one grow-and-shrink
  float startDelay = 0.0f;
  bool affectX = true;
  bool affectY = true;
  bool affectZ = true;
  Coroutine pulseRoutine;
  glm::vec3 initialScale{1.0f};

  // Takes the object's current local scale as the base (what a freshly placed pulse should do).
  void Reset();
  // Restarts the pulse from the base scale; never two pulses at once.
  void Play();
  // Stops where the pulse is; the scale stays as it was left.
  void Stop();
  bool isPlaying() const;
  void SetMultiplier(float multiplier);
  void SetDuration(float newDuration);
  // Writes the affected axes of scale; the other axes keep their current value.
  void ApplyScale(const glm::vec3& scale);

  static float EaseInOutCubic(float t);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  Routine PulseRoutine();
  void SteadyShadows(bool steady);
};

}  // namespace kh
