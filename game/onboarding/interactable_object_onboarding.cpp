#include "game/onboarding/interactable_object_onboarding.h"

#include "game/interaction/camera_controls.h"

namespace kh {

void InteractableObjectOnboarding::OnEnable() { EnableCameraControls(scene()); }

}  // namespace kh
