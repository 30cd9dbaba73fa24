// Renders a scene object's meshes into a small sprite: the clue icons that fly to the goal slots
// are pictures of the clue's own model. The window back end renders them off screen in a clean
// three-quarter view, framed to fit, on a transparent background; headless there is no picture.
#pragma once

#include <memory>

#include <glm/vec3.hpp>

namespace kh {

class GameObject;
class Sprite;

// Where the icon camera stands: its rotation around the model (degrees, as a camera's Euler
// angles: x tilts it to look down, y turns it around) and the share of the picture left free at
// each side.
struct IconView {
  glm::vec3 viewEuler{35.0f, -30.0f, 0.0f};
  float padding = 0.12f;
  // A scene camera's heightLean(): with the camera's own rotation, the icon shows the model the
  // way that camera shows it.
  float lean = 0.0f;
  // When set, the picture is not framed to fit the model: it shows the square of this half size
  // (world units) around `frameCentre`, as a camera placed there would see it. Pictures of a
  // whole room taken from the room's own start view are made so.
  bool fixedFrame = false;
  glm::vec3 frameCentre{0.0f};
  float frameHalfSize = 1.0f;
  // The room cameras' pitch as their shear: world z moves by this much per unit of height before
  // the icon camera sees it (0 for a straight look).
  float heightLean = 0.0f;
};

class IconBaker {
 public:
  virtual ~IconBaker() = default;
  // A square sprite of sizePixels showing the model and its active children; null where no
  // renderer exists or the model has nothing to draw.
  virtual std::shared_ptr<Sprite> Bake(GameObject& model, int sizePixels, const IconView& view);
  std::shared_ptr<Sprite> Bake(GameObject& model, int sizePixels) { return Bake(model, sizePixels, IconView{}); }

  // The baker in use; a null baker (always returns null) when none is set.
  static IconBaker& Current();
  // Whether a real baker is set (headless there is none, and every bake returns null).
  static bool Available() { return current_ != nullptr; }
  static void SetCurrent(IconBaker* baker) { current_ = baker; }

 private:
  static inline IconBaker* current_ = nullptr;
};

}  // namespace kh
