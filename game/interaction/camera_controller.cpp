#include "game/interaction/camera_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/clues/clue_element.h"
#include "game/clues/level.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"

namespace kh {

void CameraController::Start() {
  cam = Camera::main();
  if (cam) {
    targetPosition = cam->transform().position();
    targetOrthoSize = cam->orthographicSize;
  }
  AdoptLevelBoundsIfMissing();
  DetachMarkers();
}

void CameraController::OnEnable() {
  nextInsetMeasure_ = 0.0;
  if (!cam) cam = Camera::main();
  if (cam) {
    // Whatever moved the camera while the controller was off, play resumes from there.
    targetPosition = cam->transform().position();
    targetOrthoSize = cam->orthographicSize;
    isZoomAnimating = false;
  }
  AdoptLevelBoundsIfMissing();
}

void CameraController::AdoptLevelBoundsIfMissing() {
  if (hasBounds()) return;
  if (Level* level = scene().FindObjectOfType<Level>()) UseBoundsOf(*level);
}

void CameraController::UseBoundsOf(const Level& level) {
  if (!(level.xMin && level.xMax && level.zMin && level.zMax)) return;
  xMin = level.xMin;
  xMax = level.xMax;
  zMin = level.zMin;
  zMax = level.zMax;
  raisedTop = 0.0f;
  for (const Handle<ClueElement>& clue : level._allCluesList)
    if (clue)
      if (auto* box = clue->gameObject()->GetComponent<Collider>())
        raisedTop = std::max(raisedTop, box->bounds().max().y);
  DetachMarkers();
}

void CameraController::DetachMarkers() {
  // The bounds stay fixed in the world from now on, whatever moves their old parents.
  for (Transform* t : {xMin.get(), xMax.get(), zMin.get(), zMax.get()})
    if (t && t->parent()) t->SetParent(nullptr, true);
}

void CameraController::MeasureInsets() {
  EventSystem* events = EventSystem::current();
  if (!events || Time::unscaledTime < nextInsetMeasure_) return;
  // The panel folds and unfolds now and then; a look costs some 90 UI hit tests, so it is rare.
  nextInsetMeasure_ = Time::unscaledTime + 2.0;
  const float w = float(Screen::width), h = float(Screen::height);
  const float step = std::max(8.0f, h / 54.0f);
  // The furthest UI from each edge within 45 % of the screen, looked for on two columns, so a
  // bar with a margin or gaps between its chips still counts whole.
  auto band = [&](bool fromBottom) {
    float furthest = 0.0f;
    for (float d = step * 0.5f; d < h * 0.45f; d += step)
      for (float x : {w * 0.35f, w * 0.65f})
        if (!events->RaycastAll({x, fromBottom ? d : h - d}).empty()) furthest = d + step * 0.5f;
    return furthest;
  };
  bottomInset = band(true);
  topInset = band(false);
}

void CameraController::Update() {
  if (measureInsets) MeasureInsets();
  if (controlsLocked) return;
  HandleDrag();
  HandleZoom();
  SmoothlyMoveToTarget();
  if (isZoomAnimating) SmoothlyZoomToTarget();
}

void CameraController::SetTargetPosition(glm::vec3 position) {
  targetPosition = ClampPosition(position);
  isDragging = false;
}

void CameraController::SetTargetOrthoSize(float orthoSize) {
  targetOrthoSize = std::clamp(orthoSize, minOrthoSize, maxOrthoSize);
  isZoomAnimating = true;
}

void CameraController::SetControlsLocked(bool locked) { controlsLocked = locked; }

void CameraController::ResetCamera() {
  targetPosition = ClampPosition(glm::vec3(0.0f));
  targetOrthoSize = std::clamp((minOrthoSize + maxOrthoSize) / 2.0f, minOrthoSize, maxOrthoSize);
  isZoomAnimating = true;
  isDragging = false;
}

bool CameraController::PointerOverUI() const {
  EventSystem* events = EventSystem::current();
  if (!events) return false;
  if (Input::touchCount() > 0) return events->IsPointerOverGameObject(Input::GetTouch(0).fingerId);
  return events->IsPointerOverGameObject(-1);
}

glm::vec3 CameraController::PointerPosition() const {
  if (Input::touchCount() > 0) return glm::vec3(Input::GetTouch(0).position, 0.0f);
  return Input::mousePosition();
}

void CameraController::HandleDrag() {
  // Whether the pointer is over the UI is a hit test through every canvas: asked only while a
  // press starts or a drag goes on, at most once a frame.
  int overUIState = -1;
  auto overUI = [&] {
    if (overUIState < 0) overUIState = PointerOverUI() ? 1 : 0;
    return overUIState == 1;
  };
  const bool buttonDown = Input::GetMouseButtonDown(0);
  const bool touchBegan = !buttonDown && Input::touchCount() == 1 &&
                          Input::GetTouch(0).phase == TouchPhase::Began;
  if ((buttonDown || touchBegan) && !overUI()) {
    isDragging = true;
    glm::vec3 p = PointerPosition();
    if (cam) dragOrigin = cam->ScreenToWorldPoint(p);
    if (cam) originPosition = cam->transform().position();
    lastInputPosition = p;
    currentVelocity = glm::vec3(0.0f);
  }
  if (Input::GetMouseButtonUp(0) ||
      (Input::touchCount() > 0 && (Input::GetTouch(0).phase == TouchPhase::Ended ||
                                   Input::GetTouch(0).phase == TouchPhase::Canceled)))
    isDragging = false;
  if (!isDragging) return;
  if (overUI()) {
    isDragging = false;  // a drag that reaches the UI ends
    return;
  }
  glm::vec3 p = PointerPosition();
  glm::vec3 d = p - lastInputPosition;
  if (cam && glm::dot(d, d) >= deadZone * deadZone) {
    // One pixel is the same world size on both axes of an orthographic view, so the world moves
    // with the finger horizontally as well as vertically, whatever the screen's shape.
    float w = 2.0f * cam->orthographicSize / float(cam->pixelHeight());
    targetPosition = ClampPosition({targetPosition.x - d.x * w * panSensitivity, targetPosition.y,
                                    targetPosition.z - d.y * w * panSensitivity});
  }
  lastInputPosition = p;
}

void CameraController::HandleZoom() {
  float z = 0.0f;
  const float wheel = Input::mouseScrollDelta().y;
  if (std::abs(wheel) > 0.01f) {
    z = wheel;
  } else if (Input::touchCount() == 2) {
    isDragging = false;  // a pinch cancels a drag; only a new press starts one again
    Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    if (a.phase == TouchPhase::Moved || b.phase == TouchPhase::Moved) {
      float now = glm::length(a.position - b.position);
      float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
      if (std::abs(now - before) > deadZone) z = (now - before) * 0.1f;
    }
  }
  if (std::abs(z) > 0.01f) {
    targetOrthoSize = std::clamp(targetOrthoSize - z * zoomSpeed, minOrthoSize, maxOrthoSize);
    isZoomAnimating = true;
  }
}

void CameraController::SmoothlyMoveToTarget() {
  if (!cam) return;
  targetPosition = ClampPosition(targetPosition);
  float k = std::clamp(Time::unscaledDeltaTime * moveSpeed, 0.0f, 1.0f);
  glm::vec3 current = cam->transform().position();
  cam->transform().SetPosition(current + (targetPosition - current) * k);
}

void CameraController::SmoothlyZoomToTarget() {
  if (!cam) return;
  float k = std::clamp(Time::unscaledDeltaTime * moveSpeed, 0.0f, 1.0f);
  float size = cam->orthographicSize + (targetOrthoSize - cam->orthographicSize) * k;
  if (std::abs(size - targetOrthoSize) < 0.01f) {
    size = targetOrthoSize;
    isZoomAnimating = false;
  }
  cam->orthographicSize = size;
}

glm::vec3 CameraController::ClampPosition(glm::vec3 position) {
  Camera* camera = cam.get();
  if (camera && hasBounds()) {
    float s = targetOrthoSize > 0.0f ? targetOrthoSize : camera->orthographicSize;
    // The view is measured at the zoom the camera is heading for.
    float saved = camera->orthographicSize;
    camera->orthographicSize = s;
    glm::vec3 bl = camera->ScreenToWorldPoint({0.0f, 0.0f, camera->nearClipPlane});
    glm::vec3 tr = camera->ScreenToWorldPoint(
        {float(camera->pixelWidth()), float(camera->pixelHeight()), camera->nearClipPlane});
    camera->orthographicSize = saved;
    float hw = std::abs(tr.x - bl.x) / 2.0f;
    float hd = std::abs(tr.z - bl.z) / 2.0f;

    // World depth of the UI bands at the target zoom: the view may reach that much further.
    const float perPixel = 2.0f * s / float(camera->pixelHeight());
    const float below = bottomInset * perPixel,
                above = topInset * perPixel + camera->heightLean() * raisedTop;
    auto clampAxis = [](float v, float lo, float hi) {
      if (hi < lo) lo = hi = (lo + hi) / 2.0f;  // narrower than the view: centre
      return std::clamp(v, lo, hi);
    };
    position.x = clampAxis(position.x, xMin->position().x + hw, xMax->position().x - hw);
    position.z = clampAxis(position.z, zMin->position().z + hd - below, zMax->position().z - hd + above);
  }
  if (camera) position.y = camera->transform().position().y;
  return position;
}

}  // namespace kh
