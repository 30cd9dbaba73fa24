/*
 * Pins a UI element to a world object by carrying the object's position from world space to screen
 * pixels, and from there into the canvas rectangle's local units. Start looks up the element,
 * canvas and camera, and Update does nothing until those and a target exist.
 */
#include "game/hud/ui_world_positioner.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace kh {

void UiWorldPositioner::Start() {
  rect = gameObject()->GetComponent<RectTransform>();
  // Only the topmost ancestor is searched, so a nested canvas is not picked up.
  _canvas = transform().root()->gameObject()->GetComponent<Canvas>();
  _cam = Camera::main();
}

void UiWorldPositioner::SetFollowTarget(GameObject* obj) { _targetObject = obj; }

void UiWorldPositioner::Update() {
  if (!_targetObject || !_cam || !_canvas || !rect) return;
  glm::vec3 screen = _cam->WorldToScreenPoint(_targetObject->transform().position());
  auto* canvasRect = _canvas->gameObject()->GetComponent<RectTransform>();
  if (!canvasRect) return;
  // An overlay canvas is in screen pixels; the others see the screen through their camera.
  const Camera* canvasCam =
      _canvas->renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : _canvas->worldCamera;
  glm::vec2 local(0.0f);
  // When the conversion fails, the element keeps its last position.
  if (RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, {screen.x, screen.y},
                                                               canvasCam, local))
    rect->SetAnchoredPosition(local);
}

}  // namespace kh
