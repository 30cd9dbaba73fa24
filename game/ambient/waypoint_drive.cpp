/*
 * One step moves the mover in a straight line over the ground and blends its heading towards the
 * target.
 */
#include "game/ambient/waypoint_drive.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/transform.h"

namespace kh {

bool WaypointDrive::Step(Transform& mover, glm::vec3 target, float dt) const {
  glm::vec3 pos = mover.position();
  glm::vec3 flat(target.x - pos.x, 0.0f, target.z - pos.z);
  float dist2 = glm::dot(flat, flat);
  // Tested before moving, so the frame that lands on the goal still returns false. It also catches
  // a distance of zero, which the division below could not take.
  if (dist2 <= waypointTolerance * waypointTolerance) return true;
  glm::vec3 goal(target.x, pos.y, target.z);
  float dist = std::sqrt(dist2);
  float stepLen = moveSpeed * dt;
  mover.SetPosition(stepLen >= dist ? goal : pos + flat * (stepLen / dist));
  if (dist2 > 1e-6f) {
    // Local +z is the mover's front: the heading that looks along the flat offset, world up.
    float yaw = std::atan2(flat.x, flat.z);
    glm::quat look = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
    // At turnSpeed 8, a frame of 0.125 s or more turns the whole way.
    float k = glm::clamp(turnSpeed * dt, 0.0f, 1.0f);
    mover.SetRotation(glm::slerp(mover.rotation(), look, k));
  }
  return false;
}

}  // namespace kh
