/*
 * Switches on whichever camera controller the scene search yields; without one, nothing changes
 * and the caller gets false.
 */
#include "game/interaction/camera_controls.h"

#include "game/interaction/camera_controller.h"
#include "platform/core/scene.h"

namespace kh {

bool EnableCameraControls(Scene& scene) {
  auto* controller = scene.FindObjectOfType<CameraController>();
  if (!controller) return false;
  controller->SetEnabled(true);
  return true;
}

}  // namespace kh
