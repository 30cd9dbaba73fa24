// The game's own scene, headless at 1/60 s, driven by automation scripts and checked through
// the report, as the keyhole binary does it, with small rooms built in code instead of the
// shipped content: each has a floor, a few clues on a grid and the camera markers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/automation/script_parser.h"
#include "app/automation/script_runner.h"
#include "app/report.h"
#include "tests/support/game_services.h"
#include "game/clues/clue_element.h"
#include "game/clues/level.h"
#include "game/flow/game_controller.h"
#include "game/core/save_system.h"
#include "game/scene/main_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/services/analytics.h"
#include "platform/services/haptics.h"
#include "platform/standard_systems.h"
#include "platform/store/key_value_store.h"

namespace kh::testing {

// A room of `clues` clues in rows of five in the middle of the start view, on a floor, its
// camera point above the middle.
inline Prefab TestRoom(const std::string& name, int timer, int clues, int chunkSize) {
  return Prefab{name, [=](GameObject& root) {
                  Scene& s = root.scene();
                  GameObject* floor = s.CreateObject("Floor", &root.transform());
                  floor->transform().localPosition = {0, -0.5f, 0};
                  floor->AddComponent<BoxCollider>()->size = {30, 1, 30};
                  for (int i = 0; i < clues; ++i) {
                    GameObject* g = s.CreateObject("Thing" + std::to_string(i), &root.transform());
                    g->transform().localPosition = {-2.4f + 1.2f * float(i % 5), 0.25f, -0.5f + 1.5f * float(i / 5)};
                    g->AddComponent<BoxCollider>()->size = {0.6f, 0.5f, 0.6f};
                    g->AddComponent<ClueElement>()->clueDescription = "the thing number " + std::to_string(i);
                  }
                  auto* level = root.AddComponent<Level>();
                  level->timer = timer;
                  level->chunkSize = chunkSize;
                  GameObject* cam = s.CreateObject("cameraPos", &root.transform());
                  cam->transform().localPosition = {0.0f, 20.0f, 0.0f};
                  level->cameraPos = &cam->transform();
                  const char* names[] = {"xMin", "xMax", "zMin", "zMax"};
                  glm::vec3 spots[] = {{-12, 0, 0}, {12, 0, 0}, {0, 0, -12}, {0, 0, 12}};
                  Handle<Transform>* slots[] = {&level->xMin, &level->xMax, &level->zMin, &level->zMax};
                  for (int i = 0; i < 4; ++i) {
                    GameObject* m = s.CreateObject(names[i], &root.transform());
                    m->transform().localPosition = spots[i];
                    *slots[i] = &m->transform();
                  }
                }};
}

class AppFixture : public ::testing::Test, protected GameServices {
 protected:
  void SetUp() override {
    previousSink = Log::SetSink([](LogLevel, const std::string&) {});
    Install(11);
  }

  void TearDown() override {
    engine.reset();
    Uninstall();
    Log::SetSink(previousSink);
  }

  // Loads the game scene with three test rooms of `timer` seconds (unless levels were given), in
  // a window of the config's size.
  void StartGame(const BackendConfig& config = {}) {
    if (MainSceneSettings().levelPrefabs.empty())
      for (int i = 0; i < 3; ++i)
        MainSceneSettings().levelPrefabs.push_back({TestRoom("Room" + std::to_string(i + 1), timer, 6, 3), false});
    engine.reset();
    engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
    std::string error;
    ASSERT_TRUE(engine->Init(config, &error)) << error;
    engine->SetStore(&store);
    InstallStandardSystems(*engine);
    RegisterMainScene(engine->scene());
    engine->scene().LoadNow(0);
  }

  // Plays a script to its end; returns its failed expectations (empty when all held).
  std::vector<std::string> Play(const std::string& script) {
    auto parsed = ScriptParser::Parse(script, "script");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    ScriptRunner::Hooks hooks;
    hooks.buildReport = [this] { return Report::Build(*engine); };
    ScriptRunner runner(parsed.commands, hooks, 1.0 / 60.0, "script");
    for (int guard = 0; guard < 200000; ++guard) {
      runner.BeforeFrame(*engine);
      if (runner.finished()) break;
      engine->RunFrame();
    }
    EXPECT_TRUE(runner.error().empty()) << runner.error();
    return runner.failures();
  }

  nlohmann::json Report() { return Report::Build(*engine); }

  int timer = 90;
  std::unique_ptr<Engine> engine;
  Log::Sink previousSink;
};

}  // namespace kh::testing
