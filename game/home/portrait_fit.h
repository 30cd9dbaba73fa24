// Keeps a page laid out for the portrait reference screen whole on any window: its rectangle
// stays the reference size, centred in its parent, scaled down (never up) until it fits. A
// landscape or desktop window shows the page as a portrait column in the middle.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/component.h"

namespace kh {

class PortraitFit : public Component {
 public:
  glm::vec2 referenceSize{1080.0f, 1920.0f};  // canvas units

  // Sizes and scales the rectangle for its parent's current size.
  void Fit();

 protected:
  void Start() override { Fit(); }
  void LateUpdate() override { Fit(); }
};

}  // namespace kh
