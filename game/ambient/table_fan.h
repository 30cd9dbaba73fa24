// A fan: its head swings from side to side about its vertical axis while its blades spin about
// their own forward axis. A ceiling fan is the same with blades only, laid so that their forward
// axis points up.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace kh {

class Transform;

class TableFan : public Component {
 public:
  Handle<Transform> fanBody;  // the swinging head
  float startAngle = -60.0f;  // degrees about the local vertical axis
  float endAngle = 60.0f;
  float oscillationSpeed = 30.0f;  // degrees per second
  Handle<Transform> fanBlades;
  float bladeRotationSpeed = 720.0f;  // degrees per second
  float currentAngle = 0.0f;
  bool movingToEnd = true;

  void RotateBlades();
  void OscillateFanBody();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace kh
