#include "platform/standard_systems.h"

#include "platform/anim/tween_system.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/ui/ui_system.h"

namespace kh {

void InstallStandardSystems(Engine& engine) {
  // Each system adds itself here, in the order it must run each frame.
  engine.AddSystem(std::make_unique<UiSystem>());
  engine.AddSystem(std::make_unique<TweenSystem>());
  engine.AddSystem(std::make_unique<AudioSystem>());
}

}  // namespace kh
