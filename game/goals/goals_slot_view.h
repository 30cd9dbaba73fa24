// The goals bar: scrolls smoothly so that a goal slot comes to the middle of the view, and gives
// a slot and a flight to any found clue that missed one (a clue found while the set's rows and
// slots were still being laid out).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace kh {

class ClueCanvasGoalImage;
class ClueElement;
class RectTransform;
class ScrollRect;

class GoalsSlotView : public Component {
 public:
  Handle<ScrollRect> scrollRect;
  Handle<RectTransform> content;

  void ScrollToItemSmooth(RectTransform* target, float duration);
  Routine SmoothScroll(Handle<RectTransform> target, float duration);

  // Horizontal normalised position that brings a slot's middle to the middle of the viewport:
  // v viewport width, c content width, x the slot's left edge inside the content, w its width.
  static float ScrollPositionFor(float v, float c, float x, float w);
  // The same position moved to the nearest one at which whole slots show: `step` is a slot's
  // width plus the gap to the next (no snapping when 0 or less).
  static float SnapToSlots(float position, float v, float c, float step);
  // A slot's width plus the gap after it; 0 while the bar has no slot.
  float SlotStep() const;

  // Slots of the bar in creation order.
  std::vector<ClueCanvasGoalImage*> Slots() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float TargetPosition(RectTransform& target);
  void OnAnyClueCollected(ClueElement* clue);
  void BakeIcons();
  bool HasSlotFor(const ClueElement* clue) const;
  ClueCanvasGoalImage* FirstFreeSlot() const;

  std::vector<Handle<ClueElement>> unslotted_;
  ListenerId collectedListener_ = 0;
  bool iconsBaked_ = false;
  int scrolls_ = 0;  // scrolls running; the bar settles on whole slots only between them
  void SettleOnWholeSlots();
};

}  // namespace kh
