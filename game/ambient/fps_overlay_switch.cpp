/*
 * Start applies the shared static choice to this scene's overlay, and F3 goes through the same
 * SetShown, so the flag and the readout change together.
 */
#include "game/ambient/fps_overlay_switch.h"

#include "game/ambient/hud_fps.h"
#include "platform/core/input.h"

namespace kh {

void FpsOverlaySwitch::Start() { SetShown(shown); }

void FpsOverlaySwitch::SetShown(bool on) {
  shown = on;
  if (overlay) overlay->SetEnabled(on);
}

void FpsOverlaySwitch::Update() {
  if (developerKeyEnabled && Input::GetKeyDown(Keys::F3)) SetShown(!shown);
}

}  // namespace kh
