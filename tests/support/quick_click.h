// A click as a quick mouse (or a late frame) brings it: the press and the release at the centre
// of a named button, both in one frame.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh::testing {

// Runs the frame of the click; false when no active button has that name.
inline bool ClickInOneFrame(Engine& engine, const std::string& button,
                            InputEvent::Type down = InputEvent::Type::MouseDown,
                            InputEvent::Type up = InputEvent::Type::MouseUp) {
  GameObject* target = nullptr;
  for (Button* b : engine.scene().FindObjectsOfType<Button>())
    if (b->gameObject()->name() == button) target = b->gameObject();
  auto* rect = target ? target->GetComponent<RectTransform>() : nullptr;
  if (!rect) return false;
  glm::vec3 corners[4];
  rect->GetWorldCorners(corners);
  InputEvent press;
  press.type = down;
  press.position = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
  InputEvent release = press;
  release.type = up;
  engine.Inject(press);
  engine.Inject(release);
  engine.RunFrame();
  return true;
}

}  // namespace kh::testing
