// Which UI element is under a pointer or finger, and the clicks, presses and drags that follow.
// One per scene; it runs as an engine system before the per-frame callbacks, so a click's
// listeners run before Update of the same frame.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/component.h"

namespace kh {

class GameObject;
class Graphic;

class EventSystem : public Component {
 public:
  static EventSystem* current();

  // Whether the mouse pointer (pointerId -1) or the finger with this id is over a UI element
  // that takes hits, as of this frame.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // Every graphic that takes hits at the screen point, topmost first.
  std::vector<Graphic*> RaycastAll(glm::vec2 screen) const;
  // Feeds this frame's pointer state to the UI (presses, releases, clicks, drags).
  void Process();
  // Pixels a press may move and still count as a click.
  float dragThreshold = 10.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Pointer;
  static inline EventSystem* current_ = nullptr;
};

}  // namespace kh
