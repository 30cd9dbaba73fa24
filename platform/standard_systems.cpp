#include "platform/standard_systems.h"

#include "platform/engine.h"

namespace kh {

void InstallStandardSystems(Engine& engine) {
  (void)engine;
  // Each system adds itself here, in the order it must run each frame.
}

}  // namespace kh
