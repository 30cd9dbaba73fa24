#include "game/goals/goals_slot_view.h"

#include <algorithm>
#include <cmath>

#include "game/clues/clue_element.h"
#include "game/clues/clue_manager.h"
#include "game/goals/clue_canvas_goal_image.h"
#include "game/goals/goal_icon.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh {

float GoalsSlotView::ScrollPositionFor(float v, float c, float x, float w) {
  const float s = c - v;
  // Content no wider than its viewport cannot scroll (and would make the clamp range inverted).
  if (s <= 0.0f) return 0.0f;
  const float o = std::clamp(v * 0.5f - x - w * 0.5f, -s, 0.0f);
  return std::clamp(o / -s, 0.0f, 1.0f);
}

float GoalsSlotView::SnapToSlots(float position, float v, float c, float step) {
  const float s = c - v;
  if (s <= 0.0f) return 0.0f;
  if (step <= 0.0f) return position;
  // The content's offset in whole steps: the strip is as wide as a whole number of slots, so
  // an offset of whole steps shows whole slots at both ends.
  const float offset = std::round(std::clamp(position, 0.0f, 1.0f) * s / step) * step;
  return std::clamp(offset / s, 0.0f, 1.0f);
}

float GoalsSlotView::SlotStep() const {
  std::vector<ClueCanvasGoalImage*> slots = Slots();
  if (slots.empty()) return 0.0f;
  auto* rect = slots.front()->gameObject()->GetComponent<RectTransform>();
  RectTransform* row = content ? content.get() : (scrollRect ? scrollRect->content : nullptr);
  auto* layout = row ? row->gameObject()->GetComponent<HorizontalLayoutGroup>() : nullptr;
  return (rect ? rect->rect().width : 0.0f) + (layout ? layout->spacing : 0.0f);
}

void GoalsSlotView::SettleOnWholeSlots() {
  if (!scrollRect || scrolls_ > 0 || scrollRect->dragging()) return;
  if (std::abs(scrollRect->velocity.x) > 40.0f) return;  // still gliding after a flick
  RectTransform* view = scrollRect->viewport ? scrollRect->viewport
                                             : scrollRect->gameObject()->GetComponent<RectTransform>();
  RectTransform* row = content ? content.get() : scrollRect->content;
  if (!view || !row) return;
  const float v = view->rect().width, c = row->rect().width;
  if (c <= v) return;
  const float now = scrollRect->horizontalNormalizedPosition();
  const float goal = SnapToSlots(now, v, c, SlotStep());
  if (std::abs(goal - now) * (c - v) < 0.5f) {
    if (goal != now) scrollRect->SetHorizontalNormalizedPosition(goal);
    return;
  }
  scrollRect->StopMovement();
  scrollRect->SetHorizontalNormalizedPosition(now + (goal - now) * 0.3f);
}

void GoalsSlotView::ScrollToItemSmooth(RectTransform* target, float duration) {
  if (!target || !scrollRect) return;
  // A hidden bar runs no routines: it is put straight where the scroll would end.
  if (!gameObject()->activeInHierarchy()) {
    scrollRect->SetHorizontalNormalizedPosition(TargetPosition(*target));
    return;
  }
  // Started on the goals bar; a running scroll goes on and the later one ends last.
  StartCoroutine(SmoothScroll(Handle<RectTransform>(target), duration));
}

float GoalsSlotView::TargetPosition(RectTransform& target) {
  for (Canvas* c : scene().FindObjectsOfType<Canvas>()) c->UpdateCanvas();
  RectTransform* view = scrollRect->viewport
                            ? scrollRect->viewport
                            : scrollRect->gameObject()->GetComponent<RectTransform>();
  RectTransform* row = content ? content.get() : scrollRect->content;
  if (!view || !row) return scrollRect->horizontalNormalizedPosition();
  LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  const float v = view->rect().width;
  const float c = row->rect().width;
  const float w = target.rect().width;
  // The slot's left edge measured from the content's left edge, whatever the two pivots are.
  const float x = target.transform().localPosition.x + target.rect().x - row->rect().x;
  return SnapToSlots(ScrollPositionFor(v, c, x, w), v, c, SlotStep());
}

Routine GoalsSlotView::SmoothScroll(Handle<RectTransform> target, float duration) {
  if (!scrollRect || !target) co_return;
  const float n = TargetPosition(*target);
  const float from = scrollRect->horizontalNormalizedPosition();
  Handle<GoalsSlotView> self(this);
  ++scrolls_;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += Time::deltaTime;
    if (!scrollRect) break;
    scrollRect->SetHorizontalNormalizedPosition(
        from + (n - from) * std::clamp(elapsed / duration, 0.0f, 1.0f));
    co_await NextFrame{};
    if (!self) co_return;
  }
  --scrolls_;
  if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(n);
}

std::vector<ClueCanvasGoalImage*> GoalsSlotView::Slots() const {
  std::vector<ClueCanvasGoalImage*> out;
  RectTransform* row = content ? content.get() : (scrollRect ? scrollRect->content : nullptr);
  if (!row) return out;
  for (Transform* child : row->transform().children())
    if (auto* slot = child->gameObject()->GetComponent<ClueCanvasGoalImage>()) out.push_back(slot);
  return out;
}

void GoalsSlotView::OnEnable() {
  collectedListener_ =
      ClueElement::OnAnyClueCollected.Add([this](ClueElement* clue) { OnAnyClueCollected(clue); });
}

void GoalsSlotView::OnDisable() {
  scrolls_ = 0;  // a hidden bar's scrolls stop with it
  ClueElement::OnAnyClueCollected.Remove(collectedListener_);
  collectedListener_ = 0;
}

bool GoalsSlotView::HasSlotFor(const ClueElement* clue) const {
  for (ClueCanvasGoalImage* slot : Slots())
    if (slot->achievedClue() == clue) return true;
  return false;
}

ClueCanvasGoalImage* GoalsSlotView::FirstFreeSlot() const {
  for (ClueCanvasGoalImage* slot : Slots())
    if (!slot->isTaken) return slot;
  return nullptr;
}

// The clue manager hands a found clue to a slot only when the clue list already has a row, and
// the slots themselves are made after the first set's rows: a clue tapped while the rows are
// still coming in would never reach the goals bar. Such a clue waits here for a free slot.
void GoalsSlotView::OnAnyClueCollected(ClueElement* clue) {
  if (!clue || HasSlotFor(clue)) return;
  unslotted_.emplace_back(clue);
}

void GoalsSlotView::BakeIcons() {
  ClueManager* manager = ClueManager::Instance;
  if (!manager || manager->allCluesList().empty()) return;
  iconsBaked_ = true;
  for (const Handle<ClueElement>& clue : manager->allCluesList())
    if (clue) BakeGoalIcon(*clue);
}

void GoalsSlotView::Update() {
  // Icons are pictures of the clues' models, taken once the level's clues are known and while
  // every clue still stands in the room.
  if (!iconsBaked_) BakeIcons();
  SettleOnWholeSlots();
  if (unslotted_.empty()) return;
  std::vector<ClueCanvasGoalImage*> slots = Slots();
  if (slots.empty()) return;  // not laid out yet
  std::vector<Handle<ClueElement>> waiting;
  waiting.swap(unslotted_);
  for (Handle<ClueElement>& clue : waiting) {
    if (!clue || HasSlotFor(clue.get())) continue;
    ClueCanvasGoalImage* slot = FirstFreeSlot();
    if (!slot) break;  // every slot holds a clue: nothing left to fly into
    if (!slot->gameObject()->activeInHierarchy()) {
      unslotted_.push_back(clue);
      continue;
    }
    slot->GoalAchieved(clue.get(), clue->transform().position());
    if (auto* rect = slot->gameObject()->GetComponent<RectTransform>())
      ScrollToItemSmooth(rect, 0.3f);
  }
}

}  // namespace kh
