// Pictures of the clue panel during one find and one hint in a small room of its own. They need
// the window back end, so they are taken by hand, offscreen:
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./keyhole_tests
//     --gtest_also_run_disabled_tests --gtest_filter='GoalsScreens.*'
// KEYHOLE_SHOTS_DIR names the folder (default: goals_shots in the working folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "content/models/model_library.h"
#include "game/clues/clue_element.h"
#include "game/clues/clue_manager.h"
#include "game/clues/level.h"
#include "game/flow/game_controller.h"
#include "game/core/main_controller.h"
#include "game/goals/clue_canvas_goal_image.h"
#include "game/goals/clue_list_item.h"
#include "game/goals/panel_minimize_controller.h"
#include "game/hint/hint_booster.h"
#include "game/interaction/camera_controller.h"
#include "game/scene/main_scene.h"
#include "platform/backends/sdl_gl/sdl_gl_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/standard_systems.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/widgets.h"

namespace kh {
namespace {

// Builds a furnished room from library models, runs the real main scene on it in a window back end
// and saves a picture at chosen moments of a find, a fold and a hint. The room builder is handed
// to the scene settings as a level prefab, so the game itself creates the room when the scene
// loads. From then on the test alternates between waiting for a state or an engine time and taking
// a shot. The steps build on each other: the teapot is found before the fold, and the panel is
// open again before the hint.
GameObject* Piece(GameObject& root, const std::string& name, const std::string& model,
                  glm::vec3 pos, float yaw, glm::vec3 size = glm::vec3(0.0f)) {
  GameObject* o = root.scene().CreateObject(name, &root.transform());
  o->transform().localPosition = pos;
  o->transform().SetLocalEulerAngles({0, yaw, 0});
  auto mesh = GetModelMesh(model, {}, size);
  o->AddComponent<MeshFilter>()->mesh = mesh;
  o->AddComponent<MeshRenderer>()->material = std::make_shared<Material>("lit");
  // The collider copies the mesh's bounds, so a piece whose model gives no mesh gets none.
  if (mesh) {
    auto* box = o->AddComponent<BoxCollider>();
    box->center = mesh->bounds().center;
    box->size = mesh->bounds().size();
  }
  return o;
}

// The name becomes the object's name, which the test later uses to pick out the teapot and the row
// of the key.
void Clue(GameObject& root, const std::string& name, const std::string& model, glm::vec3 pos,
          const char* text) {
  Piece(root, name, model, pos, 20.0f)->AddComponent<ClueElement>()->clueDescription = text;
}

// A small sitting room with four things to find.
void BuildSnug(GameObject& root) {
  Piece(root, "Floor", "floor_wood", {0, 0, 0}, 0, {9, 0.2f, 13});
  Piece(root, "Rug", "rug_round", {0, 0.1f, 0.5f}, 0, {5, 0.05f, 5});
  Piece(root, "Sofa", "sofa", {0, 0, 3.8f}, 180);
  Piece(root, "Table", "coffee_table", {0, 0, 0.6f}, 0);
  Piece(root, "Shelf", "bookshelf", {-3.6f, 0, -1.5f}, 90);
  Piece(root, "Plant", "plant_big", {3.5f, 0, -3.8f}, 0);
  Piece(root, "Lamp", "floor_lamp", {3.4f, 0, 3.6f}, 0);
  Clue(root, "Teapot", "teapot", {0.3f, 0.55f, 0.6f}, "A blue teapot waiting for tea");
  Clue(root, "Key", "key", {2.4f, 0.05f, -1.6f}, "The brass key of room 12");
  Clue(root, "Cup", "cup", {-0.6f, 0.55f, 0.4f}, "A cup of coffee, still warm");
  Clue(root, "Book", "book", {-3.2f, 0.1f, 2.6f}, "A dropped book");
  // A chunk size of 4 puts the four clues in a single set, which is why the test waits for four
  // rows and four slots at once.
  auto* level = root.AddComponent<Level>();
  level->timer = 180;
  level->chunkSize = 4;
  level->cameraSize = 5.6f;
}

// Runs the engine and saves pictures into one folder. It keeps a reference to the engine, so the
// engine must outlive it.
class Shots {
 public:
  explicit Shots(Engine& engine) : engine_(engine) {
    const char* dir = std::getenv("KEYHOLE_SHOTS_DIR");
    dir_ = dir ? dir : std::string("goals_shots");
    std::filesystem::create_directories(dir_);
  }
  // Runs one more frame before saving, so a picture shows the moment one frame after the wait that
  // led to it ended. A failed save is reported but does not stop the test, and the later pictures
  // are still taken.
  void Take(const std::string& name) {
    std::string error;
    engine_.RunFrame();  // draw the frame that is shown
    EXPECT_TRUE(engine_.backend().Screenshot(dir_ + "/" + name, &error)) << error;
  }
  // Tests the condition before each frame and once more after the last, so a state reached in the
  // final frame still counts. The frame limit keeps a state that never comes from hanging the run;
  // callers that need the state assert the result.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine_.RunFrame();
    }
    return done();
  }

 private:
  Engine& engine_;
  std::string dir_;
};

TEST(GoalsScreens, DISABLED_OneFind) {
  MemoryStore store;
  // The store is a local object while the preferences hold a pointer to it, which is why the test
  // ends by setting that pointer to null.
  PlayerPrefs::SetStore(&store);
  Engine engine(std::make_unique<SdlGlBackend>());
  BackendConfig config;
  config.width = 540;
  config.height = 960;
  std::string error;
  ASSERT_TRUE(engine.Init(config, &error)) << error;
  InstallStandardSystems(engine);
  MainSceneConfig& settings = MainSceneSettings();
  settings.levelPrefabs.clear();
  // The entries all build the same room, so the pictures do not depend on which of them is chosen
  // for the level number below.
  for (int i = 0; i < 4; ++i) settings.levelPrefabs.push_back({Prefab{"Snug", BuildSnug}, false});
  settings.customLevelNum = 4;          // past the tutorials
  GameController::isRestarting = true;  // straight into play, no home page
  // The settings above are filled in before the scene is registered and loaded, since loading
  // builds the level from them.
  RegisterMainScene(engine.scene());
  engine.scene().LoadNow(0);
  // Play's own controllers, where the scene does not make them yet.
  if (!engine.scene().FindObjectOfType<ClueManager>(true))
    engine.scene().CreateObject("ClueManager")->AddComponent<ClueManager>();
  // Added only when the camera has none, so that two controllers never drive one camera.
  if (Camera* cam = Camera::main(); cam && !cam->gameObject()->GetComponent<CameraController>())
    cam->gameObject()->AddComponent<CameraController>();
  Shots shots(engine);

  // Rows and slots are both awaited, because the first shot shows them together and the code below
  // takes the first slot by index.
  ASSERT_TRUE(shots.RunUntil([] {
    ClueManager* m = ClueManager::Instance;
    return m && m->CluesList().size() == 4 && m->goalElements().size() == 4;
  }));
  // A condition that is never true makes this a plain wait of 40 frames, so its result is ignored.
  shots.RunUntil([] { return false; }, 40);
  shots.Take("01_clues_listed.png");

  ClueManager* manager = ClueManager::Instance;
  ClueElement* teapot = nullptr;
  for (const Handle<ClueElement>& c : manager->allCluesList())
    if (c && c->gameObject()->name() == "Teapot") teapot = c.get();
  ASSERT_NE(teapot, nullptr);
  teapot->ClueDetected();
  // The first find takes the first slot, so this is the one the teapot's icon flies to.
  auto* slot = manager->goalElements()[0]->GetComponent<ClueCanvasGoalImage>();
  ASSERT_TRUE(
      shots.RunUntil([&] { return slot->flight() == ClueCanvasGoalImage::Flight::Confetti; }));
  // The shot is timed from the engine's clock when the stage was first seen, which keeps it at the
  // same point of the animation whatever the frame rate.
  const double burst = Time::time;
  shots.RunUntil([&] { return Time::time - burst >= 0.15; });
  shots.Take("02_icon_full_size.png");
  ASSERT_TRUE(
      shots.RunUntil([&] { return slot->flight() == ClueCanvasGoalImage::Flight::Flying; }));
  const double flightStart = Time::time;
  shots.RunUntil([&] { return Time::time - flightStart >= 0.22; });
  shots.Take("03_mid_flight.png");
  ASSERT_TRUE(
      shots.RunUntil([&] { return slot->flight() == ClueCanvasGoalImage::Flight::Landed; }));
  // The next two shots share this start: 0.12 s catches the landing itself, 1.0 s the row after it
  // has been ticked.
  const double landed = Time::time;
  shots.RunUntil([&] { return Time::time - landed >= 0.12; });
  shots.Take("04_landed.png");
  shots.RunUntil([&] { return Time::time - landed >= 1.0; });
  shots.Take("05_row_ticked.png");

  auto* fold = engine.scene().FindObjectOfType<PanelMinimizeController>();
  ASSERT_NE(fold, nullptr);
  fold->TogglePanel();
  const double folded = Time::time;
  // One second outlasts the fold and its hop, 0.51 s and 0.25 s at the default speed.
  shots.RunUntil([&] { return Time::time - folded >= 1.0; });
  shots.Take("06_folded.png");
  // Opened again so that the hint pictures start from an unfolded panel.
  fold->TogglePanel();
  const double unfolded = Time::time;
  shots.RunUntil([&] { return Time::time - unfolded >= 1.0; });

  ASSERT_NE(HintBooster::Instance, nullptr);
  HintBooster::Instance->ActivateHintBooster();
  const double opened = Time::time;
  shots.RunUntil([&] { return Time::time - opened >= 0.6; });
  shots.Take("07_hint_mode.png");
  ClueListItem* keyRow = nullptr;
  for (const Handle<ClueListItem>& r : manager->CluesList())
    if (r && r->gameObject()->name() == "Key") keyRow = r.get();
  ASSERT_NE(keyRow, nullptr);
  // Goes through the row's own click, so the hint is paid for and started just as by a player's
  // tap.
  keyRow->OnClick();
  const double picked = Time::time;
  // The camera's flight takes half a second, so by now it has arrived over the key.
  shots.RunUntil([&] { return Time::time - picked >= 0.8; });
  shots.Take("08_hint_spotlight.png");

  // The settings are shared by the whole program, so the room and level number must not stay
  // behind for other tests. The scene is cleared while the store is still attached, since its
  // objects may use it as they go.
  settings.levelPrefabs.clear();
  settings.customLevelNum = -1;
  engine.scene().Clear();
  PlayerPrefs::SetStore(nullptr);
}

}  // namespace
}  // namespace kh
