// A small headless world for the clue panel's tests: a scene stepped at a fixed 1/60 s, a store,
// the save system, a top-down main camera, an overlay canvas with the clue panel, and functions to
// make clues and run the clue manager over them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/clues/clue_element.h"
#include "game/clues/clue_manager.h"
#include "game/core/save_system.h"
#include "game/goals/clue_list_item.h"
#include "game/goals/clue_panel_builder.h"
#include "game/hint/hint_booster.h"
#include "platform/core/input.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/services/haptics.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace kh::testing {

class GoalsWorld : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 60.0f;

  void SetUp() override {
    Time::Reset();
    Random::Seed(7);
    Screen::width = 1080;
    Screen::height = 1920;
    PlayerPrefs::SetStore(&store);
    Haptics::SetCurrent(&haptics);
    save = scene.CreateObject("SaveSystem")->AddComponent<SaveSystem>();

    GameObject* camObj = scene.CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    camera = camObj->AddComponent<Camera>();
    camera->orthographicSize = 5.0f;
    camObj->transform().SetPosition({0.0f, 10.0f, 0.0f});
    camObj->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});

    GameObject* canvasObj = scene.CreateObject("HUDCanvas");
    canvasRoot = canvasObj->AddComponent<RectTransform>();
    canvasRoot->SetSizeDelta({1080.0f, 1920.0f});
    canvasObj->AddComponent<Canvas>();
    levelRoot = scene.CreateObject("Level");
  }

  void TearDown() override {
    PlayerPrefs::SetStore(nullptr);
    Haptics::SetCurrent(nullptr);
    HintBooster::Instance = nullptr;
    ClueManager::Instance = nullptr;
    SaveSystem::instance = nullptr;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Time::Advance(kStep);
      ui.BeforeUpdate(scene);  // canvases and layouts, as the engine runs them each frame
      scene.Step();
    }
  }
  void Seconds(float s) { Frames(int(s / kStep + 0.5f)); }

  ClueElement* MakeClue(const std::string& name, glm::vec3 position,
                        const std::string& description = "A thing") {
    GameObject* obj = scene.CreateObject(name, &levelRoot->transform());
    obj->transform().SetPosition(position);
    auto* clue = obj->AddComponent<ClueElement>();
    clue->clueDescription = description;
    return clue;
  }

  // The clue panel on the canvas, wired to a clue manager running one set of these clues.
  ClueManager* StartClueManager(const std::vector<ClueElement*>& clues, int setSize) {
    panel = BuildCluePanel(scene, *canvasRoot);
    ClueManager* manager = scene.CreateObject("ClueManager")->AddComponent<ClueManager>();
    ConnectClueManager(scene, panel);
    ClueList all;
    for (ClueElement* c : clues) all.emplace_back(c);
    std::vector<ClueList> sets;
    for (size_t i = 0; i < all.size(); i += size_t(setSize))
      sets.emplace_back(all.begin() + long(i),
                        all.begin() + long(std::min(all.size(), i + size_t(setSize))));
    manager->InitializeClues(all, sets, all, nullptr, ClueIndexSet{});
    return manager;
  }

  Scene scene;
  UiSystem ui;
  MemoryStore store;
  RecordingHaptics haptics;
  SaveSystem* save = nullptr;
  Camera* camera = nullptr;
  RectTransform* canvasRoot = nullptr;
  GameObject* levelRoot = nullptr;
  CluePanel panel;
};

}  // namespace kh::testing
