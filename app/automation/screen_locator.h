// Where things are on the screen, in the two pixel conventions the automation meets: scripts and
// screenshots count from the top-left (y down), the engine from the bottom-left (y up).
#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace kh {

class GameObject;
class Scene;

class ScreenLocator {
 public:
  // Script pixels (top-left origin) to engine pixels (bottom-left origin), and back.
  static glm::vec2 ToEngine(glm::vec2 script);
  static glm::vec2 ToScript(glm::vec2 engine);

  // Engine pixels of a scene object's centre seen through the main camera: the centre of its
  // collider if it has one (that is what a tap must hit), else of its renderer, else its
  // position. Nothing when there is no main camera or the point is behind it.
  static std::optional<glm::vec2> SceneObjectCentre(const GameObject& object);
  // Engine pixels of a UI element's centre (through its canvas's camera). Nothing when the
  // object has no UI rectangle.
  static std::optional<glm::vec2> UiElementCentre(const GameObject& object);
  // The first active object of that name, preferring one that carries a UI button for `click`.
  static GameObject* FindActive(Scene& scene, const std::string& name, bool preferButton);
};

}  // namespace kh
