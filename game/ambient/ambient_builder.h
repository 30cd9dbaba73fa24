// Puts the room's living things on a built level: its movers (birds and fish, cars, fans,
// clock hands, curtains, cleaning robots) and its dirty floor with the dirt pieces the robots
// pick up, as the template describes them.
#pragma once

namespace kh {

struct BuiltLevel;
struct LevelTemplate;

class AmbientBuilder {
 public:
  // Tag of the loose dirt pieces, and the layer they and the grime live on: never hit by a tap.
  static constexpr const char* kDirtTag = "Dirt Piece";
  static void Build(const BuiltLevel& built, const LevelTemplate& level);
};

}  // namespace kh
