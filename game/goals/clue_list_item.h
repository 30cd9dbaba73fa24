// One row of the clue list: the description of a clue of the set in play, fitted in height to
// its text, ticked and sent to the bottom when found, and a hint button while the hint mode is
// open.
#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace kh {

class Animator;
class Button;
class ClueElement;
class GameObject;
class Image;
class Label;
class LayoutElement;
class RectTransform;
class Sprite;

class ClueListItem : public Component {
 public:
  // A row is never lower than this, in canvas units.
  static constexpr float kMinHeight = 77.31f;
  // Height of a row whose description needs textHeight canvas units.
  static float HeightForTextHeight(float textHeight);

  // Set on the row template.
  Handle<Label> clueDescText;
  Handle<Image> checkboxImage;
  glm::vec4 defaultColor{0.27f, 0.22f, 0.33f, 1.0f};
  bool isUsedForHint = false;
  bool isCollectedClue = false;
  std::shared_ptr<Sprite> checkboxTrueSprite;
  Handle<GameObject> arrowObject;
  Handle<GameObject> backgroundObject;
  // Set by the clue manager right after the row is made.
  Handle<ClueElement> connectedClueItem;

  std::string ClueDescription() const;
  // Ignored once the row was put into the found state at once.
  void SetClueDescription(const std::string& text);

  // "SlideUp" for a row appearing, "SlideDown" for one leaving.
  void AppearanceToggleAnim(bool state);
  // Ticks the row, then slides it to the bottom of the list and dims it. The clue manager runs
  // it on its own object, so the wait survives a hidden row.
  Routine MarkFound();
  void ToggleButtonState(bool state);
  void SetHintBoosterVisualState(bool isHintActive, bool isAlternateItem);
  // The row's button: a hint request for this row's clue.
  void OnClick();

  void SetFoundImmediately();
  bool IsCollectedClue() const;
  void RefreshHeight() { AdjustHeightToText(); }
  void AdjustHeightToText();

  // What the player sees, for reports and tests.
  float preferredHeight() const;
  bool ticked() const { return ticked_; }
  bool hintLook() const { return hintLook_; }
  bool buttonEnabled() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  Routine AnimateArrowActivation();
  Routine AnimateCheckboxFadeOut();
  Routine AnimateBackgroundActivation();
  Routine AdjustHeightAfterFrame();
  Routine SmoothMoveToBottomPosition();
  Routine FadeOut();
  float moveVisibility_ = 1.0f;  // the move to the bottom's share of the row's alpha
  void ShowTick();
  // The end state of MarkFound without its motion (for a row that is hidden or appears late).
  void ShowFoundAtOnce();
  void StopHintLookRoutines();

  Handle<Button> _button;
  Handle<LayoutElement> _layoutElement;
  Handle<RectTransform> _rectTransform;
  Handle<Animator> _animator;

  bool ticked_ = false;
  bool hintLook_ = false;
  Coroutine arrowRoutine_, checkboxRoutine_, backgroundRoutine_;
};

}  // namespace kh
