// Installs the engine systems every run needs (UI events and layout, tweens, audio), whatever
// the back end.
#pragma once

namespace kh {

class Engine;

void InstallStandardSystems(Engine& engine);

}  // namespace kh
