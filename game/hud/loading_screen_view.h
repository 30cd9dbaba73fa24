// The transitions around a level. The opening, when a level has been placed: the loading doors
// cover the screen and the animator swings them apart. The closing, when the player leaves a won
// level: the doors close over the room, the win panel and the goals view fade out and the next
// level is loaded. Enabling the view also blinks the UI camera and the level off for a moment,
// so neither draws a stale frame. The game controller starts both transitions.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace kh {

class Animator;
class Camera;
class Canvas;
class CanvasGroup;
class Image;
class Transform;

class LoadingScreenView : public Component {
 public:
  static constexpr float kCoverSeconds = 0.45f;  // the doors part and the cover goes
  static constexpr float kOpenSettle = 0.823f;   // until the animator rests again
  static constexpr float kGoalsReturn = 0.15f;   // until the goals view comes back
  static constexpr float kOpeningSeconds = kCoverSeconds + kOpenSettle + kGoalsReturn;
  static constexpr float kFadeOutSeconds = 0.25f;  // win panel and goals view fading on closing
  static constexpr float kBeforeLoad = 0.5f;
  static constexpr float kClosingZoom = 5.35f;

  Handle<Image> bg;                     // the full-screen cover the doors sit on
  Handle<CanvasGroup> canvasGroup;      // the loading screen's own group
  Handle<Canvas> featureUnlockCanvas;   // optional
  Handle<Animator> loadingEffectAnim;   // triggers "Open", "Close" and "Default"
  Handle<Transform> loadingScreenHole;  // the keyhole on the doors; scale 0 when closing
  Handle<CanvasGroup> levelWinGroup;    // optional: the win panel, faded on closing
  Handle<CanvasGroup> goalsViewGroup;   // the goals view; its object carries a mask
  Handle<Camera> uiCamera;              // optional: a camera that draws the UI

  void LoadScreen();
  Routine SmoothScaleImage(Handle<Transform> rect, float from, float to, float duration);
  // Started on the game controller's object, so it runs on while the view's panels are hidden.
  Routine EffectOnNextLevelLoad();
  Routine ToggleUiCamera();

  // For the report: "opening", "closing" or "none".
  const std::string& transition() const { return transition_; }

 protected:
  void OnEnable() override;

 private:
  void SetGoalsView(float alpha, bool masked);
  std::string transition_ = "none";
};

}  // namespace kh
