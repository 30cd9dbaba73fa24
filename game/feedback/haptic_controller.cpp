/*
 * Each named vibration passes its impulse to Fire, which reads the saved haptic switch on every
 * call, so a changed setting holds from the next vibration on.
 */
#include "game/feedback/haptic_controller.h"

#include "game/core/save_system.h"
#include "platform/services/haptics.h"

namespace kh {
namespace {

void Fire(Haptics::Impulse impulse) {
  if (SaveSystem::GetHapticState()) Haptics::Current().Play(impulse);
}

}  // namespace

void HapticController::HapticSuccess() { Fire(Haptics::Impulse::Heavy); }
void HapticController::HapticFailure() { Fire(Haptics::Impulse::Heavy); }
void HapticController::HapticLight() { Fire(Haptics::Impulse::Medium); }
void HapticController::HapticMedium() { Fire(Haptics::Impulse::Heavy); }
void HapticController::HapticHeavy() { Fire(Haptics::Impulse::Heavy); }

}  // namespace kh
