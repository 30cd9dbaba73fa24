// A headless run of the real game scene for tests: memory store, recording analytics, haptics
// and audio, the engine with a fixed 1/60 s step, and small level templates (a Level with a
// camera point and no clues) unless a test gives its own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "tests/support/game_services.h"
#include "game/clues/level.h"
#include "game/feedback/sounds_controller.h"
#include "game/flow/game_controller.h"
#include "game/core/main_controller.h"
#include "game/core/save_system.h"
#include "game/hud/ui_controller.h"
#include "game/scene/main_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/services/analytics.h"
#include "platform/services/haptics.h"
#include "platform/standard_systems.h"
#include "platform/store/key_value_store.h"

namespace kh::testing {

// A silent clip of the given length, so sounds can be told apart and timed.
inline std::shared_ptr<AudioClip> MakeClip(const std::string& name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->channels = 1;
  clip->sampleRate = 1000;
  clip->samples.assign(size_t(seconds * 1000.0f), 0);
  return clip;
}

// A level template with a Level of the given time limit and a camera point; no clues.
inline Prefab TestLevelPrefab(const std::string& name, int timer = 90) {
  return Prefab{name, [timer](GameObject& root) {
                  auto* level = root.AddComponent<Level>();
                  level->timer = timer;
                  GameObject* cam = root.scene().CreateObject("cameraPos", &root.transform());
                  cam->transform().localPosition = {1.0f, 20.0f, 2.0f};
                  level->cameraPos = &cam->transform();
                }};
}

inline std::vector<LevelPrefab> TestLevels(int count, int timer = 90) {
  std::vector<LevelPrefab> out;
  for (int i = 0; i < count; ++i)
    out.push_back({TestLevelPrefab("Level" + std::to_string(i + 1), timer), false});
  return out;
}

struct LogCapture {
  LogCapture() {
    previous = Log::SetSink([this](LogLevel level, const std::string& text) {
      lines.push_back({level, text});
    });
  }
  ~LogCapture() { Log::SetSink(previous); }
  bool Has(LogLevel level, const std::string& part) const {
    for (auto& l : lines)
      if (l.first == level && l.second.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::pair<LogLevel, std::string>> lines;
  Log::Sink previous;
};

class GameFixture : public ::testing::Test, protected GameServices {
 protected:
  static constexpr float kStep = 1.0f / 60.0f;

  void SetUp() override {
    Install(7);
    MainSceneSettings().levelPrefabs = TestLevels(10);
    MainSceneSettings().levelLoopIndices = {3, 5};
  }

  void TearDown() override {
    engine.reset();
    Uninstall();
  }

  // Builds the engine and loads the game scene, in a window of the config's size; the first
  // frame runs its Start.
  void StartGame(const BackendConfig& window = {}) {
    engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>(kStep));
    std::string error;
    ASSERT_TRUE(engine->Init(window, &error)) << error;
    InstallStandardSystems(*engine);
    RegisterMainScene(engine->scene());
    engine->scene().LoadScene(0);
    Frame();
  }

  void Frame() { engine->RunFrame(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }

  // Presses and releases the primary pointer at a point (screen pixels).
  void Tap(float x = 360.0f, float y = 640.0f) {
    InputEvent down;
    down.type = InputEvent::Type::MouseDown;
    down.position = {x, y};
    engine->Inject(down);
    Frame();
    InputEvent up = down;
    up.type = InputEvent::Type::MouseUp;
    engine->Inject(up);
    Frame();
  }

  void Key(Key k) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = k;
    engine->Inject(e);
    Frame();
    e.type = InputEvent::Type::KeyUp;
    engine->Inject(e);
  }

  GameState State() const { return MainController::CurrentState(); }
  GameController& Game() const { return *GameController::instance; }
  UIController& Hud() const { return *UIController::instance; }
  Scene& scene() { return engine->scene(); }

  // Runs until play starts on a level that shows no home page.
  void StartLevel(int level) {
    store.SetInt(SaveSystem::LEVEL_KEY, level);
    StartGame();
    Seconds(1.1f);
  }

  std::unique_ptr<Engine> engine;
};

}  // namespace kh::testing
