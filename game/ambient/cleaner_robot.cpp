/*
 * Each frame the robot first drives, then turns its brushes. Driving takes one step towards the
 * current waypoint, and arrival there moves the index on for the next frame. The brushes turn even
 * while the robot stands still.
 */
#include "game/ambient/cleaner_robot.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "game/ambient/waypoint_drive.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace kh {

void CleanerRobot::Awake() { _rotatorDegreesPerSecond = std::abs(defaultRotatorDegreesPerSecond); }

void CleanerRobot::Update() {
  MovementStep();
  BrushStep();
}

void CleanerRobot::SetWaypoints(std::vector<Handle<Transform>> newWaypoints, bool resetToFirst) {
  waypoints = std::move(newWaypoints);
  // Without a reset the index stays as it was, even if the new list is shorter; MovementStep
  // clamps it before use.
  if (!resetToFirst) return;
  _currentWaypointIndex = 0;
  // Overrides an earlier SetMovementEnabled(false) when there are waypoints to drive to.
  _isMoving = !waypoints.empty();
}

void CleanerRobot::RotateRotators(float degreesPerSecond) {
  _rotatorsActive = true;
  _rotatorDegreesPerSecond = std::abs(degreesPerSecond);
}

void CleanerRobot::MovementStep() {
  if (!_isMoving || waypoints.empty()) return;
  int i = std::clamp(_currentWaypointIndex, 0, int(waypoints.size()) - 1);
  const Handle<Transform>& target = waypoints[size_t(i)];
  if (!target) return;
  WaypointDrive drive{moveSpeed, turnSpeed, waypointTolerance};
  if (drive.Step(transform(), target->position(), Time::deltaTime)) AdvanceWaypointIndex();
}

void CleanerRobot::AdvanceWaypointIndex() {
  _currentWaypointIndex += 1;
  if (_currentWaypointIndex >= int(waypoints.size())) {
    if (loopPath) {
      _currentWaypointIndex = 0;
    } else {
      _currentWaypointIndex = int(waypoints.size()) - 1;
      _isMoving = false;
    }
  }
}

void CleanerRobot::BrushStep() {
  // At 360 degrees per second a frame of 0.02 s turns each brush 7.2 degrees. The speed holds no
  // sign, so the opposite directions come from the signs below.
  float angle = glm::radians(_rotatorDegreesPerSecond * Time::deltaTime);
  const glm::vec3 up(0, 1, 0);
  if (leftCleanerRotator)
    leftCleanerRotator->localRotation = leftCleanerRotator->localRotation * glm::angleAxis(angle, up);
  if (rightCleanerRotator)
    rightCleanerRotator->localRotation =
        rightCleanerRotator->localRotation * glm::angleAxis(-angle, up);
}

}  // namespace kh
