// Which tutorial is under way, at which step, and where its pointing hand's fingertip is: what
// the state report shows of the tutorials.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

namespace kh {

class Scene;

struct TutorialStatus {
  const char* name = nullptr;  // "firstLevel", "hint", "interactive"; null: none under way
  const char* step = nullptr;  // the tutorial's own short word for where it is
  std::optional<glm::vec2> hand;  // engine pixels of the fingertip of the hand on screen
};

TutorialStatus CurrentTutorial(Scene& scene);

}  // namespace kh
