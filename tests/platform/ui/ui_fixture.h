// A small UI scene for the toolkit's tests: a portrait screen, builders for canvases and
// rectangles, and frames driven by input events as the engine would feed them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh::testing {

inline void ExpectVec2(glm::vec2 actual, glm::vec2 expected, float tol = 1e-3f,
                       const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, tol) << what;
  EXPECT_NEAR(actual.y, expected.y, tol) << what;
}

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedWidth_ = Screen::width;
    savedHeight_ = Screen::height;
    Screen::width = 1080;
    Screen::height = 1920;
    Input::Reset();
    Time::Reset();
  }
  void TearDown() override {
    Screen::width = savedWidth_;
    Screen::height = savedHeight_;
    Input::Reset();
  }

  Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* o = scene.CreateObject(name);
    o->AddComponent<RectTransform>();
    o->AddComponent<CanvasScaler>();
    Canvas* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    c->UpdateCanvas();
    return c;
  }

  RectTransform* MakeRect(const std::string& name, Component* parent, glm::vec2 anchorMin,
                          glm::vec2 anchorMax, glm::vec2 sizeDelta, glm::vec2 position = {0, 0},
                          glm::vec2 pivot = {0.5f, 0.5f}) {
    GameObject* o = scene.CreateObject(name, parent ? &parent->transform() : nullptr);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetPivot(pivot);
    rt->Set(anchorMin, anchorMax, sizeDelta, position);
    return rt;
  }

  // A full-canvas-unit box centred at a point of the canvas (bottom-left origin).
  template <class G = Image>
  G* MakeBox(const std::string& name, Component* parent, glm::vec2 centre, glm::vec2 size) {
    RectTransform* rt = MakeRect(name, parent, {0, 0}, {0, 0}, size, centre);
    return rt->gameObject()->AddComponent<G>();
  }

  EventSystem* MakeEventSystem() {
    return scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
  }

  // One frame: the input events, the UI pass, then the scene's own steps.
  void Frame(std::vector<InputEvent> events = {}) {
    Input::BeginFrame(events);
    Time::Advance(1.0f / 60.0f);
    Canvas::ForceUpdateCanvases();
    if (EventSystem* es = EventSystem::current()) es->Process();
    scene.Step();
  }
  static InputEvent Mouse(InputEvent::Type type, glm::vec2 p) {
    InputEvent e;
    e.type = type;
    e.position = p;
    e.button = 0;
    return e;
  }
  static InputEvent Finger(InputEvent::Type type, int id, glm::vec2 p) {
    InputEvent e;
    e.type = type;
    e.fingerId = id;
    e.position = p;
    return e;
  }
  void Tap(glm::vec2 p) {
    Frame({Mouse(InputEvent::Type::MouseDown, p)});
    Frame({Mouse(InputEvent::Type::MouseUp, p)});
  }
  // Press at from, move in steps to to (one frame each), release there.
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 6) {
    Frame({Mouse(InputEvent::Type::MouseDown, from)});
    for (int i = 1; i <= steps; ++i)
      Frame({Mouse(InputEvent::Type::MouseMove, from + (to - from) * (float(i) / float(steps)))});
    Frame({Mouse(InputEvent::Type::MouseUp, to)});
  }

  Scene scene;

 private:
  int savedWidth_ = 0, savedHeight_ = 0;
};

}  // namespace kh::testing
