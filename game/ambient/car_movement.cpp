/*
 * Each frame the car takes one driving step towards its current waypoint; a step that reports
 * arrival only moves the index on, so the next leg starts a frame later.
 */
#include "game/ambient/car_movement.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace kh {

void CarMovement::UpdateMovement() {
  if (!_isMoving || waypoints.empty()) return;
  int i = std::clamp(_currentWaypointIndex, 0, int(waypoints.size()) - 1);
  const Handle<Transform>& target = waypoints[size_t(i)];
  if (!target) return;
  WaypointDrive drive{moveSpeed, turnSpeed, waypointTolerance};
  if (drive.Step(transform(), target->position(), Time::deltaTime)) AdvanceWaypointIndex();
}

void CarMovement::AdvanceWaypointIndex() {
  if (waypoints.empty()) return;
  _currentWaypointIndex += 1;
  if (_currentWaypointIndex >= int(waypoints.size())) {
    if (loopPath) {
      _currentWaypointIndex = 0;
    } else {
      // Keeps the index valid: with three waypoints it goes back from 3 to 2.
      _currentWaypointIndex = int(waypoints.size()) - 1;
      _isMoving = false;
    }
  }
}

}  // namespace kh
