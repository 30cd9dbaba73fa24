// The pan-and-zoom camera above the room: one finger (or the mouse) drags the view, two fingers
// (or the wheel) zoom. Input moves a target position and size; every frame the camera eases
// towards both, held inside the level's markers so the view never shows beyond them.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace kh {

class Camera;
class Level;
class GameObject;
class Transform;

class CameraController : public Component {
 public:
  float zoomSpeed = 0.5f;  // size change per unit of zoom input
  float minOrthoSize = 2.5f;
  float maxOrthoSize = 12.0f;
  float moveSpeed = 10.0f;  // easing rate per second of position and size
  float dragSmoothness = 12.0f;
  float deadZone = 0.1f;  // pixels
  float panSensitivity = 1.0f;
  // World x of xMin/xMax and world z of zMin/zMax bound the area the view may show. When unset,
  // the placed level's markers are taken.
  Handle<Transform> xMin, xMax, zMin, zMax;
  Handle<Camera> cam;
  glm::vec3 dragOrigin{0.0f};
  glm::vec3 originPosition{0.0f};
  glm::vec3 targetPosition{0.0f};
  glm::vec3 currentVelocity{0.0f};
  float targetOrthoSize = 0.0f;
  bool isZoomAnimating = false;
  bool isDragging = false;
  bool controlsLocked = false;
  glm::vec3 lastInputPosition{0.0f};  // screen pixels
  // Height of the floor the view is measured on (the rooms stand on y = 0).
  float groundHeight = 0.0f;
  // Height of the highest clue's top. A pitched camera shows a raised thing further up the
  // screen than the floor under it, so the view may reach that much past the top marker: a clue
  // on a cabinet by the far wall must come out from under the HUD. Taken from the level's clues
  // with its markers.
  float raisedTop = 0.0f;

  void SetTargetPosition(glm::vec3 position);
  // Requests a zoom, clamped to [minOrthoSize, maxOrthoSize].
  void SetTargetOrthoSize(float orthoSize);
  // Locked: no input, no easing, no zoom, until unlocked.
  void SetControlsLocked(bool locked);
  void ResetCamera();
  // Holds a camera position so that the open part of the screen (what the HUD and the clue
  // panel leave free) shows nothing beyond the markers at the target zoom, yet can reach every
  // marker: a clue by a wall can always be brought out from under the UI. An axis narrower than
  // the open part centres the room in it.
  glm::vec3 ClampPosition(glm::vec3 position);
  // Places the camera at once (and its targets) so that the floor points given are framed in
  // the open part of the screen, the first of them kept inside it whatever else does not fit,
  // zoomed no closer than `closest` and no wider than maxOrthoSize.
  void FrameInOpenArea(const std::vector<glm::vec3>& points, float closest);
  // The floor point under a screen pixel (bottom-left origin) for the camera at `position`
  // with orthographic size `size`.
  glm::vec3 GroundPointAt(glm::vec2 screen, glm::vec3 position, float size) const;
  // Takes the level's four markers as the bounds (each detached so the bounds stay fixed).
  void UseBoundsOf(const Level& level);
  bool hasBounds() const { return xMin && xMax && zMin && zMax; }

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void HandleDrag();
  void HandleZoom();
  void SmoothlyMoveToTarget();
  void SmoothlyZoomToTarget();
  bool PointerOverUI() const;
  glm::vec3 PointerPosition() const;
  void AdoptLevelBoundsIfMissing();
  // Keeps the floor point under `screen` where it is while the target size goes to newSize.
  void ZoomAbout(glm::vec2 screen, float newSize);
  void DetachMarkers();
};

}  // namespace kh
