// The list of level templates in play order, the templates replayed once the list runs out, and
// the hotel maps (how many rooms each hotel has), read from content/levels/catalogue.json.
#pragma once

#include <string>
#include <vector>

#include "content/level_template.h"

namespace kh {

struct Catalogue {
  std::string sourcePath;
  // Template file names relative to the catalogue's folder, in level order (level n = entry n-1).
  std::vector<std::string> levelPrefabs;
  // Template indexes picked at random once the level number passes the end of levelPrefabs.
  std::vector<int> levelLoopIndices;
  // Rooms per hotel map, in map order (the win panel's progress bar and the home page).
  std::vector<int> newMapLevels;

  std::string TemplatePath(int index) const;  // full path of levelPrefabs[index]
};

// Checks: arrays present and typed, at least one template, loop indexes inside the list,
// every map size at least 1. Files named are not opened here (LoadAllLevels does that).
ContentResult<Catalogue> LoadCatalogue(const std::string& path);
ContentResult<Catalogue> ParseCatalogue(const std::string& text, const std::string& sourceName);

// The catalogue and every template it names, loaded strictly; the first bad file fails it all.
struct LevelSet {
  Catalogue catalogue;
  std::vector<LevelTemplate> levels;  // same order as catalogue.levelPrefabs
};
ContentResult<LevelSet> LoadAllLevels(const std::string& contentDir);
// The same from a catalogue file anywhere (its templates named relative to its folder): test
// rooms and rooms in the making are played through it.
ContentResult<LevelSet> LoadLevelsFromCatalogue(const std::string& catalogueFile);

// The shipped content folder (the source tree's content/ unless KEYHOLE_CONTENT_DIR is set in the
// environment at run time).
std::string DefaultContentDir();

}  // namespace kh
