// Small pictures of whole rooms for the home page's cards, each taken from the room's own start
// view (from its camera point, at the room's pitch) the way clue icons are rendered from their models.
// A room is built for the picture under a hidden holder, so none of its components wakes, and is
// thrown away at once; the pictures are kept for the rest of the run.
#pragma once

#include <memory>
#include <string>

namespace kh {

class Scene;
class Sprite;
struct Prefab;

class RoomPictures {
 public:
  // Square size of a picture, in pixels: the card shows it at about 120 screen pixels on a
  // phone, and at the clue icons' size the baker keeps one off-screen target for both.
  static constexpr int kPixels = 160;

  // The picture of the room this prefab builds; null where none can be drawn (no renderer), in
  // which case the card keeps its drawn stand-in.
  static std::shared_ptr<Sprite> For(Scene& scene, const Prefab& prefab);
  // Forgets every picture (a test that changes the rooms under the same names).
  static void Clear();
};

}  // namespace kh
