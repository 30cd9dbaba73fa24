// A car (or any small vehicle of the scenery) driving along a chain of waypoints, looping or
// stopping at the last one.
#pragma once

#include <vector>

#include "game/ambient/waypoint_drive.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace kh {

class Transform;

class CarMovement : public Component {
 public:
  std::vector<Handle<Transform>> waypoints;
  float moveSpeed = 2.5f;
  float turnSpeed = 8.0f;
  float waypointTolerance = 0.05f;
  bool loopPath = true;
  int _currentWaypointIndex = 0;
  bool _isMoving = true;
  bool _rotatorsActive = false;

  void UpdateMovement();
  void AdvanceWaypointIndex();

 protected:
  void Update() override { UpdateMovement(); }
};

}  // namespace kh
