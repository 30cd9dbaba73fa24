// The drive shared by the cars and the cleaning robots: along the ground towards a waypoint at
// the mover's own height, turning smoothly to face the way it goes.
#pragma once

#include <glm/vec3.hpp>

namespace kh {

class Transform;

struct WaypointDrive {
  float moveSpeed = 2.5f;          // units per second
  float turnSpeed = 8.0f;          // factor of the heading blend, per second
  float waypointTolerance = 0.05f; // units on the ground plane

  // One frame of driving towards `target` (its height ignored). Returns true when the mover
  // already stood within the tolerance: it then does not move in this frame.
  bool Step(Transform& mover, glm::vec3 target, float dt) const;
};

}  // namespace kh
