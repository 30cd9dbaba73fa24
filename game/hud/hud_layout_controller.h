// Lays the in-level screen out for the window it is shown in, every time the window's size or
// the clue set's rows change: applies HudLayout's boxes to the real HUD and clue panel, and
// tells the rest of the game (the camera, the report) which part of the screen is open.
#pragma once

#include <glm/vec2.hpp>

#include "game/hud/hud_layout.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace kh {

class Button;
class CanvasScaler;
class GameObject;
class PanelMinimizeController;
class RectTransform;

class HudLayoutController : public Component {
 public:
  static inline HudLayoutController* instance = nullptr;

  Handle<RectTransform> canvasRoot;
  Handle<CanvasScaler> scaler;
  Handle<RectTransform> topBar, level, lives, timer, coins, pause;
  Handle<RectTransform> cluePanelArea, panel, goals, counter, strip, hint, fold, banner, notice;
  Handle<RectTransform> list, rule;
  // Tutorial pieces that frame the clue panel follow it: the frame round the rows, the frame
  // round the goals row with its tag, and the hint tutorial's bubble (kept above the bulb, which
  // sits low in the panel).
  Handle<RectTransform> tutorialRowsFrame, tutorialGoalsFrame, tutorialGoalsTag;
  // The first level's instruction card, its places before and after Continue, and the Continue
  // button: in the room's part of the screen, clear of the clue panel and of the screen's middle
  // once the card rests (the tutorial shows the first clue there).
  Handle<RectTransform> tutorialCard, tutorialCardStart, tutorialCardPlace, tutorialContinue;
  Handle<RectTransform> listContent;  // the rows, sized by their layout
  Handle<PanelMinimizeController> minimize;

  // Lays the screen out now for the current window and rows; returns the boxes applied.
  const HudBoxes& LayOutNow();
  const HudBoxes& boxes() const { return boxes_; }
  // Canvas units to screen pixels.
  float scale() const { return scale_; }
  // The open part in screen pixels (bottom-left origin).
  ScreenRect OpenPixels() const;
  // The rows the panel is sized for: those of the set in play, or the level's set size before
  // the first set is laid out.
  int RowsWanted() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  float ListHeightWanted();
  void Apply(const HudBoxes& b);
  void PlaceFirstLevelTutorial(const HudBoxes& b, const ScreenRect& whole);
  HudBoxes boxes_;
  float scale_ = 1.0f;
  int width_ = -1, height_ = -1;
  float listHeight_ = -1.0f;
  int setIndex_ = -1;
  float tallestList_ = 0.0f;
  bool folded_ = false;  // within a set the panel never shrinks as rows slide about
};

}  // namespace kh
