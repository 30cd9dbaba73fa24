// Game-side cost of play: one frame of level 1 and of a stress room (2,000 objects, 300 clues)
// with the camera, tap detection and clue manager running, and one tap's ray cast and choice in
// the stress room. Aims: under 0.05 ms per frame for level 1, 0.5 ms for the stress room and
// 0.02 ms per ray cast.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/catalogue.h"
#include "game/clues/clue_element.h"
#include "game/clues/clue_manager.h"
#include "game/clues/level.h"
#include "game/clues/level_factory.h"
#include "game/core/main_controller.h"
#include "game/interaction/camera_controller.h"
#include "game/interaction/interaction_detection.h"
#include "game/scene/main_scene.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/standard_systems.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/store/key_value_store.h"

namespace kh {
namespace {

// A headless engine with just a camera, a clue manager and tap detection, to which a benchmark
// adds its own room. The order of use is: construct, place the room, call Play, then measure. The
// store and the log sink are set through static calls, so they are shared by the process, and two
// of these should not be alive together.
class PlayRoom {
 public:
  PlayRoom() : engine(std::make_unique<HeadlessBackend>()) {
    BackendConfig config;
    config.width = 720;
    config.height = 1280;
    engine.Init(config, nullptr);
    PlayerPrefs::SetStore(&store);
    // Drops log lines, so that writing them does not add to the measured times.
    Log::SetSink([](LogLevel, const std::string&) {});
    Scene& s = engine.scene();
    s.CreateObject("MainController")->AddComponent<MainController>();
    GameObject* camObj = s.CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform().localPosition = {0, 20, 0};
    camObj->transform().SetLocalEulerAngles({90, 0, 0});
    camera = camObj->AddComponent<Camera>();
    camera->orthographicSize = 5.35f;
    camObj->AddComponent<CameraController>();
    manager = s.CreateObject("ClueManager")->AddComponent<ClueManager>();
    s.CreateObject("InteractionDetection")->AddComponent<InteractionDetection>();
  }
  ~PlayRoom() {
    // The scene is cleared while the store is still installed. Members are destroyed in reverse
    // order, so the store would go before the engine; clearing here means no object outlives the
    // store it may use.
    engine.scene().Clear();
    PlayerPrefs::SetStore(nullptr);
  }
  // Call it once the room is placed. It runs one frame, switches to gameplay and runs 120 more,
  // two seconds at 60 frames a second, so that the setup work is done before a benchmark starts
  // timing.
  void Play() {
    engine.RunFrame();
    MainController::instance->SetGameState(GameState::Gameplay);
    for (int i = 0; i < 120; ++i) engine.RunFrame();  // the first set is laid out
  }
  Engine engine;
  MemoryStore store;
  Camera* camera = nullptr;
  ClueManager* manager = nullptr;
};

// Level 1 as shipped when the content is there, else a room of its size built here.
void PlaceLevelOne(PlayRoom& room) {
  auto levels = LoadAllLevels(DefaultContentDir());
  if (levels.ok() && !levels->levels.empty()) {
    // The template is copied into its own shared pointer, because the loaded levels are gone when
    // this function returns.
    room.engine.scene().Instantiate(
        LevelFactory::MakeLevelPrefab(std::make_shared<LevelTemplate>(levels->levels[0])).prefab);
    return;
  }
  Scene& s = room.engine.scene();
  GameObject* root = s.CreateObject("Level");
  for (int i = 0; i < 60; ++i) {
    GameObject* g = s.CreateObject("Furniture" + std::to_string(i), &root->transform());
    // Drawn from the shared random generator, so the room repeats only if the caller seeded it
    // first, as the benchmarks do.
    g->transform().localPosition = {Random::Range(-4.5f, 4.5f), 0.5f, Random::Range(-8.0f, 8.0f)};
    g->AddComponent<BoxCollider>()->size = {Random::Range(0.3f, 1.5f), 1, Random::Range(0.3f, 1.5f)};
  }
  for (int i = 0; i < 12; ++i) {
    GameObject* g = s.CreateObject("Clue" + std::to_string(i), &root->transform());
    g->transform().localPosition = {Random::Range(-4.5f, 4.5f), 1.1f, Random::Range(-8.0f, 8.0f)};
    g->AddComponent<BoxCollider>()->size = glm::vec3(0.3f);
    g->AddComponent<ClueElement>();
  }
  // Added last, when the furniture and clues are already under the root for it to find.
  root->AddComponent<Level>();
}

// 2,000 objects on a 40 x 40 area, 300 of them clues in sets of 4.
void PlaceStressRoom(PlayRoom& room) {
  Scene& s = room.engine.scene();
  GameObject* root = s.CreateObject("Stress");
  for (int i = 0; i < 2000; ++i) {
    // Numbers 0, 1 and 2 of each twenty are clues and 3 to 19 are furniture, then 20 is a clue
    // again: 100 groups of 3 make the 300.
    bool clue = i % 20 < 3;  // 300 clues spread among the furniture
    GameObject* g = s.CreateObject((clue ? "Clue" : "Thing") + std::to_string(i), &root->transform());
    g->transform().localPosition = {Random::Range(-20.0f, 20.0f), Random::Range(0.0f, 2.0f),
                                    Random::Range(-20.0f, 20.0f)};
    // A random turn about the vertical, so the ray casts meet boxes at all angles and not just
    // ones in line with the axes.
    g->transform().SetLocalEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
    g->AddComponent<BoxCollider>()->size = {Random::Range(0.2f, 1.2f), Random::Range(0.2f, 1.0f),
                                            Random::Range(0.2f, 1.2f)};
    if (clue) g->AddComponent<ClueElement>();
  }
  root->AddComponent<Level>();
}

void BM_FrameLevelOne(benchmark::State& state) {
  Random::Seed(1);
  PlayRoom room;
  PlaceLevelOne(room);
  room.Play();
  for (auto _ : state) room.engine.RunFrame();
}
BENCHMARK(BM_FrameLevelOne)->Unit(benchmark::kMicrosecond);

// Level 1 in the whole game scene: HUD, clue panel, controllers, UI events, tweens and audio.
void BM_FrameLevelOneWholeScene(benchmark::State& state) {
  auto levels = LoadAllLevels(DefaultContentDir());
  // Unlike PlaceLevelOne there is no room to fall back on: without the content the benchmark is
  // marked as failed and returns before its timing loop.
  if (!levels.ok()) {
    state.SkipWithError(levels.error().c_str());
    return;
  }
  Engine engine(std::make_unique<HeadlessBackend>());
  BackendConfig config;
  config.width = 720;
  config.height = 1280;
  engine.Init(config, nullptr);
  InstallStandardSystems(engine);
  MemoryStore store;
  PlayerPrefs::SetStore(&store);
  Log::SetSink([](LogLevel, const std::string&) {});
  // A reference to the shared settings, so the changes reach the scene code. They are made before
  // the scene is registered and loaded.
  MainSceneConfig& settings = MainSceneSettings();
  settings.levelPrefabs = LevelFactory::MakeLevelPrefabs(*levels);
  settings.customLevelNum = 1;
  RegisterMainScene(engine.scene());
  engine.scene().LoadScene(0);
  // Waits for gameplay for at most 600 frames, so a scene that does not get there cannot hang the
  // run.
  for (int i = 0; i < 600 && MainController::CurrentState() != GameState::Gameplay; ++i) engine.RunFrame();
  for (int i = 0; i < 180; ++i) engine.RunFrame();  // rows laid out, panels settled
  for (auto _ : state) engine.RunFrame();
  // Shows 1 if the game was still in play at the end and 0 if not; with 0 the time is not that of
  // a level being played.
  state.counters["in_play"] = MainController::CurrentState() == GameState::Gameplay;
  // As in PlayRoom, the scene is emptied before the store is taken away, since the local store is
  // destroyed before the engine.
  engine.scene().Clear();
  PlayerPrefs::SetStore(nullptr);
}
BENCHMARK(BM_FrameLevelOneWholeScene)->Unit(benchmark::kMicrosecond);

void BM_FrameStressRoom(benchmark::State& state) {
  Random::Seed(2);
  PlayRoom room;
  PlaceStressRoom(room);
  room.Play();
  for (auto _ : state) room.engine.RunFrame();
  // Lets the reader check that the manager really took in the clues the room was built with.
  state.counters["clues"] = double(room.manager->totalClues());
}
BENCHMARK(BM_FrameStressRoom)->Unit(benchmark::kMicrosecond);

void BM_TapRayCastStressRoom(benchmark::State& state) {
  Random::Seed(3);
  PlayRoom room;
  PlaceStressRoom(room);
  room.Play();
  room.camera->orthographicSize = 12.0f;  // the widest view: the most of the room under a tap
  std::vector<glm::vec2> points;
  // Chosen before the loop, so that drawing random numbers is not timed. The 256 points are spread
  // over the 720 x 1280 window.
  for (int i = 0; i < 256; ++i) points.push_back({Random::Range(0.0f, 720.0f), Random::Range(0.0f, 1280.0f)});
  size_t n = 0, hits = 0;
  for (auto _ : state) {
    // The points are used in turn and start over: the 257th tap uses the first point again.
    Ray ray = room.camera->ScreenPointToRay(points[n++ % points.size()]);
    TapChoice choice = ChooseTap(Physics::RaycastAll(ray));
    hits += choice.collider != nullptr;
    // Makes the compiler treat the result as used, so the work being timed is not removed.
    benchmark::DoNotOptimize(choice);
  }
  // The share of taps that chose a collider. At least 1 is used as the divisor, so a run without
  // iterations gives 0 instead of dividing by zero.
  state.counters["hit_share"] = double(hits) / double(std::max<size_t>(n, 1));
}
BENCHMARK(BM_TapRayCastStressRoom)->Unit(benchmark::kMicrosecond);

// The same on every shipped room (the argument: the level's index), at the room's start view.
void BM_TapRayCastShippedRoom(benchmark::State& state) {
  auto levels = LoadAllLevels(DefaultContentDir());
  // The index comes from the fixed range registered below, so it is checked against the number of
  // levels loaded before it is used.
  if (!levels.ok() || size_t(state.range(0)) >= levels->levels.size()) {
    state.SkipWithError("no shipped levels");
    return;
  }
  Random::Seed(4);
  PlayRoom room;
  const LevelTemplate& level = levels->levels[size_t(state.range(0))];
  room.engine.scene().Instantiate(
      LevelFactory::MakeLevelPrefab(std::make_shared<LevelTemplate>(level)).prefab);
  room.Play();
  std::vector<glm::vec2> points;
  for (int i = 0; i < 256; ++i) points.push_back({Random::Range(0.0f, 720.0f), Random::Range(0.0f, 1280.0f)});
  size_t n = 0;
  for (auto _ : state) {
    Ray ray = room.camera->ScreenPointToRay(points[n++ % points.size()]);
    benchmark::DoNotOptimize(ChooseTap(Physics::RaycastAll(ray)));
  }
  // Given beside the time because rooms differ in how many colliders a ray has to be tested
  // against.
  state.counters["colliders"] = double(Physics::colliders().size());
  state.SetLabel(level.name);
}
// Both ends are included, which makes sixteen runs, 0 to 15. An index with no level behind it is
// reported as an error and not timed.
BENCHMARK(BM_TapRayCastShippedRoom)->DenseRange(0, 15)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kh
