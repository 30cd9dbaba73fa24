// The part of a cleaning robot that picks up loose dirt: a few dozen times a second it looks for
// dirt pieces (objects tagged "Dirt Piece", or whose parent is) right under it and hides them,
// with a ray straight down as a second chance.
#pragma once

#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/component.h"

namespace kh {

class Collider;
class GameObject;

class DirtCleanerRobot : public Component {
 public:
  float searchRadius = 1.0f;
  float xzAlignmentThreshold = 0.2f;
  float maxVerticalBelowDistance = 0.6f;
  float verticalAboveTolerance = 0.08f;
  int dirtLayerMask = ~0;
  std::string dirtTag = "Dirt Piece";
  float checkInterval = 0.02f;
  bool deactivateTaggedParentIfChild = true;
  float timeSinceLastCheck = 0.0f;
  std::optional<glm::vec3> lastCandidateCenter;
  int piecesCleaned = 0;  // pieces this robot has hidden

  bool CleanNearbyDirtPieces();
  void RaycastFallback();
  bool IsTaggedAsDirt(const GameObject* t) const;
  static glm::vec3 GetWorldCenter(const Collider& col);
  void DeactivateDirtPiece(Collider& col);

 protected:
  void Update() override;
};

}  // namespace kh
