// Hands the pan and zoom controls to the player: enables the scene's camera controller.
#pragma once

namespace kh {

class Scene;

// Enabling the controller re-anchors it on the camera's current position and size; doing it
// twice is harmless. Returns false when the scene has no camera controller.
bool EnableCameraControls(Scene& scene);

}  // namespace kh
