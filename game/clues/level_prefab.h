// A level template as the game controller places it, and whether its Level carries an unlock
// sequence (known without placing it).
#pragma once

#include "platform/core/scene.h"

namespace kh {

struct LevelPrefab {
  Prefab prefab;
  bool hasLevelUnlock = false;
};

}  // namespace kh
