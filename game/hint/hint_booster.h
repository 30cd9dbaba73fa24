// The hint mode: opened from the HUD's hint button, it turns the clue rows into buttons; the row
// the player taps pays and hands its clue here, and the camera flies to it under a spotlight,
// the clue is collected and the camera comes back to the player a second later.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace kh {

class Animator;
class Button;
class Camera;
class CameraController;
class ClueElement;
class ClueListItem;
class GameObject;
class Image;
class Level;
class PanelMinimizeController;
class RectTransform;
class Transform;

// What a picked row paid for its hint, so that a focus that cannot run gives it back.
enum class HintPayment { Free, FreeHint, Coins };

class HintBooster : public Component {
 public:
  static inline HintBooster* Instance = nullptr;

  Handle<GameObject> hintOverlay;
  Handle<Button> hintButton;
  Handle<GameObject> itemSlotOverlay;
  Handle<Button> minimizeButton;
  std::vector<Handle<ClueListItem>> _clueItemsList;
  Handle<PanelMinimizeController> _minimizeController;
  Handle<Animator> hintOverlayAnimator;
  Handle<CameraController> cameraController;
  Handle<Camera> sceneCamera;
  glm::vec3 previousCameraTargetPos{0.0f};
  float previousCameraOrthoSize = 5.0f;
  Coroutine cameraMoveCoroutine;
  Handle<RectTransform> hudCanvas;
  Handle<Image> spotlightOverlay;
  float spotlightRadius = 180.0f;
  float spotlightSoftness = 30.0f;
  Handle<Level> levelData;
  Handle<GameObject> focusMask;
  bool isHintActive = false;

  void ActivateHintBooster();
  Routine FocusItem(Handle<ClueElement> clueElement, HintPayment paid = HintPayment::Free);
  void On_ClickHintCloseButton();
  bool IsHintActive() const { return isHintActive; }
  // A focus is under way: further rows are not taken until it ends.
  bool IsFocusing() const { return focusing_; }
  // Closes the hint mode; its button's sound plays unless the closing is the game's own (a level
  // that ended with the hint mode open).
  Routine CloseHintPanel(bool withSound = true);

  // Whether the player can pay for a hint now (free while the hint tutorial is not done).
  static bool CanAffordHint();
  // The level is won or failed: no hint mode opens, and an open one closes.
  static bool LevelEnded();
  // Orthographic size the focus zooms to from the current one.
  static float FocusOrthoSize(float current);
  // Where the camera goes so that the clue point sits at the centre of its view. `lean` is the
  // camera's heightLean(): a pitched view shows a raised point further up the screen.
  static glm::vec3 FocusPosition(glm::vec3 cameraPos, glm::vec3 forward, glm::vec3 cluePoint,
                                 float lean = 0.0f);
  // The screen point (pixels, bottom-left origin) a focused clue is brought to: the middle of
  // the open part the HUD and the clue panel leave, the screen's middle when there is none.
  static glm::vec2 FocusScreenPoint();
  // How far the camera moves, on top of centring the clue, to show it at FocusScreenPoint.
  static glm::vec3 OpenPartShift(glm::vec3 right, glm::vec3 up, float orthoSize);

  // Turns every row of the taken list into a button with the hint look; the highlight goes to
  // every other row not yet used, in list order (hidden rows count too).
  void SetAlternateBackgroundPattern();

  // Spotlight overlay.
  void SetSpotlightCenterLocal(glm::vec2 local);
  void HideSpotlightHole() { SetSpotlightCenterLocal({100000.0f, 100000.0f}); }
  void UpdateSpotlightCenter(glm::vec3 worldPos);
  void UpdateSpotlightRadius(float radius, float softness);
  void SetSpotlightRadiusImmediate(float radius);
  void ResetSpotlightAlpha();
  Routine AnimateSpotlightRadius(float from, float to, float duration);
  Routine AnimateSpotlightAlpha(float from, float to, float duration,
                                std::function<void()> onComplete);
  void ValidateSpotlightSetup();

 protected:
  void Awake() override;
  void Start() override;
  // Rows laid out while the hint mode is open (a new set arriving) join it as they come.
  void Update() override;
  void OnDestroy() override;

 private:
  Routine MoveCameraCoroutine(Handle<Camera> cam, glm::vec3 targetPos, float targetOrthoSize,
                              float duration, std::function<void()> onStep);
  void GiveCameraBack();
  // The focus cannot run: the payment goes back, the row may be picked again, the hint mode
  // closes and the camera returns to the player.
  Routine CancelFocus(Handle<ClueElement> clueElement, HintPayment paid);
  void Refund(HintPayment paid);
  bool focusing_ = false;
};

}  // namespace kh
