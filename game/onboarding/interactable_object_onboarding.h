// The third level's tutorial on opening drawers, doors and chests. The game controller enables it
// when level 3 is played fresh. A few seconds into play it takes the camera, flies it onto the
// level's openable object, points a hand at it and darkens the screen around it, and waits for
// the player to tap the object; then the dim and the hand fade and the camera is handed back.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace kh {

class Camera;
class CameraController;
class Image;
class InteractiveObject;
class Material;
class RectTransform;

class InteractableObjectOnboarding : public Component {
 public:
  enum class Step { Off, Wait, Flight, Spotlight, Tap, Closing, Done };

  Handle<RectTransform> hudCanvas;      // places the spotlight's hole
  Handle<Image> spotlightOverlay;       // full-screen dim with a hole, centre read as 0..1
  Handle<RectTransform> pointingHand;   // placed in the scene; may carry a canvas group
  float spotlightRadius = 180.0f;       // canvas units
  float spotlightSoftness = 30.0f;
  float focusDuration = 2.0f;
  float transitionDuration = 0.5f;  // seconds: the dim's fade in and out
  float cameraMoveDuration = 1.0f;  // seconds
  float cameraZoomSize = 6.0f;
  std::vector<Handle<InteractiveObject>> interactiveObjects;
  int currentObjectIndex = 0;
  bool isActive = false;
  Handle<Camera> sceneCamera;
  std::shared_ptr<Material> spotlightMaterial;
  Handle<CameraController> cameraController;

  // Seconds of play before the tutorial takes the camera.
  static constexpr float kStartDelay = 3.5f;
  // The overlay's colour alpha when fully shown; the material's own colour sets the darkness.
  static constexpr float kSpotlightAlpha = 1.0f;
  static constexpr float kHandFade = 0.3f;
  // Seconds waited after the hint mode or the hint tutorial let go of the screen.
  static constexpr float kAfterHintDelay = 1.25f;

  Routine StartOnboardingSequence();
  Routine FocusOnObject(Handle<InteractiveObject> targetObject);
  Routine MoveCameraToObject(Handle<InteractiveObject> targetObject);
  Routine ShowSpotlight();
  Routine WaitForInteraction(Handle<InteractiveObject> targetObject);
  Routine HideSpotlight();
  Routine HidePointingHand();
  void UpdateSpotlightPosition(glm::vec2 canvasPosition);

  Step step() const { return step_; }
  // "wait", "flight", "spotlight", "tap", "closing"; null when not under way.
  const char* StepName() const;
  // The object the tutorial teaches: the level's named one, else the first openable of the room.
  InteractiveObject* ChooseTarget() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The camera back to the player and the room's taps free, whatever state the sequence was in.
  void GiveRoomBack();
  Step step_ = Step::Off;
};

}  // namespace kh
