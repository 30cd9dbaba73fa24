/*
 * Each frame a ray is cast along the painter's own down direction, from rayPos if set, and the
 * point it hits is handed to the floor for recolouring.
 */
#include "game/ambient/cleaner_robot_painter.h"

#include "game/ambient/floor_clean_surface.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace kh {

void CleanerRobotPainter::Update() {
  if (!cleanSurface) return;
  Transform& from = rayPos ? *rayPos : transform();
  Ray ray{from.position(), -transform().up()};
  RaycastHit hit;
  if (Physics::Raycast(ray, hit, std::numeric_limits<float>::infinity(), raycastMask))
    cleanSurface->ColorVertices(hit.point);
}

}  // namespace kh
