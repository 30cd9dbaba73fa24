/*
 * Polls the window size, the wanted list height and the fold state after each frame's updates, and
 * runs a new layout only when one of them differs from the values kept from the last. A layout
 * divides the window's pixels by the canvas scale, has HudLayout compute the boxes, places the
 * rects and then publishes the open part in pixels. The clue manager supplies the row count, and
 * the minimize controller both reports folding and receives the fold geometry of each new panel
 * height.
 */
#include "game/hud/hud_layout_controller.h"

#include <algorithm>
#include <cmath>

#include "game/clues/clue_manager.h"
#include "game/clues/level.h"
#include "game/goals/clue_list_item.h"
#include "game/goals/panel_minimize_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace kh {
namespace {

// Puts `rect` on `box` (canvas units, canvas origin) under a parent that covers `parentBox`.
void Place(RectTransform* rect, const ScreenRect& box, const ScreenRect& parentBox) {
  // Both anchors go to the parent's bottom-left corner, so the position is the box's offset inside
  // the parent plus the pivot's share of the size. On a 1080 x 1920 canvas the bar starts at (24,
  // 1734) and the level chip at (42, 1757), 200 x 104; with a centred pivot it lands at (18 + 100,
  // 23 + 52) = (118, 75).
  if (!rect) return;
  const glm::vec2 size(box.width, box.height);
  const glm::vec2 pos = box.min() - parentBox.min() + rect->pivot() * size;
  rect->Set({0, 0}, {0, 0}, size, pos);
}

}  // namespace

void HudLayoutController::Awake() { instance = this; }

void HudLayoutController::OnDestroy() {
  // A controller that has since taken over as instance keeps its registration and its open area.
  if (instance == this) {
    instance = nullptr;
    ScreenArea::Clear();
  }
}

void HudLayoutController::LateUpdate() {
  // This call also updates the set index and the tallest height, so it must run each frame, ahead
  // of the early return.
  const float list = ListHeightWanted();
  const bool folded = minimize && minimize->isMinimized;
  if (Screen::width == width_ && Screen::height == height_ && std::abs(list - listHeight_) < 0.5f &&
      folded == folded_)
    return;
  LayOutNow();
}

int HudLayoutController::RowsWanted() const {
  ClueManager* manager = ClueManager::Instance;
  int rows = 0;
  if (manager) {
    rows = int(manager->activeCluesList().size());
    int shown = 0;
    for (const Handle<ClueListItem>& row : manager->CluesList())
      if (row && row->gameObject()->activeInHierarchy()) ++shown;
    // The larger count wins, so a row still on screen keeps its room even when the active list is
    // already shorter.
    rows = std::max(rows, shown);
  }
  if (rows == 0 && (!manager || !manager->initialized())) {
    // Before the first set is laid out, the level's set size (or all its clues if fewer).
    if (Level* level = scene().FindObjectOfType<Level>()) {
      int clues = int(level->_allCluesList.size());
      // With a set size of 4 and 3 clues this gives 3; with no clues listed it gives the set size
      // itself.
      rows = clues > 0 ? std::min(level->chunkSize, clues) : level->chunkSize;
    }
  }
  return rows;
}

float HudLayoutController::ListHeightWanted() {
  ClueManager* manager = ClueManager::Instance;
  const int set = manager ? manager->currentChunkIndex() : -1;
  // A new set drops the remembered maximum, which is what lets the panel get shorter again.
  if (set != setIndex_) {
    setIndex_ = set;
    tallestList_ = 0.0f;
  }
  const int rows = RowsWanted();
  // No rows means no new information: the height in use stays, or three rows' worth, 14 + 3 * 90 +
  // 2 * 10 = 304, before the first layout.
  if (rows == 0) return listHeight_ > 0.0f ? listHeight_ : HudLayout::ListHeightFor(3);
  float h = HudLayout::ListHeightFor(rows);
  if (listContent) h = std::max(h, listContent->size().y);
  // If a set falls from four rows to three, the height stays at 404 instead of dropping to 304.
  tallestList_ = std::max(tallestList_, h);
  return tallestList_;
}

const HudBoxes& HudLayoutController::LayOutNow() {
  width_ = Screen::width;
  height_ = Screen::height;
  listHeight_ = ListHeightWanted();
  scale_ = scaler ? scaler->ScaleFor(width_, height_) : 1.0f;
  // The scale divides the window size below, so zero or less must not get through.
  if (scale_ <= 0.0f) scale_ = 1.0f;
  const glm::vec2 canvas(float(width_) / scale_, float(height_) / scale_);
  boxes_ = HudLayout::Compute(canvas, listHeight_);
  Apply(boxes_);
  // A folded panel leaves only its goals row up: the room is open down to it.
  folded_ = minimize && minimize->isMinimized;
  // Read after Apply, which may have unfolded a side panel; an earlier reading would differ in the
  // next LateUpdate and cause a second layout. Only the open part's bottom moves here: on a
  // portrait canvas it drops to 176 + 12 = 188 while its top stays.
  if (folded_ && boxes_.foldable) {
    const float top = boxes_.open.y + boxes_.open.height;
    boxes_.open.y = boxes_.goals.height + 12.0f;
    boxes_.open.height = std::max(0.0f, top - boxes_.open.y);
  }
  ScreenArea::SetOpen(OpenPixels(), width_, height_);
  return boxes_;
}

ScreenRect HudLayoutController::OpenPixels() const {
  const ScreenRect& o = boxes_.open;
  return {o.x * scale_, o.y * scale_, o.width * scale_, o.height * scale_};
}

void HudLayoutController::Apply(const HudBoxes& b) {
  Canvas::ForceUpdateCanvases();
  const ScreenRect whole{0, 0, float(width_) / scale_, float(height_) / scale_};
  Place(topBar.get(), b.bar, whole);
  for (auto [rect, box] : {std::pair{level.get(), b.level}, std::pair{lives.get(), b.lives},
                           std::pair{timer.get(), b.timer}, std::pair{coins.get(), b.coins},
                           std::pair{pause.get(), b.pause}})
    Place(rect, box, b.bar);

  if (cluePanelArea) Place(cluePanelArea.get(), b.panel, whole);
  if (panel) {
    panel->SetSizeDelta({0.0f, b.panel.height});
    if (minimize) {
      PanelMinimizeController& m = *minimize;
      m.originalHeight = b.panel.height;
      m.goalsDisplayPanelHeight = b.goals.height;
      // Folding lowers the panel by everything under its goals row: a panel 516 tall with a row of
      // 176 goes down by 340.
      m.minimizedPanelYpos = m.originalAnchoredPosition.y - (b.panel.height - b.goals.height);
      if (!b.foldable && m.isMinimized) {
        // A side panel has nothing to fold away from: it shows whole.
        m.StopAllCoroutines();
        m.isMinimized = false;
      }
      // A running fold animation keeps control of the position; the layout sets it only when none
      // is running.
      if (!m.IsAnimating())
        panel->SetAnchoredPosition(
            {m.originalAnchoredPosition.x,
             m.isMinimized ? m.minimizedPanelYpos : m.originalAnchoredPosition.y});
    }
  }
  Place(goals.get(), b.goals, b.panel);
  Place(list.get(), b.list, b.panel);
  Place(rule.get(), b.rule, b.panel);
  for (auto [rect, box] : {std::pair{counter.get(), b.counter}, std::pair{strip.get(), b.strip},
                           std::pair{hint.get(), b.hint}, std::pair{fold.get(), b.fold}})
    Place(rect, box, b.goals);
  // A side panel's fold box is empty, so the button is switched off as well.
  if (fold) fold->gameObject()->SetActive(b.foldable);
  Place(banner.get(), b.banner, whole);
  Place(notice.get(), b.notice, whole);

  // The veil uses the unfolded panel: beside it, full height from the left edge to the panel;
  // above it, from the panel's top, so 1404 tall over a 516 panel on a 1920 canvas.
  if (b.landscape)
    Place(tutorialVeil.get(), {0, 0, b.panel.x, whole.height}, whole);
  else
    Place(tutorialVeil.get(), {0, b.panel.height, whole.width, whole.height - b.panel.height},
          whole);
  // This frame's top edge comes to goals.y - 6, exactly where the goals frame begins, so changing
  // one inset means changing the other.
  Place(tutorialRowsFrame.get(),
        {b.panel.x + 10, b.panel.y + 8, b.panel.width - 20, b.panel.height - b.goals.height - 14},
        whole);
  Place(tutorialGoalsFrame.get(),
        {b.panel.x + 10, b.goals.y - 6, b.panel.width - 20, b.goals.height + 10}, whole);
  if (RectTransform* bubble = hintBubble.get()) {
    // Above the bulb and towards the screen's middle, so it never leaves the screen.
    bubble->Set({0.5f, 1.0f}, {0.5f, 1.0f}, bubble->sizeDelta(), {0.0f, 0.0f});
    // With the pivot in its bottom-right corner, the bubble extends left and up from a point 40
    // right of and 40 above its parent's top middle.
    bubble->SetPivot({1.0f, 0.0f});
    bubble->SetAnchoredPosition({40.0f, 40.0f});
  }
}

}  // namespace kh
