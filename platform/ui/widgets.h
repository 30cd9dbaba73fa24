// Interactive UI: buttons, scroll views and masks.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace kh {

class RectTransform;
class Graphic;

// Receives pointer events from the event system (components on the element hit, or its parents).
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(glm::vec2 /*screen*/) {}
  virtual void OnPointerUp(glm::vec2 /*screen*/) {}
  virtual void OnPointerClick(glm::vec2 /*screen*/) {}
  // A press moved past the drag threshold; pressScreen is where it went down.
  virtual void OnBeginDrag(glm::vec2 /*pressScreen*/) {}
  virtual void OnDrag(glm::vec2 /*screen*/, glm::vec2 /*delta*/) {}
  virtual void OnEndDrag(glm::vec2 /*screen*/) {}
};

class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Event<> onClick;
  // A click on the button while it cannot act: the game may say why.
  Event<> onRefusedClick;
  // Press feedback: the button's graphic shrinks to this scale while held.
  float pressedScale = 0.94f;
  Graphic* targetGraphic = nullptr;  // null: the graphic on the button's own object
  bool IsInteractable() const;       // its own flag and every canvas group above
  // Raises onClick as a click would (automation uses the event system instead).
  void Click();
  bool pressed() const { return pressed_; }

  void OnPointerDown(glm::vec2 screen) override;
  void OnPointerUp(glm::vec2 screen) override;
  void OnPointerClick(glm::vec2 screen) override;

 protected:
  void OnDisable() override;

 private:
  void Release();
  bool pressed_ = false;
  Transform* pressedTarget_ = nullptr;
  LifeToken pressedAlive_;
  glm::vec3 scaleBeforePress_{1.0f};
};

class ScrollRect : public Component, public PointerHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  // Both read as null once their objects are destroyed.
  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // null: this element's rectangle
  bool horizontal = true, vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  glm::vec2 velocity{0.0f};

  // 0..1 per axis: 0 shows the left / bottom end of the content, 1 the right / top end.
  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);
  void StopMovement() { velocity = {0.0f, 0.0f}; }
  // Mouse-wheel scrolling: canvas units per wheel step.
  float scrollSensitivity = 40.0f;
  void Scroll(glm::vec2 wheelDelta);

  void OnPointerDown(glm::vec2 screen) override;
  void OnBeginDrag(glm::vec2 pressScreen) override;
  void OnDrag(glm::vec2 screen, glm::vec2 delta) override;
  void OnEndDrag(glm::vec2 screen) override;
  bool dragging() const { return dragging_; }

  struct Bounds {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 size() const { return max - min; }
  };
  // The viewport's and the content's extents, both in the space of the content's parent.
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  RectTransform* viewRect() const;
  // How far the content must move to sit within the view after moving by delta.
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  bool PointerInContentSpace(glm::vec2 screen, glm::vec2& out) const;
  void SetContentPosition(glm::vec2 anchored);

  void ValidateRefs() const;  // clears content / viewport if their objects were destroyed
  bool dragging_ = false;
  glm::vec2 pointerStart_{0.0f}, contentStart_{0.0f}, previousPosition_{0.0f};
};

// Clips the drawing of its children to its rectangle (and their hits to it).
class Mask : public Component {
 public:
  bool showMaskGraphic = true;
};

}  // namespace kh
