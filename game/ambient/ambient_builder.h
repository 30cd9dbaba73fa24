// Puts the room's living things on a built level: its movers (birds and fish, cars, fans,
// clock hands, curtains, cleaning robots) and its dirty floor with the dirt pieces the robots
// pick up, as the template describes them.
#pragma once

namespace kh {

class GameObject;
struct LevelTemplate;

class AmbientBuilder {
 public:
  // Tag of the loose dirt pieces, and the layer they and the grime live on: never hit by a tap.
  static constexpr const char* kDirtTag = "Dirt Piece";
  // Adds the movers and the dirty floor to a level the factory built under `root`.
  static void Build(GameObject& root, const LevelTemplate& level);
  // Has every level built from now on get its movers (a part of the level factory).
  static void Register();
};

}  // namespace kh
