// Where every piece of the in-level screen goes for a window of any shape: the top bar and its
// chips, the clue panel sized to the rows of the set in play (below the room on a portrait
// screen, beside it on a landscape one), the goals strip cut to whole slots, the hint banner,
// and what they leave free for the room, the open part. Pure arithmetic on canvas units
// (origin at the canvas's bottom-left), so a test can lay out any size without a scene.
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <utility>
#include <vector>

#include "content/content_check.h"
#include "game/core/screen_area.h"

namespace kh {

struct HudBoxes {
  bool landscape = false;
  ScreenRect bar, level, lives, timer, coins, pause;
  ScreenRect panel;                              // the whole clue panel, unfolded
  ScreenRect goals, counter, strip, hint, fold;  // the goals row along the panel's top
  ScreenRect list;                               // the clue rows
  ScreenRect rule;                               // the line between the goals and the rows
  ScreenRect banner;                             // the hint mode's caption
  ScreenRect notice;                             // a short line over the top of the room
  ScreenRect open;                               // what the room is seen through
  int stripSlots = 0;                            // whole goal slots the strip shows
  bool foldable = true;                          // a side panel does not fold away
  // The boxes a player sees at once, by name, for the checks that nothing overlaps.
  std::vector<std::pair<std::string, ScreenRect>> Named() const;
};

class HudLayout {
 public:
  // Canvas units of the pieces (the scene's reference screen is 1080 x 1920).
  static constexpr float kTopMargin = 36.0f;  // clear of a phone's status bar
  static constexpr float kSide = 24.0f;
  static constexpr float kBarHeight = 150.0f;
  static constexpr float kChipHeight = 104.0f;
  static constexpr float kGoalsHeight = 176.0f;
  static constexpr float kGoalsHeightSide = 300.0f;  // two rows in a side panel
  static constexpr float kSlot = 112.0f, kSlotGap = 12.0f, kStripPadding = 12.0f;
  // Height of a one-line clue row with its text, the row a set is sized by before it is made.
  static constexpr float kOneLineRow = 90.0f;
  static constexpr float kRowGap = 10.0f, kListPaddingTop = 6.0f, kListPaddingBottom = 8.0f;
  static constexpr float kBannerHeight = 124.0f;

  // The list height a set of `rows` one-line rows needs.
  static float ListHeightFor(int rows);
  // Lays the screen out for a canvas of `canvas` units with a clue list `listHeight` tall.
  static HudBoxes Compute(glm::vec2 canvas, float listHeight);
  // A landscape layout puts the clue panel beside the room.
  static bool IsLandscape(glm::vec2 canvas) { return canvas.x > canvas.y * 0.85f; }
  // The reference windows the content check measures rooms against (a portrait phone and a
  // landscape desktop, both on the 1080 x 1920 reference canvas), with this layout's open part.
  static std::vector<OpenPart> ReferenceOpenParts();
};

}  // namespace kh
