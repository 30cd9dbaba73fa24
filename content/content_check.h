// The fairness check of level content: every clue lies inside the camera bounds, keeps a visible
// tap area big enough for a finger at the closest zoom as the room's pitched camera sees it
// (unless an openable or container holds it, in which case once opened), shows in the start
// view, is not under a neighbour's grown tap area, and has a name and a description that tell it
// from the others (saying where it is when the room holds another thing of the same model).
// Across the rooms: no model is a clue in more than three, nor in two of one hotel without a
// variant its description names; each room mixes clue sizes. Run on the shipped content by
// `keyhole --check-content`, which prints a summary line per room. Its movers leave every clue
// in sight where they rest and take no taps, a cleaning robot's route stays in the room, and, with
// the game's layout handed in, every clue can be panned into the part of the screen the HUD and
// the clue panel leave open.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/level_template.h"

namespace kh {

// The phone the tap-size rule is measured on: 1080 × 1920 pixels at 3 pixels per point.
struct ReferenceScreen {
  float widthPoints = 360.0f;
  float heightPoints = 640.0f;
  float minTapPoints = 44.0f;        // smallest fair tap area, per side
  float closestOrthoSize = 2.5f;     // the camera's closest zoom
  float clueColliderGrowth = 1.55f;  // clue elements grow their box collider by this per axis
};

// A window the game is laid out for, and the part of it its HUD and clue panel leave open for a
// set of `rows` clue rows: x, y, width, height in pixels from the bottom-left. The game hands in
// its own layout, so the check measures rooms against the real boxes.
struct OpenPart {
  std::string name;  // "portrait", "landscape"
  glm::vec2 screen;  // pixels
  std::function<glm::vec4(int rows)> open;
};

// What a room offers the search, for the check's line per room.
struct RoomSummary {
  int objects = 0;         // furniture, decoration and clues
  int clues = 0;
  int partlyCovered = 0;   // clues with part of their picture hidden by something in front
  int small = 0, middling = 0, large = 0;  // clues by their longest side
  int distinctModels = 0;
  float smallestTapPoints = 0.0f;  // width of the narrowest clue's visible tap area, in points
  std::string smallestClue;
  int openables = 0;        // drawers, doors and lids
  int emptyOpenables = 0;   // of those, the ones that hold no clue
  int containers = 0;       // things that break open
  int cluesInside = 0;      // clues in a container, listed by an openable or moved by one
};

// The counts of a room's things to open and break and of the clues they hold (objects, clues,
// openables, emptyOpenables, containers, cluesInside), read from the template alone.
RoomSummary SummarizeLevel(const LevelTemplate& level);

// Problems of one template, one line each ("file: clue: what is wrong"); empty when fair. The
// room is seen as its camera sees it (at its pitch) at the closest zoom: each clue must keep a
// visible tap area a finger of minTapPoints fits in, measured against everything in front of it. A clue held by a lid, drawer or container is measured with it opened, and must
// not be tappable through it while it is shut.
// With open parts given, every clue must also be one the player can pan into the open part.
std::vector<std::string> CheckLevelFairness(const LevelTemplate& level,
                                            const ReferenceScreen& screen = {},
                                            RoomSummary* summary = nullptr,
                                            const std::vector<OpenPart>& openParts = {});

// The rules across rooms: a model is a clue in at most three rooms, and where it is one in two
// rooms of the same hotel the second has another look (colours or tint) and a description that
// names it. One line per problem, at the later room.
std::vector<std::string> CheckVariety(const std::vector<LevelTemplate>& rooms);
// A room's clues are not all of one size.
std::vector<std::string> CheckSizeMix(const LevelTemplate& level, const RoomSummary& summary);
// "h1_lobby: 130 objects, 20 clues (7 partly covered; 6 small, 9 middling, 5 large), 64 distinct
// models, smallest visible tap area 48 pt across (Key), 3 openables (1 empty), 1 containers,
// 4 clues inside".
std::string SummaryLine(const LevelTemplate& level, const RoomSummary& summary);

// Loads the catalogue and every template under contentDir, checks them and prints one line per
// problem, after a summary line per room, and the totals. Returns 0 when there is none, 1
// otherwise.
int RunContentCheck(std::ostream& out, const std::string& contentDir,
                    const std::vector<OpenPart>& openParts = {});
// The same for the rooms a catalogue file names.
int RunContentCheckOfCatalogue(std::ostream& out, const std::string& catalogueFile,
                               const std::vector<OpenPart>& openParts = {});

}  // namespace kh
