// The fairness check of level content: every clue lies inside the camera bounds, can be reached
// by a ray straight down from the camera (unless an openable or container holds it), is big
// enough to tap at the closest zoom, shows in the start view, is not under a neighbour's grown
// tap area, and has a name and a description that tell it from the others (saying where it is
// when the room holds another thing of the same model). Its movers leave every clue in sight
// where they rest and take no taps, and a cleaning robot's route stays in the room. Run on the shipped content by
// `keyhole --check-content`.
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

// Problems of one template, one line each ("file: clue: what is wrong"); empty when fair. With
// open parts given, every clue must also be one the player can pan into the open part.
std::vector<std::string> CheckLevelFairness(const LevelTemplate& level,
                                            const ReferenceScreen& screen = {},
                                            const std::vector<OpenPart>& openParts = {});

// Loads the catalogue and every template under contentDir, checks them and prints one line per
// problem (and a summary). Returns 0 when there is none, 1 otherwise.
int RunContentCheck(std::ostream& out, const std::string& contentDir,
                    const std::vector<OpenPart>& openParts = {});
// The same for the rooms a catalogue file names.
int RunContentCheckOfCatalogue(std::ostream& out, const std::string& catalogueFile);

}  // namespace kh
