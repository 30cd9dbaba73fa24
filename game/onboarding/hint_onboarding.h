// The hint tutorial. A layer covers the screen with a copy of the HUD's hint button exactly over
// the real one; pressing the copy fades the layer and opens the hint mode, and a hand shows which
// row to tap. The first clue collected marks the tutorial done and grants three free hints (the
// real hint button stays locked until then). The game controller offers it on level 2 after the
// level's unlock sequence, and at any later level start while it is not done.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace kh {

class CanvasGroup;
class ClueElement;
class GameObject;
class HintBooster;
class RectTransform;

class HintOnboarding : public Component {
 public:
  enum class Step { Off, Button, Fade, Guide, Done };

  Handle<CanvasGroup> canvasGroup;  // the layer: artwork, text and the button copy
  Handle<GameObject> clueGuideTap;  // the hand shown once the hint mode is open
  Handle<HintBooster> _hintBooster;
  Handle<RectTransform> realHintBtn;
  Handle<RectTransform> overlayHintBtn;  // the copy; its click calls OnHintBoosterClicked
  Handle<RectTransform> cluePanel;       // the clue panel the real button sits on

  static constexpr float kFadeDuration = 1.0f;  // seconds, unscaled

  void OnHintBoosterClicked();
  void HandleClueCollected(ClueElement* clue);
  Routine FadeSmooth();

  Step step() const { return step_; }
  // "button", "fade", "guide"; null when not under way.
  const char* StepName() const;
  // The layer or the guide is up, or the tutorial waits for its first collected clue.
  bool Running() const { return StepName() != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The layer up, taking taps, its hand pointing at the copy.
  void ShowLayer();
  // Hides the layer while the level stands won or failed, and shows it again when play goes on.
  void KeepLayerToPlay();
  void PlaceCopyOverRealButton();
  // The guide's hold on the room's taps ends.
  void LeaveGuide();
  void PlaceGuideOnFirstRow();
  ListenerId clueListener_ = 0;
  Step step_ = Step::Off;
  Coroutine fade_;
};

}  // namespace kh
