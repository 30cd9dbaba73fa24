// A robot vacuum cleaner driving along its waypoints with its two side brushes spinning. What it
// cleans is the work of the painter and the dirt remover on the same object.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace kh {

class Transform;

class CleanerRobot : public Component {
 public:
  std::vector<Handle<Transform>> waypoints;
  float moveSpeed = 2.5f;
  float turnSpeed = 8.0f;
  float waypointTolerance = 0.05f;
  bool loopPath = true;
  Handle<Transform> leftCleanerRotator;
  Handle<Transform> rightCleanerRotator;
  float defaultRotatorDegreesPerSecond = 360.0f;
  int _currentWaypointIndex = 0;
  bool _isMoving = true;
  bool _rotatorsActive = false;
  float _rotatorDegreesPerSecond = 0.0f;  // never negative

  void SetWaypoints(std::vector<Handle<Transform>> newWaypoints, bool resetToFirst);
  void SetMovementEnabled(bool enabled) { _isMoving = enabled; }
  void RotateRotators(float degreesPerSecond);
  void StopRotators() { _rotatorsActive = false; }
  bool isMoving() const { return _isMoving; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void MovementStep();
  void BrushStep();
  void AdvanceWaypointIndex();
};

}  // namespace kh
