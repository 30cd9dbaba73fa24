// Which UI element is under a pointer or finger, and the clicks, presses and drags that follow.
// One per scene; it runs as an engine system before the per-frame callbacks, so a click's
// listeners run before Update of the same frame.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace kh {

class GameObject;
class Graphic;
class PointerHandler;

class EventSystem : public Component {
 public:
  // The most recently enabled event system that is still enabled.
  static EventSystem* current();

  // Whether the mouse pointer (pointerId -1) or the finger with this id is over a UI element
  // that takes hits, as of this frame; a press the UI took in this frame counts as over it even
  // when what it pressed has gone (a quick click on a panel's button that closes the panel).
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // Every graphic that takes hits at the screen point, topmost first.
  std::vector<Graphic*> RaycastAll(glm::vec2 screen) const;
  // Feeds this frame's pointer state to the UI (presses, releases, clicks, drags).
  void Process();
  // Pixels a press may move and still count as a click.
  float dragThreshold = 10.0f;
  // The topmost graphic's object under the screen point, or null.
  GameObject* RaycastTop(glm::vec2 screen) const;
  // Ends a press in progress without a click (the application went to the background).
  void CancelPointer() { Cancel(); }
  // Whether the primary pointer is held down on the UI right now.
  bool pointerPressed() const { return pointer_.down; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Pointer {
    bool down = false;
    bool touch = false;
    int fingerId = -1;
    glm::vec2 pressPosition{0.0f}, lastPosition{0.0f};
    Handle<Component> press, drag;
    bool dragging = false;
    bool clickEligible = false;
  };
  void Press(glm::vec2 screen, bool touch, int fingerId);
  void Move(glm::vec2 screen);
  void Release(glm::vec2 screen);
  void Cancel();

  Pointer pointer_;
  // The frame and pointer of the last press that landed on the UI.
  long uiPressFrame_ = -1;
  int uiPressPointer_ = -1;
  std::vector<int> fingersLastFrame_;
  static inline std::vector<EventSystem*> enabled_;  // the last enabled one is current
};

}  // namespace kh
