// A level template as the game controller places it, and whether its Level carries an unlock
// sequence (known without placing it).
#pragma once

#include <string>

#include "platform/core/scene.h"

namespace kh {

struct LevelPrefab {
  LevelPrefab() = default;
  LevelPrefab(Prefab p, bool unlock, std::string name = {})
      : prefab(std::move(p)), hasLevelUnlock(unlock), displayName(std::move(name)) {}
  Prefab prefab;
  bool hasLevelUnlock = false;
  std::string displayName;  // the room's name on the home page's cards
};

}  // namespace kh
