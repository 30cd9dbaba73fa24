// The clue panel at the bottom of the HUD: the goals bar of slots (with the found-clue counter
// and the fold button) above the scrolling list of clue rows, plus the templates of a row, a
// goal slot, the flying goal image and its trail, and the hint mode's overlay and spotlight.
#pragma once

#include "platform/core/scene.h"

namespace kh {

class Button;
class GameObject;
class GoalsSlotView;
class HintBooster;
class Label;
class PanelMinimizeController;
class RectTransform;
class ScrollRect;
struct MainSceneContext;

struct CluePanel {
  RectTransform* panel = nullptr;         // what folds
  RectTransform* goalsDisplay = nullptr;  // stays on screen when folded
  GoalsSlotView* goalsBar = nullptr;
  RectTransform* goalsContent = nullptr;  // goal slots are made here
  ScrollRect* listScroll = nullptr;
  RectTransform* listContent = nullptr;   // clue rows are made here
  PanelMinimizeController* minimize = nullptr;
  Button* foldButton = nullptr;
  Label* counter = nullptr;
  GameObject* itemSlotOverlay = nullptr;  // veils the goals bar while the hint mode is open
};

// Panel height and the goals display at its top, in canvas units of the 1080x1920 reference.
constexpr float kCluePanelHeight = 600.0f;
constexpr float kGoalsDisplayHeight = 176.0f;

Prefab ClueRowTemplate();
Prefab GoalSlotTemplate();
Prefab FlyingGoalTemplate();
Prefab GoalTrailTemplate();

// Builds the panel filling `area` (the clue panel strip at the bottom of the HUD canvas).
CluePanel BuildCluePanel(Scene& scene, RectTransform& area);
// The hint mode's pieces on the canvas: the dim with its spotlight hole under the panel, the
// banner with its close button above it, and the hint booster itself.
HintBooster* BuildHintMode(Scene& scene, RectTransform& canvasRoot, const CluePanel& panel, Button* hintButton);
// Hands the templates and parents to the scene's clue manager.
void ConnectClueManager(Scene& scene, const CluePanel& panel);

// The scene builder's entry for this feature.
void AddCluePanelToMainScene(MainSceneContext& context);

}  // namespace kh
