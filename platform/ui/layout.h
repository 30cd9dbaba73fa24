// Layout: elements that state their preferred size, and groups that stack their children.
// Groups lay out during the canvas update each frame (and on LayoutRebuilder::ForceRebuild).
#pragma once

#include <glm/vec4.hpp>

#include "platform/core/component.h"

namespace kh {

class RectTransform;

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;  // -1: not set
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

enum class ChildAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class LayoutGroup : public Component {
 public:
  glm::vec4 padding{0.0f};  // left, right, top, bottom
  float spacing = 0.0f;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;
  bool childControlWidth = false, childControlHeight = false;
  bool childForceExpandWidth = true, childForceExpandHeight = true;
  bool reverseArrangement = false;
  virtual void SetLayout() = 0;
  // Total preferred size along the stacking axis, padding included.
  virtual float preferredSize() const = 0;
  // 0: children stack left to right, 1: top to bottom.
  virtual int axis() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  void SetLayout() override;
  float preferredSize() const override;
  int axis() const override { return 1; }
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  void SetLayout() override;
  float preferredSize() const override;
  int axis() const override { return 0; }
};

// Sizes its own rectangle to the preferred size of its content (a layout group or a label).
class ContentSizeFitter : public Component {
 public:
  enum class Fit { Unconstrained, PreferredSize };
  Fit horizontalFit = Fit::Unconstrained;
  Fit verticalFit = Fit::Unconstrained;
  void Apply();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

struct LayoutRebuilder {
  // Lays out rect and everything below it now (layout groups, fitters, labels' heights).
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  // Preferred height of an element: its layout element, label or layout group, in that order.
  static float GetPreferredHeight(RectTransform* rect);
  static float GetPreferredWidth(RectTransform* rect);
  // Lays out every enabled group and fitter of the scene, parents before children (the UI
  // system does this once per frame).
  static void RebuildAll();
};

}  // namespace kh
