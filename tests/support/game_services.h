// The game's services for a test: an in-memory store, local analytics, recording haptics and the
// null audio device stand in for the real ones, and the statics the game carries across scene
// loads start from their defaults. Uninstall puts everything back for the next test.
#pragma once

#include <cstdint>

#include "game/ambient/fps_overlay_switch.h"
#include "game/flow/game_controller.h"
#include "game/core/save_system.h"
#include "game/scene/main_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/core/input.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/services/analytics.h"
#include "platform/services/haptics.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/graphic.h"

namespace kh {

struct GameServices {
  MemoryStore store;
  LocalAnalytics analytics;
  RecordingHaptics haptics;
  NullAudioDevice audio;

  void Install(std::uint64_t seed, bool devKeys = false) {
    PlayerPrefs::SetStore(&store);
    Analytics::SetCurrent(&analytics);
    Haptics::SetCurrent(&haptics);
    AudioDevice::SetCurrent(&audio);
    GameController::isRestarting = false;
    GameController::lastPlayedTemplate = -1;
    GameController::devKeysEnabled = devKeys;
    GameController::ForgetLoopPicks();
    SaveSystem::SoundEnabled = 1;
    SaveSystem::HapticEnabled = 1;
    SaveSystem::LargeText = 0;
    Label::textScale = 1.0f;
    SaveSystem::MusicEnabled = 1;
    SaveSystem::EffectsEnabled = 1;
    SaveSystem::ReducedMotion = 0;
    FpsOverlaySwitch::shown = false;
    FpsOverlaySwitch::developerKeyEnabled = devKeys;
    Random::Seed(seed);
    MainSceneSettings() = MainSceneConfig{};
  }

  // Call once the engine that used the services is gone.
  void Uninstall() {
    MainSceneSettings() = MainSceneConfig{};
    PlayerPrefs::SetStore(nullptr);
    Analytics::SetCurrent(nullptr);
    Haptics::SetCurrent(nullptr);
    AudioDevice::SetCurrent(nullptr);
    GameController::devKeysEnabled = false;
    FpsOverlaySwitch::shown = false;
    FpsOverlaySwitch::developerKeyEnabled = false;
    GameController::isRestarting = false;
    GameController::lastPlayedTemplate = -1;
    Input::Reset();
    Time::Reset();
  }
};

}  // namespace kh
