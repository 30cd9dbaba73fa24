// Keeps a UI element over a moving object of the room: every frame the object's place on the
// screen, through the main camera, becomes the element's place on its canvas.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace kh {

class Camera;
class Canvas;
class GameObject;
class RectTransform;

class UiWorldPositioner : public Component {
 public:
  Handle<RectTransform> rect;  // its own
  Handle<GameObject> _targetObject;
  Handle<Camera> _cam;
  Handle<Canvas> _canvas;

  void SetFollowTarget(GameObject* obj);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace kh
