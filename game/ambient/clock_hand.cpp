#include "game/ambient/clock_hand.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace kh {

void ClockHand::Start() { angle = transform().localEulerAngles().y; }

void ClockHand::Update() {
  if (tickInterval <= 0.0f) return;
  sinceTick += Time::deltaTime;
  if (sinceTick < tickInterval) return;
  // A long frame may hold several ticks; the hand makes them all, so it keeps time.
  int ticks = int(sinceTick / tickInterval);
  sinceTick -= float(ticks) * tickInterval;
  angle = std::fmod(angle - degreesPerTick * float(ticks), 360.0f);
  if (angle < 0.0f) angle += 360.0f;
  transform().SetLocalEulerAngles({0.0f, angle, 0.0f});
}

}  // namespace kh
