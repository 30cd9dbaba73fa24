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
      m.minimizedPanelYpos = m.originalAnchoredPosition.y - (b.panel.height - b.goals.height);
      if (!b.foldable && m.isMinimized) {
        // A side panel has nothing to fold away from: it shows whole.
        m.StopAllCoroutines();
        m.isMinimized = false;
      }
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
  if (fold) fold->gameObject()->SetActive(b.foldable);
  Place(banner.get(), b.banner, whole);
  Place(notice.get(), b.notice, whole);

  PlaceFirstLevelTutorial(b, whole);
  Place(tutorialRowsFrame.get(),
        {b.panel.x + 10, b.panel.y + 8, b.panel.width - 20, b.panel.height - b.goals.height - 14},
        whole);
  Place(tutorialGoalsFrame.get(),
        {b.panel.x + 10, b.goals.y - 6, b.panel.width - 20, b.goals.height + 10}, whole);
}

void HudLayoutController::PlaceFirstLevelTutorial(const HudBoxes& b, const ScreenRect& whole) {
  constexpr glm::vec2 kCard{900.0f, 300.0f}, kButton{460.0f, 140.0f};
  constexpr float kButtonGap = 50.0f;
  const float W = whole.width, H = whole.height;
  ScreenRect start, place, button;
  float scale = 1.0f;
  if (!b.landscape) {
    // Down the middle of the room above the panel; Continue stays clear of the goals row's tag
    // over a tall panel.
    const float lift = std::max(0.0f, b.panel.height + 96.0f + kButton.y * 0.5f - (H - 1060.0f));
    start = {W * 0.5f - kCard.x * 0.5f, H - 640.0f - kCard.y + lift, kCard.x, kCard.y};
    place = {W * 0.5f - kCard.x * 0.5f, H - 400.0f - kCard.y, kCard.x, kCard.y};
    button = {W * 0.5f - kButton.x * 0.5f, H - 1060.0f - kButton.y * 0.5f + lift, kButton.x,
              kButton.y};
  } else {
    // Beside the panel the room is wide and low: the card and the button stand in the middle
    // of the room's part; the card rests under the bar, as small as it must be to leave the
    // screen's middle free.
    const ScreenRect& o = b.open;
    const float cx = o.x + o.width * 0.5f, restTop = o.y + o.height - 12.0f;
    scale = std::min({1.0f, (o.width - 48.0f) / kCard.x, (restTop - (H * 0.5f + 90.0f)) / kCard.y});
    scale = std::max(scale, 0.5f);
    const float group = kCard.y * scale + kButtonGap + kButton.y;
    const float top = o.y + (o.height + group) * 0.5f;
    start = {cx - kCard.x * 0.5f, top - kCard.y, kCard.x, kCard.y};
    place = {cx - kCard.x * 0.5f, restTop - kCard.y, kCard.x, kCard.y};
    button = {cx - kButton.x * 0.5f, top - kCard.y * scale - kButtonGap - kButton.y, kButton.x,
              kButton.y};
  }
  // The card is scaled about its top edge's middle, its pivot: a box's top is where it shows.
  if (RectTransform* card = tutorialCard.get()) {
    const bool resting = tutorialCardPlace &&
                         card->anchoredPosition() == tutorialCardPlace->anchoredPosition();
    card->transform().localScale = {scale, scale, 1.0f};
    Place(card, resting ? place : start, whole);
  }
  Place(tutorialCardStart.get(), start, whole);
  Place(tutorialCardPlace.get(), place, whole);
  Place(tutorialContinue.get(), button, whole);

  // The tag naming the goals row: above it across a portrait screen; beside a side panel, in the
  // room's part, level with the strip the found objects fly to.
  if (RectTransform* tag = tutorialGoalsTag.get()) {
    if (!b.landscape) {
      tag->SetPivot({0.5f, 0.0f});
      tag->Set({0.5f, 1.0f}, {0.5f, 1.0f}, tag->sizeDelta(), {0.0f, 10.0f});
    } else {
      tag->SetPivot({1.0f, 0.5f});
      tag->Set({0.0f, 0.5f}, {0.0f, 0.5f}, tag->sizeDelta(),
               {-16.0f, b.strip.center().y - b.goals.center().y});
    }
  }
}

}  // namespace kh
