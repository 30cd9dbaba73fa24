// Keeps its scene object, and whatever the scene places under it, alive across scene reloads.
// The copy that arrives with a reloaded scene removes its own object; the first keeps living.
#pragma once

#include "platform/core/component.h"

namespace kh {

class DontDestroyOnLoadManager : public Component {
 public:
  static inline DontDestroyOnLoadManager* instance = nullptr;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace kh
