// The game scene with rooms made for the tutorials: clues in the middle of the start view and,
// when asked, a chest whose lid opens and holds a clue, named as the level's opening-tutorial
// target. Played through scripts and checked through the report, as a player would.
#pragma once

#include <string>

#include "game/interaction/interactive_object.h"
#include "game/onboarding/hint_onboarding.h"
#include "game/onboarding/interactable_object_onboarding.h"
#include "game/onboarding/on_boarding.h"
#include "platform/ui/rect_transform.h"
#include "tests/app/app_fixture.h"

namespace kh::testing {

// Screen pixels of an overlay canvas's graphic, origin at the bottom-left.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Contains(glm::vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  bool Inside(const Box& o) const {
    return x0 >= o.x0 - 0.5f && y0 >= o.y0 - 0.5f && x1 <= o.x1 + 0.5f && y1 <= o.y1 + 0.5f;
  }
  bool Overlaps(const Box& o) const {
    return x1 > o.x0 + 0.5f && o.x1 > x0 + 0.5f && y1 > o.y0 + 0.5f && o.y1 > y0 + 0.5f;
  }
};

// A window the tutorials are laid out for, named as its size reads ("720x1280").
struct WindowShape {
  int width, height;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
  BackendConfig Config() const {
    BackendConfig window;
    window.width = width;
    window.height = height;
    return window;
  }
};

// Where an object's rectangle lies on the screen; an empty box for one without a rectangle.
inline Box OnScreen(const GameObject* object) {
  auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
  if (!rect) return {};
  glm::vec3 c[4];
  rect->GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// TestRoom plus, with `chest`, a chest at the top of the start view: a body, a lid that swings
// open ("ChestLid", the level's opening-tutorial target) and a clue inside it ("Robot").
inline Prefab TutorialRoom(const std::string& name, int clues, bool chest) {
  Prefab base = TestRoom(name, 240, clues, 3);
  return Prefab{name, [base, chest](GameObject& root) {
                  base.build(root);
                  if (!chest) return;
                  Scene& s = root.scene();
                  GameObject* body = s.CreateObject("Chest", &root.transform());
                  body->transform().localPosition = {0.0f, 0.25f, 2.2f};
                  body->AddComponent<BoxCollider>()->size = {1.2f, 0.5f, 0.8f};
                  GameObject* robot = s.CreateObject("Robot", &root.transform());
                  robot->transform().localPosition = {0.0f, 0.2f, 2.2f};
                  auto* robotCollider = robot->AddComponent<BoxCollider>();
                  robotCollider->size = {0.3f, 0.3f, 0.3f};
                  robot->AddComponent<ClueElement>()->clueDescription = "the robot in the chest";
                  GameObject* lid = s.CreateObject("ChestLid", &body->transform());
                  lid->transform().localPosition = {0.0f, 0.3f, 0.0f};
                  lid->AddComponent<BoxCollider>()->size = {1.2f, 0.1f, 0.8f};
                  auto* openable = lid->AddComponent<InteractiveObject>();
                  openable->mode = InteractiveObject::Mode::ToggleRotate;
                  openable->rotate.axis = InteractiveObject::Axis::X;
                  openable->rotate.angle = -110.0f;
                  openable->itemColliders.push_back(robotCollider);
                  Level* level = root.GetComponent<Level>();
                  level->interactiveOnboardingTarget = lid;
                  // The level's clue list is built at start from its clues in hierarchy order.
                }};
}

class TutorialFixture : public AppFixture {
 protected:
  // Three levels: 1 and 2 plain rooms of six clues, 3 a room with the chest.
  void UseTutorialRooms() {
    MainSceneSettings().levelPrefabs = {{TutorialRoom("Room1", 6, false), false},
                                        {TutorialRoom("Room2", 6, false), false},
                                        {TutorialRoom("Room3", 6, true), false},
                                        {TutorialRoom("Room4", 6, false), false}};
  }
  void StartOn(int level, const BackendConfig& window = {}) {
    UseTutorialRooms();
    store.SetInt("LEVEL_NUM", level);
    GameController::isRestarting = true;  // no home page before play
    StartGame(window);
  }
  std::string Failures(const std::vector<std::string>& f) const {
    return ::testing::PrintToString(f);
  }
  Scene& scene() { return engine->scene(); }
  OnBoarding& First() { return *scene().FindObjectOfType<OnBoarding>(); }
  HintOnboarding& Hint() { return *scene().FindObjectOfType<HintOnboarding>(); }
  InteractableObjectOnboarding& Opening() {
    return *scene().FindObjectOfType<InteractableObjectOnboarding>();
  }
};

}  // namespace kh::testing
