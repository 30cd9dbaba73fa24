// A small room for play tests: a top-down camera with its controller, the state hub, the clue
// manager with simple rows and goal slots, the tap detection and a level built in code. Input is
// pushed as the engine's events and the engine runs at a fixed 1/60 s step, so every test is an
// exact replay of a player's fingers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/clues/clue_element.h"
#include "game/clues/clue_manager.h"
#include "game/clues/level.h"
#include "game/core/main_controller.h"
#include "game/goals/clue_canvas_goal_image.h"
#include "game/goals/clue_list_item.h"
#include "game/interaction/camera_controller.h"
#include "game/interaction/interaction_detection.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh::testing {

// Holds the engine, an in-memory store and pointers to the main components, and offers the steps
// of a play test. The order is BuildScene, BuildLevel, then StartPlay, which runs a frame for the
// components to start before the state changes. Taps turn a world position into a screen point,
// inject mouse events and run frames between them, so time passes with each tap. Store, tap flag
// and log sink are static settings shared by all tests, so the constructor sets them and the
// destructor puts them back.
class PlayFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 60.0f;

  PlayFixture() : engine(std::make_unique<HeadlessBackend>()) {
    BackendConfig config;
    config.width = 720;
    config.height = 1280;
    engine.Init(config, nullptr);
    PlayerPrefs::SetStore(&store);
    ClueManager::CanTap = true;
    // Drops log lines, as tests provoke failures on purpose; the former sink is kept for the
    // destructor.
    previousSink = Log::SetSink([](LogLevel, const std::string&) {});
  }
  ~PlayFixture() override {
    // Comes first, so that components are destroyed while the store is still installed and can be
    // written to. The store is detached next, since it is a member and dies right after this body.
    engine.scene().Clear();
    PlayerPrefs::SetStore(nullptr);
    ClueManager::CanTap = true;
    Log::SetSink(previousSink);
  }

  Scene& scene() { return engine.scene(); }

  // The scene's fixed parts. Call before BuildLevel.
  void BuildScene(bool withRows = true) {
    GameObject* hub = scene().CreateObject("MainController");
    hub->AddComponent<MainController>();

    GameObject* camObj = scene().CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform().localPosition = {0, 20, 0};
    // A pitch of 90 degrees points the camera straight down from y = 20, so the floor's x and z
    // become the screen's axes.
    camObj->transform().SetLocalEulerAngles({90, 0, 0});
    camera = camObj->AddComponent<Camera>();
    camera->orthographicSize = 5.0f;
    controller = camObj->AddComponent<CameraController>();

    GameObject* managerObj = scene().CreateObject("ClueManager");
    manager = managerObj->AddComponent<ClueManager>();
    // Without rows the manager is left with no parents and no prefabs, for tests that need no
    // list.
    if (withRows) {
      GameObject* rows = scene().CreateObject("Rows");
      manager->clueItemsParent = rows->AddComponent<RectTransform>();
      GameObject* goals = scene().CreateObject("Goals");
      manager->goalsParent = goals->AddComponent<RectTransform>();
      // A prefab here is a function that dresses an empty root object; it runs again for each row
      // made.
      manager->clueItemPrefab = Prefab{"Row", [](GameObject& root) {
                                         root.AddComponent<RectTransform>();
                                         root.AddComponent<Button>();
                                         root.AddComponent<ClueListItem>();
                                       }};
      manager->goalElementPrefab = Prefab{"Slot", [](GameObject& root) {
                                            root.AddComponent<RectTransform>();
                                            root.AddComponent<ClueCanvasGoalImage>();
                                          }};
    }
    GameObject* tapObj = scene().CreateObject("InteractionDetection");
    tap = tapObj->AddComponent<InteractionDetection>();
  }

  // A level of `count` clues on a 5-wide grid, 1.5 units apart, on a floor; markers at +-20.
  Level* BuildLevel(int count, int chunkSize) {
    GameObject* root = scene().CreateObject("Level");
    GameObject* floor = scene().CreateObject("Floor", &root->transform());
    floor->transform().localPosition = {0, -0.5f, 0};
    // One unit thick and centred at -0.5, so its top lies at y = 0. The clue boxes, 0.5 high and
    // centred at 0.25, stand exactly on it.
    floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
    for (int i = 0; i < count; ++i) {
      GameObject* g = scene().CreateObject("Clue" + std::to_string(i), &root->transform());
      g->transform().localPosition = ClueSpot(i);
      g->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
      auto* clue = g->AddComponent<ClueElement>();
      clue->clueDescription = "thing " + std::to_string(i);
      // Kept in building order, so clues[i] is the object "Clue" + i and, in a fresh level, has
      // saved index i.
      clues.push_back(clue);
    }
    // Added when the clues are already children of the root. Its fields are set before any frame
    // runs, so they are in place when it starts.
    level = root->AddComponent<Level>();
    level->chunkSize = chunkSize;
    level->timer = 120;
    const char* names[] = {"xMin", "xMax", "zMin", "zMax"};
    glm::vec3 spots[] = {{-20, 0, 0}, {20, 0, 0}, {0, 0, -20}, {0, 0, 20}};
    // Parallel to the names and spots above: entry i of all three describes the same marker, so
    // they must stay in step.
    Handle<Transform>* slots[] = {&level->xMin, &level->xMax, &level->zMin, &level->zMax};
    for (int i = 0; i < 4; ++i) {
      GameObject* m = scene().CreateObject(names[i], &root->transform());
      m->transform().localPosition = spots[i];
      *slots[i] = &m->transform();
    }
    return level;
  }

  static glm::vec3 ClueSpot(int i) {
    // The remainder picks the column and the quotient the row: clue 7 has 7 % 5 = 2 and 7 / 5 = 1,
    // so it stands at x = 0, z = -1.5.
    return {-3.0f + 1.5f * float(i % 5), 0.25f, -3.0f + 1.5f * float(i / 5)};
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
  }
  // Adding a half rounds to the nearest frame; a plain cast would lose one when the division falls
  // just short.
  void Seconds(float s) { Frames(int(s / kStep + 0.5f)); }

  void StartPlay() {
    // Without this frame the state change would come before the components have started.
    Frames(1);  // components start
    MainController::instance->SetGameState(GameState::Gameplay);
    Frames(1);
  }

  // Worked out at each call, as the camera may have moved since the last tap.
  glm::vec2 ScreenOf(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }

  void Push(InputEvent::Type type, glm::vec2 at, int finger = 0) {
    InputEvent e;
    e.type = type;
    e.position = at;
    e.fingerId = finger;
    // The event is handed to the engine; callers run a frame afterwards for the game to act on it.
    engine.Inject(e);
  }
  void Press(glm::vec2 at) { Push(InputEvent::Type::MouseDown, at); }
  void Release(glm::vec2 at) { Push(InputEvent::Type::MouseUp, at); }
  void Move(glm::vec2 at) { Push(InputEvent::Type::MouseMove, at); }
  // Press in one frame, hold for holdFrames frames, release where given.
  void Tap(glm::vec2 at, int holdFrames = 3, glm::vec2 releaseOffset = {0, 0}) {
    // A tap takes holdFrames + 1 frames, so 4 by default or about 0.067 s. Tests that time the tap
    // lock have to count them. A non-zero releaseOffset turns the tap into a drag.
    Press(at);
    Frames(holdFrames);
    Release(at + releaseOffset);
    Frames(1);
  }
  void TapWorld(glm::vec3 world) { Tap(ScreenOf(world)); }
  // Aims at where the clue is now; i must be a valid index into clues.
  void TapClue(int i) { TapWorld(clues[size_t(i)]->transform().position()); }

  Engine engine;
  // Declared after the engine, so it is destroyed before it. That is why the destructor clears the
  // scene and detaches the store by hand.
  MemoryStore store;
  Log::Sink previousSink;
  // Null until BuildScene has run; level stays null until BuildLevel or a test sets it.
  Camera* camera = nullptr;
  CameraController* controller = nullptr;
  ClueManager* manager = nullptr;
  InteractionDetection* tap = nullptr;
  Level* level = nullptr;
  // The scene owns these components; clearing it leaves the pointers dangling, so the list must be
  // emptied along with it.
  std::vector<ClueElement*> clues;
};

}  // namespace kh::testing
