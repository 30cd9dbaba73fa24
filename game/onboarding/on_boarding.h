// The first level's tutorial. It starts disabled; the game controller enables it when level 1 is
// played fresh. A dark overlay and a frame around the clue list come up with an instruction panel
// and a Continue button; Continue fades them, slides the panel to the top, flies the camera onto
// the clue of the list's first row and points a hand at it. The first find hands the pan and zoom
// controls to the player and brightens the list; the second fades the panel out.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace kh {

class Camera;
class CanvasGroup;
class ClueElement;
class GameObject;
class Image;
class RectTransform;

class OnBoarding : public Component {
 public:
  // Where the tutorial is; Off before it is enabled and Done after the second find.
  enum class Step { Off, Continue, Transition, Focus, Point, Explore, Done };

  Handle<Image> overlay;
  Handle<Image> clueMask;
  Handle<RectTransform> instrPanel;  // carries an image and a canvas group
  Handle<RectTransform>
      targetInstrPos;  // its anchored position is the panel's place after Continue
  Handle<CanvasGroup> continueButton;
  float transitionDuration = 0.4f;  // seconds: overlay, mask and button fade; the list's fade-in
  float positionDuration = 0.8f;    // seconds: the panel's travel
  float positionOvershoot = 1.2f;
  float focusMoveDuration = 0.6f;             // seconds: the camera's pan onto the first clue
  Handle<GameObject> highlightedGoalElement;  // hidden when Continue is pressed
  Handle<GameObject> highlightedClue;         // hidden when a clue is collected
  Handle<CanvasGroup> itemsListCanvaGroup;    // over the clue list, switched on with the tutorial
  Handle<RectTransform> itemPointingHand;     // shown once the camera has settled
  Handle<GameObject> tutorialLayer;  // holds all of the above on the canvas; shown on enable
  // The clue panel's parts the overlay, the mask and the goals highlight keep to, wherever the
  // screen's layout puts them (the panel folds, the window changes shape).
  Handle<RectTransform> cluePanel;
  Handle<RectTransform> clueList;
  Handle<RectTransform> goalsDisplay;
  Coroutine itemsListFadeRoutine;
  bool isAnimating = false;
  int _itemCollectionCounter = 0;

  static constexpr float kFocusOrthoSize = 6.0f;

  void OnContinueButtonClicked();
  void HandleClueCollected(ClueElement* clue);
  Routine PlayOnboardingTransition();
  Routine FocusFirstClueWithoutOverlay();
  Routine MoveCameraCoroutine(Handle<Camera> cam, glm::vec3 targetPos, float targetOrthoSize,
                              float duration);
  Routine FadeCanvasGroupTo(Handle<CanvasGroup> canvasGroup, float targetAlpha, float duration);

  Step step() const { return step_; }
  // A short word for the report ("continue", "transition", "focus", "point", "explore"); null
  // when the tutorial is not under way.
  const char* StepName() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Lets the room go: taps act everywhere and the player gets the camera.
  void LetGo();
  void FollowFirstRow();
  void FollowCluePanel();
  // The overlay's pieces beside and below the panel take its colour and its catching of taps.
  void MatchVeilPieces();
  // Keeps the hand's fingertip on the clue it points at while the camera moves (the player has
  // the camera once the tutorial steps aside), and out of sight while the clue is.
  void KeepHandOnClue();
  ListenerId clueListener_ = 0;
  Handle<ClueElement> pointedClue_;  // while the hand points at it
  Step step_ = Step::Off;
  int refusedPresses_ = 0;
};

}  // namespace kh
