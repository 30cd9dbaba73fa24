// Renders a scene object's meshes into a small sprite: the clue icons that fly to the goal slots
// are pictures of the clue's own model. The window back end renders them off screen in a clean
// three-quarter view, framed to fit, on a transparent background; headless there is no picture.
#pragma once

#include <memory>

namespace kh {

class GameObject;
class Sprite;

class IconBaker {
 public:
  virtual ~IconBaker() = default;
  // A square sprite of sizePixels showing the model and its active children; null where no
  // renderer exists or the model has nothing to draw.
  virtual std::shared_ptr<Sprite> Bake(GameObject& model, int sizePixels);

  // The baker in use; a null baker (always returns null) when none is set.
  static IconBaker& Current();
  static void SetCurrent(IconBaker* baker) { current_ = baker; }

 private:
  static inline IconBaker* current_ = nullptr;
};

}  // namespace kh
