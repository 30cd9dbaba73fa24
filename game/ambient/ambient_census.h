// What the room's living things are doing, for the state report: how many movers run, and how
// much of each dirty floor is clean.
#pragma once

#include <string>
#include <vector>

namespace kh {

class Scene;

struct AmbientCensus {
  struct Floor {
    std::string room;  // the level root's name
    float clean = 0.0f;
    int dirtPiecesLeft = 0;
  };
  int movers = 0;  // enabled movers on active objects
  std::vector<Floor> floors;

  static AmbientCensus Take(Scene& scene);
};

}  // namespace kh
