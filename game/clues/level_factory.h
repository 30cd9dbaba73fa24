// Turns level templates into the game controller's level prefabs: each builds the room and puts
// the game's own components on it (the Level at the root, a ClueElement and a ScalePulse on each
// clue, openable objects and containers where the template has them).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/catalogue.h"
#include "content/level_template.h"
#include "game/clues/level_prefab.h"

namespace kh {

class GameObject;
class Level;

class LevelFactory {
 public:
  // The template is shared by the prefab, so it can be placed again after the caller lets go.
  static LevelPrefab MakeLevelPrefab(std::shared_ptr<const LevelTemplate> level);
  // One prefab per template, in level order.
  static std::vector<LevelPrefab> MakeLevelPrefabs(const LevelSet& set);
  // Builds the room under root and adds the components; returns the root's Level.
  static Level* Build(GameObject& root, const LevelTemplate& level);

  // What a module above the clues adds to every level built from then on (the unlock sequence
  // is one), after the factory's own components. A part set again under its name replaces it.
  using Part = std::function<void(GameObject& root, const LevelTemplate& level, Level& built)>;
  static void SetPart(const std::string& name, Part part);

 private:
  static std::vector<std::pair<std::string, Part>>& Parts();
};

}  // namespace kh
