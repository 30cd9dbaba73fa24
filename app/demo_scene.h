// A showcase scene for the renderer and the UI toolkit, in the game's own look: a warm lit room
// seen from above, the HUD, the clue panel with its goal slots, the hint spotlight and confetti.
// `keyhole --demo` and the keyhole_demo tool build it; the render benchmark measures it.
#pragma once

namespace kh {

class Scene;

void BuildDemoScene(Scene& scene);

}  // namespace kh
