#include "game/onboarding/on_boarding.h"

#include "game/interaction/camera_controls.h"

namespace kh {

void OnBoarding::OnEnable() { EnableCameraControls(scene()); }

}  // namespace kh
