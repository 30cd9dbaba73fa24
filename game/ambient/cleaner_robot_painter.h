// The part of a cleaning robot that paints the floor clean: every frame a ray goes down from
// rayPos, and where it meets the dirty floor that floor is cleaned around the point.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/physics.h"

namespace kh {

class FloorCleanSurface;
class Transform;

class CleanerRobotPainter : public Component {
 public:
  Handle<FloorCleanSurface> cleanSurface;
  Handle<Transform> rayPos;  // none: the painter's own object
  int raycastMask = ~0;
  float _stampTimer = 0.0f;

 protected:
  void Update() override;
};

}  // namespace kh
