#include "game/interaction/camera_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/clues/clue_element.h"
#include "game/clues/level.h"
#include "game/core/main_controller.h"
#include "game/core/screen_area.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"

namespace kh {
namespace {

// How near the eased position must come to the target, in screen pixels, to be there.
constexpr float kArrivedPixels = 0.25f;

}  // namespace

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

void CameraController::Update() {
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
  glm::vec2 about = glm::vec2(Input::mousePosition());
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
      about = (a.position + b.position) * 0.5f;
    }
  }
  // Once the level is won or failed (the win card, the fail panel), and while the game's time is
  // held (the pause panel, its settings), the room stays as it is under them: a wheel turned or
  // a pinch made there zooms nothing, as a press there pans nothing.
  const GameState state = MainController::CurrentState();
  if (Time::timeScale <= 0.0f || state == GameState::Levelwin || state == GameState::Levelfail)
    z = 0.0f;
  if (std::abs(z) > 0.01f) {
    // As in a map: what is under the cursor or between the fingers stays there.
    ZoomAbout(about, std::clamp(targetOrthoSize - z * zoomSpeed, minOrthoSize, maxOrthoSize));
    isZoomAnimating = true;
  }
}

glm::vec3 CameraController::GroundPointAt(glm::vec2 screen, glm::vec3 position, float size) const {
  Camera* camera = cam.get();
  if (!camera) return position;
  Transform& t = camera->transform();
  const glm::vec3 savedPosition = t.position();
  const float savedSize = camera->orthographicSize;
  t.SetPosition(position);
  camera->orthographicSize = size;
  Ray ray = camera->ScreenPointToRay(screen);
  t.SetPosition(savedPosition);
  camera->orthographicSize = savedSize;
  if (std::abs(ray.direction.y) < 1e-6f) return ray.origin;
  const float d = (groundHeight - ray.origin.y) / ray.direction.y;
  return ray.origin + ray.direction * d;
}

void CameraController::ZoomAbout(glm::vec2 screen, float newSize) {
  const float oldSize = targetOrthoSize > 0.0f ? targetOrthoSize : (cam ? cam->orthographicSize : newSize);
  if (cam) {
    // Where the pointer's floor point is in the view the camera is heading for, and where the
    // same pixel would land at the new size: the difference is how far the target moves.
    glm::vec3 before = GroundPointAt(screen, targetPosition, oldSize);
    glm::vec3 after = GroundPointAt(screen, targetPosition, newSize);
    targetOrthoSize = newSize;
    targetPosition = ClampPosition(targetPosition + glm::vec3(before.x - after.x, 0.0f, before.z - after.z));
  } else {
    targetOrthoSize = newSize;
  }
}

void CameraController::SmoothlyMoveToTarget() {
  if (!cam) return;
  targetPosition = ClampPosition(targetPosition);
  float k = std::clamp(Time::unscaledDeltaTime * moveSpeed, 0.0f, 1.0f);
  glm::vec3 current = cam->transform().position();
  if (current == targetPosition) return;
  glm::vec3 next = current + (targetPosition - current) * k;
  // The easing never quite arrives: within a quarter of a pixel of the target, the camera is
  // there. Without the snap it creeps for seconds by amounts nobody sees, and every frame of the
  // creep draws the room again.
  const float pixel = 2.0f * cam->orthographicSize / float(std::max(cam->pixelHeight(), 1));
  if (glm::length(targetPosition - next) <= kArrivedPixels * pixel) next = targetPosition;
  cam->transform().SetPosition(next);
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
    const float s = targetOrthoSize > 0.0f ? targetOrthoSize : camera->orthographicSize;
    // The open part's corners on the floor, relative to the camera, at the zoom the camera is
    // heading for (with a tilted camera the floor under the screen is not under the camera).
    const ScreenRect open = ScreenArea::Open(camera->pixelWidth(), camera->pixelHeight());
    const glm::vec3 at = camera->transform().position();
    glm::vec3 lo = GroundPointAt(open.min(), at, s) - at;
    glm::vec3 hi = GroundPointAt(open.max(), at, s) - at;
    const float offLeft = std::min(lo.x, hi.x), offRight = std::max(lo.x, hi.x);
    const float offNear = std::min(lo.z, hi.z), offFar = std::max(lo.z, hi.z);
    // A pitched camera shows a raised thing further up the screen than the floor under it, so the
    // view may reach past the far marker by the lean of the highest clue: a clue on a cabinet by
    // the far wall must come out from under the HUD.
    const float lean = camera->heightLean() * raisedTop;
    auto clampAxis = [](float v, float lo, float hi) {
      if (hi < lo) lo = hi = (lo + hi) / 2.0f;  // narrower than the open part: centre
      return std::clamp(v, lo, hi);
    };
    position.x = clampAxis(position.x, xMin->position().x - offLeft, xMax->position().x - offRight);
    position.z = clampAxis(position.z, zMin->position().z - offNear, zMax->position().z + lean - offFar);
  }
  if (camera) position.y = camera->transform().position().y;
  return position;
}

void CameraController::FrameInOpenArea(const std::vector<glm::vec3>& given, float closest) {
  Camera* camera = cam ? cam.get() : Camera::main();
  if (!camera || given.empty()) return;
  cam = camera;
  // Each point where the floor shows it: a leaning view draws a raised thing over the floor
  // further along the lean, and the framing below works on the floor.
  std::vector<glm::vec3> points;
  for (const glm::vec3& p : given) {
    const glm::vec3 s = camera->WorldToScreenPoint(p);
    points.push_back(GroundPointAt({s.x, s.y}, camera->transform().position(), camera->orthographicSize));
  }
  const ScreenRect open = ScreenArea::Open(camera->pixelWidth(), camera->pixelHeight());
  const glm::vec3 at = camera->transform().position();
  // Floor size of the open part per unit of orthographic size (linear for an orthographic view).
  glm::vec3 a = GroundPointAt(open.min(), at, 1.0f), b = GroundPointAt(open.max(), at, 1.0f);
  const float perW = std::max(std::abs(b.x - a.x), 1e-4f), perD = std::max(std::abs(b.z - a.z), 1e-4f);
  glm::vec2 mn(points[0].x, points[0].z), mx = mn;
  for (const glm::vec3& p : points) {
    mn = glm::min(mn, glm::vec2(p.x, p.z));
    mx = glm::max(mx, glm::vec2(p.x, p.z));
  }
  // A margin of a tenth of the open part on every side, so nothing sits on its edge.
  const float margin = 1.25f;
  // The room's own start view stands when it already shows every point in the open part, away
  // from its edges, and leaves no bare floor beside the room.
  auto insideOpen = [&](glm::vec3 position, float size, float inset) {
    glm::vec3 lo = GroundPointAt(open.min(), position, size), hi = GroundPointAt(open.max(), position, size);
    const float lx = std::min(lo.x, hi.x), hx = std::max(lo.x, hi.x);
    const float lz = std::min(lo.z, hi.z), hz = std::max(lo.z, hi.z);
    const float px = (hx - lx) * inset, pz = (hz - lz) * inset;
    for (const glm::vec3& p : points)
      if (p.x < lx + px || p.x > hx - px || p.z < lz + pz || p.z > hz - pz) return false;
    return true;
  };
  {
    const float saved = targetOrthoSize;
    targetOrthoSize = std::clamp(camera->orthographicSize, minOrthoSize, maxOrthoSize);
    const glm::vec3 authored = ClampPosition(at);
    const bool fillsWidth =
        !hasBounds() || (xMax->position().x - xMin->position().x) + 1e-3f >= perW * targetOrthoSize;
    if (fillsWidth && insideOpen(authored, targetOrthoSize, 0.08f)) {
      camera->transform().SetPosition(authored);
      camera->orthographicSize = targetOrthoSize;
      targetPosition = authored;
      isZoomAnimating = false;
      isDragging = false;
      return;
    }
    targetOrthoSize = saved;
  }
  // On a wide screen the room's own zoom would leave bare floor beside a narrow room: come in
  // as far as the room still fills the open part's width.
  if (hasBounds()) {
    const float fill = (xMax->position().x - xMin->position().x) / perW;
    closest = std::min(closest, std::max(fill, minOrthoSize));
  }
  // The whole set the player reads first is shown, however far apart its clues are.
  float size = std::max({closest, (mx.x - mn.x) * margin / perW, (mx.y - mn.y) * margin / perD});
  size = std::clamp(size, minOrthoSize, maxOrthoSize);
  // Centre the points in the open part: move by how far their middle is from the floor point
  // under the open part's centre.
  const glm::vec2 mid = (mn + mx) * 0.5f;
  auto centreOn = [&](glm::vec2 target, float sz) {
    glm::vec3 c = GroundPointAt(open.center(), at, sz);
    return glm::vec3(at.x + target.x - c.x, at.y, at.z + target.y - c.z);
  };
  targetOrthoSize = size;
  glm::vec3 position = ClampPosition(centreOn(mid, size));
  // Too wide to frame whole: the first point (the clue the player reads first) must show.
  glm::vec3 first = GroundPointAt(open.min(), position, size);
  glm::vec3 last = GroundPointAt(open.max(), position, size);
  const float inset = 0.08f;
  const float lx = std::min(first.x, last.x), hx = std::max(first.x, last.x);
  const float lz = std::min(first.z, last.z), hz = std::max(first.z, last.z);
  const float padX = (hx - lx) * inset, padZ = (hz - lz) * inset;
  glm::vec3 shift(0.0f);
  if (points[0].x < lx + padX) shift.x = points[0].x - (lx + padX);
  if (points[0].x > hx - padX) shift.x = points[0].x - (hx - padX);
  if (points[0].z < lz + padZ) shift.z = points[0].z - (lz + padZ);
  if (points[0].z > hz - padZ) shift.z = points[0].z - (hz - padZ);
  position = ClampPosition(position + shift);
  camera->transform().SetPosition(position);
  camera->orthographicSize = size;
  targetPosition = position;
  isZoomAnimating = false;
  isDragging = false;
}

}  // namespace kh
