#include "game/hud/hud_layout.h"

#include <algorithm>
#include <cmath>

namespace kh {
namespace {

ScreenRect Box(float x, float y, float w, float h) { return {x, y, w, h}; }

// The bar's chips: level and lives on the left, the countdown in the gap between the groups,
// coins and the pause button on the right. On a narrow bar every piece shrinks alike.
void LayOutBar(HudBoxes& b) {
  const ScreenRect& bar = b.bar;
  const float pad = 18.0f, gap = 14.0f;
  const float level = 200.0f, lives = 112.0f, timer = 260.0f, coins = 220.0f, pause = 104.0f;
  const float need = 2 * pad + level + lives + timer + coins + pause + 4 * gap;
  const float f = std::min(1.0f, bar.width / need);
  const float h = HudLayout::kChipHeight * f;
  const float y = bar.y + (bar.height - h) * 0.5f;
  float left = bar.x + pad * f;
  b.level = Box(left, y, level * f, h);
  left += (level + gap) * f;
  b.lives = Box(left, y, lives * f, h);
  left += (lives + gap) * f;
  float right = bar.x + bar.width - pad * f;
  b.pause = Box(right - pause * f, y, pause * f, h);
  right -= (pause + gap) * f;
  b.coins = Box(right - coins * f, y, coins * f, h);
  right -= gap * f;
  // The countdown sits at the bar's middle when the groups leave room there, else in the gap.
  const float tw = timer * f;
  float tx = bar.x + (bar.width - tw) * 0.5f;
  tx = std::clamp(tx, left, std::max(left, right - tw));
  b.timer = Box(tx, y, tw, h);
}

// The goals row: the counter, the strip of slots cut to whole slots, the hint button and the
// fold button.
void LayOutGoals(HudBoxes& b) {
  const ScreenRect& g = b.goals;
  const float pad = 24.0f, gap = 16.0f;
  const float counterW = 148.0f, counterH = 88.0f, hint = 132.0f, fold = b.foldable ? 96.0f : 0.0f;
  const float stripH = HudLayout::kSlot + 16.0f;
  // A narrow side panel gives the strip a row of its own under the counter and the hint.
  const bool twoRows = b.landscape;
  const float cy = twoRows ? g.y + g.height - 16.0f - hint * 0.5f : g.y + g.height * 0.5f;
  b.counter = Box(g.x + pad, cy - counterH * 0.5f, counterW, counterH);
  float right = g.x + g.width - pad;
  if (b.foldable) {
    b.fold = Box(right - fold, cy - fold * 0.5f, fold, fold);
    right -= fold + gap;
  } else {
    b.fold = {};
  }
  b.hint = Box(right - hint, cy - hint * 0.5f, hint, hint);
  right -= hint + gap;
  float left = b.counter.x + counterW + gap;
  float stripY = cy - stripH * 0.5f;
  if (twoRows) {
    left = g.x + pad;
    right = g.x + g.width - pad;
    stripY = g.y + 12.0f;
  }
  const float avail = std::max(0.0f, right - left);
  const float step = HudLayout::kSlot + HudLayout::kSlotGap;
  int n = int(std::floor((avail - 2 * HudLayout::kStripPadding + HudLayout::kSlotGap) / step));
  n = std::max(n, 1);
  const float w =
      2 * HudLayout::kStripPadding + n * HudLayout::kSlot + (n - 1) * HudLayout::kSlotGap;
  b.stripSlots = n;
  b.strip = Box(left + std::max(0.0f, (avail - w) * 0.5f), stripY, w, stripH);
}

}  // namespace

float HudLayout::ListHeightFor(int rows) {
  if (rows <= 0) return kListPaddingTop + kListPaddingBottom;
  return kListPaddingTop + kListPaddingBottom + rows * kOneLineRow + (rows - 1) * kRowGap;
}

HudBoxes HudLayout::Compute(glm::vec2 canvas, float listHeight) {
  HudBoxes b;
  const float W = std::max(canvas.x, 1.0f), H = std::max(canvas.y, 1.0f);
  b.landscape = IsLandscape({W, H});
  const float listBelow = 28.0f, listAbove = 8.0f;
  const float goalsH = b.landscape ? kGoalsHeightSide : kGoalsHeight;
  if (!b.landscape) {
    // Portrait: the bar across the top, the panel across the bottom, as tall as its rows (it
    // never takes more than half the screen; a longer list scrolls).
    b.bar = Box(kSide, H - kTopMargin - kBarHeight, W - 2 * kSide, kBarHeight);
    float panelH = goalsH + listAbove + listHeight + listBelow;
    panelH = std::min(panelH, H * 0.5f);
    b.panel = Box(0, 0, W, panelH);
    b.foldable = true;
  } else {
    // Landscape: the panel is a column on the right, from the top margin down as far as its
    // rows need; the bar spans the room beside it.
    const float column = std::clamp(W * 0.34f, 520.0f, 760.0f);
    const float top = H - kTopMargin;
    float panelH = std::min(goalsH + listAbove + listHeight + listBelow, top - kSide);
    b.panel = Box(W - column - kSide, top - panelH, column, panelH);
    const float roomW = W - column - kSide;
    b.bar = Box(kSide, H - kTopMargin - kBarHeight, roomW - 2 * kSide, kBarHeight);
    b.foldable = false;
  }
  LayOutBar(b);
  b.goals = Box(b.panel.x, b.panel.y + b.panel.height - goalsH, b.panel.width, goalsH);
  LayOutGoals(b);
  b.list = Box(b.panel.x + 24.0f, b.panel.y + listBelow, b.panel.width - 48.0f,
               std::max(0.0f, b.panel.height - goalsH - listAbove - listBelow));
  b.rule = Box(b.panel.x + 28.0f, b.goals.y - 3.0f, b.panel.width - 56.0f, 3.0f);

  // The open part: below the bar and beside or above the panel, less a small gap to each.
  const float gap = 12.0f;
  const float openTop = b.bar.y - gap;
  if (!b.landscape) {
    const float openBottom = b.panel.y + b.panel.height + gap;
    b.open = Box(0, openBottom, W, std::max(0.0f, openTop - openBottom));
    b.banner = Box(36.0f, b.panel.y + b.panel.height + 26.0f, W - 72.0f, kBannerHeight);
  } else {
    const float right = b.panel.x - gap;
    b.open = Box(0, 0, std::max(0.0f, right), std::max(0.0f, openTop));
    b.banner = Box(36.0f, 36.0f, std::max(0.0f, right - 72.0f), kBannerHeight);
  }
  const float noticeW = std::min(900.0f, std::max(0.0f, b.open.width - 48.0f));
  b.notice = Box(b.open.x + (b.open.width - noticeW) * 0.5f,
                 b.open.y + b.open.height - 24.0f - 96.0f, noticeW, 96.0f);
  return b;
}

std::vector<OpenPart> HudLayout::ReferenceOpenParts() {
  std::vector<OpenPart> parts;
  // The canvas scaler's log blend gives both of these a scale of 1: canvas units are pixels.
  for (auto [name, size] : {std::pair{"portrait", glm::vec2(1080, 1920)},
                            std::pair{"landscape", glm::vec2(1920, 1080)}}) {
    parts.push_back({name, size, [size](int rows) {
                       ScreenRect o = Compute(size, ListHeightFor(rows)).open;
                       return glm::vec4(o.x, o.y, o.width, o.height);
                     }});
  }
  return parts;
}

std::vector<std::pair<std::string, ScreenRect>> HudBoxes::Named() const {
  std::vector<std::pair<std::string, ScreenRect>> out = {
      {"level", level},     {"lives", lives}, {"timer", timer}, {"coins", coins}, {"pause", pause},
      {"counter", counter}, {"strip", strip}, {"hint", hint},   {"list", list}};
  if (foldable) out.push_back({"fold", fold});
  return out;
}

}  // namespace kh
