// The rectangle of a UI element inside its parent's rectangle: anchors, pivot, size and anchored
// position, as a portrait-phone canvas lays them out. It drives the object's Transform: setting
// any of its values recomputes transform().localPosition, so world placement, hierarchy, scale
// and rotation are the ordinary Transform's.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"

namespace kh {

class Camera;
class Canvas;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  glm::vec2 size() const { return {width, height}; }
  bool Contains(glm::vec2 p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
};

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };
  RectTransform();
  ~RectTransform() override;
  // Whether this address holds a live rectangle (lets plain pointer fields be checked safely).
  static bool IsAlive(const RectTransform* rect);

  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  // The pivot's offset from the anchors' reference point. It follows direct moves of the
  // Transform (SetPosition, localPosition) too, so either way of placing an element holds.
  glm::vec2 anchoredPosition() const;
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 v);
  void SetSizeDelta(glm::vec2 v);
  void SetAnchoredPosition(glm::vec2 v);
  // Size along an axis whatever the anchors (stretched anchors adjust sizeDelta).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Sets every placement value at once (one refresh of the children, none when nothing changed);
  // layout groups use it.
  // parentRect, when the caller knows it, saves looking it up.
  void Set(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta,
           glm::vec2 anchoredPosition, const Rect* parentRect = nullptr);
  glm::vec2 size() const { return {rect().width, rect().height}; }

  // Local rectangle relative to the pivot (so the pivot is at 0,0).
  Rect rect() const;
  // World-space corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(glm::vec3 out[4]) const;
  RectTransform* parentRect() const;
  Canvas* canvas() const;  // the nearest canvas above (or on) this element

  // Recomputes transform().localPosition from the parent's rectangle; children follow.
  void Refresh();

  // Local rectangle these values give under a parent rectangle (rect() uses the real parent).
  Rect RectUnder(const Rect& parent) const;
  // The anchors' reference point for the pivot in the parent's local space.
  glm::vec2 AnchorReference(const Rect& parent) const;

 protected:
  void Awake() override;

 private:
  friend class Canvas;
  Rect ParentRect() const;
  bool DrivenByCanvas() const;
  // Writes localPosition from anchoredPosition_ under parentRect, then places the children
  // under this element's new rectangle when it differs from `before` (or always when forced).
  void Place(const Rect& parentRect, bool forceChildren, const Rect& before);
  void Capture();  // takes in a direct move of the Transform since the last placement

  glm::vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f}, anchoredPosition_{0.0f};
  // What the last placement wrote, to tell direct moves of the Transform apart.
  bool placed_ = false;
  glm::vec2 written_{0.0f};
  const void* placedParent_ = nullptr;
  Rect placedParentRect_;
};

struct RectTransformUtility {
  // Screen pixels (bottom-left origin) to a point in rect's local space, through cam (null for a
  // screen-space overlay canvas). False when the ray misses the rectangle's plane.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, glm::vec2 screen,
                                                 const Camera* cam, glm::vec2& local);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, glm::vec2 screen,
                                                 const Camera* cam, glm::vec3& world);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, glm::vec2 screen,
                                           const Camera* cam);
  // World point to screen pixels through cam; with no camera the world point is already pixels.
  static glm::vec2 WorldToScreenPoint(const Camera* cam, glm::vec3 world);
};

}  // namespace kh
