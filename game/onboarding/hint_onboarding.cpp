#include "game/onboarding/hint_onboarding.h"

#include "game/interaction/camera_controls.h"

namespace kh {

void HintOnboarding::OnEnable() { EnableCameraControls(scene()); }

}  // namespace kh
