// The tutorials' pieces on the HUD canvas: the first level's overlay, frames, instruction panel,
// Continue button and hand; the hint tutorial's layer with its button copy and tap guide; the
// opening tutorial's spotlight and hand. All start hidden, with their components disabled; the
// game controller switches on the level's tutorial.
#pragma once

namespace kh {

struct MainSceneContext;

// The scene builder's entry for this feature; call it after the clue panel and the hint mode are
// made, so the tutorials draw over them (and under the panels).
void AddTutorialsToMainScene(MainSceneContext& context);

}  // namespace kh
