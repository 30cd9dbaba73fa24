// Keeps a panel whole on any window: scales its object down, evenly, when the parent rectangle
// is smaller than the size the panel was designed for (plus a margin); never scales it up.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/component.h"

namespace kh {

class UiFitScale : public Component {
 public:
  glm::vec2 designSize{1080.0f, 1920.0f};  // canvas units the contents need
  float margin = 24.0f;                    // kept free on every side

  // The scale for a parent of this size: 1 when the design fits, smaller when it does not.
  static float ScaleFor(glm::vec2 parent, glm::vec2 design, float margin);
  void Fit();

 protected:
  void OnEnable() override;
  void LateUpdate() override;
};

}  // namespace kh
