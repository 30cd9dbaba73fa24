// The builder of the game's one scene (build index 0), rebuilt on every level start, retry and
// next level: the main camera looking straight down on the room (with its pan and zoom
// controller, off until play starts), the event system, the controllers, the clue manager and
// the tap detection, the HUD canvas (overlay, 1080x1920 reference) with the HUD, the panels, and
// the two objects that survive reloads.
//
// Features add their own parts through one function each that takes a MainSceneContext, named
// Add<Feature>ToMainScene(MainSceneContext&) and declared in a header of their own folder (the
// clue panel's is AddCluePanelToMainScene); BuildMainScene calls them after the HUD is made and
// before the panels are put on top. The context gives the camera, the HUD canvas and its areas
// (top bar, the clue panel area reserved at the bottom, the panel layer) and the controllers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/clues/level_prefab.h"

namespace kh {

class Button;
class Camera;
class Canvas;
class GameController;
class GameObject;
class HapticController;
class MainController;
class RectTransform;
class SaveSystem;
class Scene;
class SoundsController;
class UIController;
struct AudioClip;

struct MainSceneContext {
  Scene* scene = nullptr;
  Camera* camera = nullptr;     // tag "MainCamera", orthographic, looking straight down
  Canvas* hudCanvas = nullptr;  // screen-space overlay, CanvasScaler 1080x1920
  RectTransform* canvasRoot = nullptr;
  RectTransform* hud = nullptr;     // the HUD root (top bar, hint button); slides up on a win
  RectTransform* topBar = nullptr;  // level, timer, coins, settings
  RectTransform* cluePanelArea = nullptr;  // bottom strip for the clue list and goals bar
  RectTransform* cluePanelHolder = nullptr;  // full-screen parent of the area; slides on a win
  RectTransform* panels = nullptr;         // full-screen layer drawn over the HUD and clue panel
  Button* hintButton = nullptr;       // the HUD's hint button (its click is the hint feature's)
  GameObject* controllers = nullptr;  // carries the controllers below
  MainController* mainController = nullptr;
  SaveSystem* saveSystem = nullptr;
  GameController* gameController = nullptr;
  UIController* uiController = nullptr;
  SoundsController* soundsController = nullptr;
  HapticController* hapticController = nullptr;
};

// What the scene is built with, set once before the first load (the app from the content, tests
// with their own small levels). It outlives the scene.
struct MainSceneConfig {
  std::vector<LevelPrefab> levelPrefabs;
  std::vector<int> levelLoopIndices;
  int customLevelNum = -1;  // applies to every load while set
  // The first levels' tutorials are built into the scene (tests of other features leave them out).
  bool tutorials = true;
  // Levels per hotel map: the win panel's progress bar and the home page's banners.
  std::vector<int> newMapLevels{7, 9};
  int coinReward = 20;
  int livesAdditionCost = 100;
  int timeAdditionCost = 100;
  // Clips by the sounds controller's field names ("button", "tapCorrect", ...) plus "music" and
  // "timerTick"; a missing clip is skipped silently.
  std::map<std::string, std::shared_ptr<AudioClip>> sounds;
};

MainSceneConfig& MainSceneSettings();

// Builds the scene into `scene` (registered as build index 0 by RegisterMainScene).
void BuildMainScene(Scene& scene);
void RegisterMainScene(Scene& scene);

}  // namespace kh
