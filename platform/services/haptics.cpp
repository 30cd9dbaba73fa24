/*
 * Falls back to one shared in-memory recorder while none is set.
 */
#include "platform/services/haptics.h"

namespace kh {

Haptics& Haptics::Current() {
  static RecordingHaptics fallback;
  return current_ ? *current_ : fallback;
}

}  // namespace kh
