/*
 * Each frame the blades turn by a rotation added to their current one, while the head's angle is
 * tracked as a number and written out whole. The head swings between startAngle, which must be the
 * smaller, and endAngle.
 */
#include "game/ambient/table_fan.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace kh {

void TableFan::Start() {
  if (!fanBody) return;
  currentAngle = startAngle;
  fanBody->SetLocalEulerAngles({0.0f, startAngle, 0.0f});
}

void TableFan::Update() {
  RotateBlades();
  OscillateFanBody();
}

void TableFan::RotateBlades() {
  if (!fanBlades) return;
  float degrees = -bladeRotationSpeed * Time::deltaTime;
  fanBlades->localRotation =
      fanBlades->localRotation * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

void TableFan::OscillateFanBody() {
  if (!fanBody) return;
  float delta = oscillationSpeed * Time::deltaTime;
  if (movingToEnd) {
    currentAngle += delta;
    if (currentAngle >= endAngle) {
      // Overshoot is dropped: from 59.8 a step of 0.6 gives 60, and the next such frame goes back
      // to 59.4.
      currentAngle = endAngle;
      movingToEnd = false;
    }
  } else {
    currentAngle -= delta;
    if (currentAngle <= startAngle) {
      currentAngle = startAngle;
      movingToEnd = true;
    }
  }
  fanBody->SetLocalEulerAngles({0.0f, currentAngle, 0.0f});
}

}  // namespace kh
