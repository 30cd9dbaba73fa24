// Canvases: the roots of UI. A screen-space overlay canvas has world units equal to screen
// pixels; a camera canvas stands planeDistance in front of its camera and fills its view. The
// scaler makes one canvas unit the same share of the screen on every device, against a portrait
// reference resolution.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/ui_ref_watch.h"

namespace kh {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Camera* worldCamera = nullptr;  // reads as null once that camera is destroyed
  float planeDistance = 100.0f;
  int sortingOrder = 0;  // higher draws on top and is hit first
  // A nested canvas normally sorts with its root; with this set it sorts by its own order.
  bool overrideSorting = false;
  float scaleFactor() const { return scaleFactor_; }
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // Sizes and places the canvas rectangle for the current screen (called each frame).
  void UpdateCanvas();
  // The camera that sees this canvas for hit tests: none for an overlay (world units are
  // pixels), the world camera otherwise (a camera canvas without one behaves as an overlay).
  Camera* eventCamera();
  // The canvas whose sortingOrder places this one: itself when root or overriding.
  Canvas* sortingCanvas();
  // Brings every canvas's size and layout up to date now.
  static void ForceUpdateCanvases();
  // Enabled canvases in the order they were enabled.
  static const std::vector<Canvas*>& all() { return all_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class CanvasScaler;
  void Unregister();
  float scaleFactor_ = 1.0f;
  RefWatch cameraWatch_;
  static inline std::vector<Canvas*> all_;
};

class CanvasScaler : public Component {
 public:
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.5f;  // 0 width, 1 height; blended logarithmically
  float ScaleFor(int screenWidth, int screenHeight) const;

 protected:
  void Awake() override;  // rescales a canvas on the same object at once
};

class GameObject;

// Fades and gates a whole subtree of UI.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  struct State {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // The combined effect of the enabled groups on this object and above it (up to and including
  // a group that ignores its parents).
  static State StateAt(const GameObject* object);
};

}  // namespace kh
