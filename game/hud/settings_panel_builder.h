// The two settings panels of the scene: the level's (opened by the pause panel's settings entry
// through UIController::OnClickSettingsOpen) and the home page's (opened by its gear through
// UIController::OnClickSettingsOpen_Homepage). Each holds one switch per setting: sound, music,
// effects, haptics and reduced motion, and a close button ("CloseButton" on the level's,
// "HomeSettingsCloseButton" on the home page's). Both open and close with the
// "SettingOpen" / "SettingClose" animation and, while open, cover the whole screen so that no
// tap reaches the room.
#pragma once

#include <string>

namespace kh {

struct MainSceneContext;

void AddSettingsToMainScene(MainSceneContext& ctx);

// Button names of the switches, as scripts click them.
inline constexpr const char* kSettingsSwitchNames[] = {"SoundToggle", "MusicToggle",
                                                        "EffectsToggle", "HapticToggle",
                                                        "ReducedMotionToggle", "LargeTextToggle"};

}  // namespace kh
