// The game's named vibrations, each mapped to one of the device's two impulses and silent while
// haptics are switched off. Every vibration the player feels is the heavy impulse; the medium one
// is reached only through HapticLight.
#pragma once

#include "platform/core/component.h"

namespace kh {

class HapticController : public Component {
 public:
  static inline HapticController* instance = nullptr;

  void HapticSuccess();  // heavy
  void HapticFailure();  // heavy
  void HapticLight();    // medium
  void HapticMedium();   // heavy
  void HapticHeavy();    // heavy

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace kh
