// The fairness check of level content: every clue lies inside the camera bounds, can be reached
// by a ray straight down from the camera (unless an openable or container holds it), is big
// enough to tap at the closest zoom, shows in the start view, is not under a neighbour's grown
// tap area, and has a name and a description that tell it from the others (saying where it is
// when the room holds another thing of the same model). Run on the shipped content by
// `keyhole --check-content`.
#pragma once

#include <ostream>
#include <string>
#include <vector>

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

// Problems of one template, one line each ("file: clue: what is wrong"); empty when fair.
std::vector<std::string> CheckLevelFairness(const LevelTemplate& level,
                                            const ReferenceScreen& screen = {});

// Loads the catalogue and every template under contentDir, checks them and prints one line per
// problem (and a summary). Returns 0 when there is none, 1 otherwise.
int RunContentCheck(std::ostream& out, const std::string& contentDir);
// The same for the rooms a catalogue file names.
int RunContentCheckOfCatalogue(std::ostream& out, const std::string& catalogueFile);

}  // namespace kh
