// The tutorials' pieces on the HUD canvas: the first level's overlay, frames, instruction panel,
// Continue button and hand; the hint tutorial's layer with its button copy and tap guide; the
// opening tutorial's spotlight and hand. All start hidden, with their components disabled; the
// game controller switches on the level's tutorial.
#pragma once

namespace kh {

class Button;
class GameObject;
class RectTransform;
class Scene;

// Builds the tutorials on the HUD canvas: `cluePanelArea` is the strip of the clue panel at the
// bottom (framed by the first level's tutorial), `hintButton` the HUD's real hint button (copied
// by the hint tutorial). Call it after the clue panel and the hint mode are made, so the
// tutorials draw over them, and before the panels are put on top. Returns the hint tutorial's
// layer (shown while its copy of the hint button waits to be pressed).
GameObject* BuildTutorials(Scene& scene, RectTransform& canvasRoot, RectTransform* cluePanelArea,
                           Button* hintButton);

}  // namespace kh
