// Canvases: the roots of UI. A screen-space overlay canvas has world units equal to screen
// pixels; a camera canvas stands planeDistance in front of its camera and fills its view. The
// scaler makes one canvas unit the same share of the screen on every device, against a portrait
// reference resolution.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/component.h"

namespace kh {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Camera* worldCamera = nullptr;
  float planeDistance = 100.0f;
  int sortingOrder = 0;  // higher draws on top and is hit first
  float scaleFactor() const { return scaleFactor_; }
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // Sizes and places the canvas rectangle for the current screen (called each frame).
  void UpdateCanvas();

 protected:
  void Awake() override;

 private:
  friend class CanvasScaler;
  float scaleFactor_ = 1.0f;
};

class CanvasScaler : public Component {
 public:
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.5f;  // 0 width, 1 height; blended logarithmically
  float ScaleFor(int screenWidth, int screenHeight) const;
};

// Fades and gates a whole subtree of UI.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace kh
