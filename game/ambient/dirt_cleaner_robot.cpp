/*
 * At each check a sphere query gathers nearby colliders, and the dirt whose centre lies close
 * under the robot is hidden. Only when that hides nothing does a downward ray look for one more
 * piece. Both ways end in DeactivateDirtPiece, which does the counting.
 */
#include "game/ambient/dirt_cleaner_robot.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"

namespace kh {

void DirtCleanerRobot::Update() {
  timeSinceLastCheck += Time::deltaTime;
  if (timeSinceLastCheck < checkInterval) return;
  // Reset to zero, not reduced by the interval, so a long frame still makes a single check.
  timeSinceLastCheck = 0.0f;
  if (!CleanNearbyDirtPieces()) RaycastFallback();
}

bool DirtCleanerRobot::IsTaggedAsDirt(const GameObject* t) const {
  if (!t) return false;
  if (t->tag == dirtTag) return true;
  if (deactivateTaggedParentIfChild)
    if (Transform* p = t->transform().parent()) return p->gameObject()->tag == dirtTag;
  return false;
}

glm::vec3 DirtCleanerRobot::GetWorldCenter(const Collider& col) { return col.bounds().center; }

bool DirtCleanerRobot::CleanNearbyDirtPieces() {
  glm::vec3 me = transform().position();
  bool hid = false;
  for (Collider* col : Physics::OverlapSphere(me, searchRadius, dirtLayerMask)) {
    // Hiding a tagged parent makes its other colliders inactive, so they are skipped here and the
    // piece counts once.
    if (!col || !col->gameObject()->activeInHierarchy() || !IsTaggedAsDirt(col->gameObject()))
      continue;
    glm::vec3 c = GetWorldCenter(*col);
    lastCandidateCenter = c;
    // Positive when the dirt is lower: with the defaults, a robot at height 0.5 takes centres from
    // 0.58 down to -0.1.
    float dy = me.y - c.y;
    bool under = std::abs(c.x - me.x) <= xzAlignmentThreshold &&
                 std::abs(c.z - me.z) <= xzAlignmentThreshold && dy >= -verticalAboveTolerance &&
                 dy <= maxVerticalBelowDistance;
    if (!under) continue;
    DeactivateDirtPiece(*col);
    hid = true;
  }
  return hid;
}

void DirtCleanerRobot::RaycastFallback() {
  // The ray meets surfaces, not centres, so it can find a wide piece whose centre is too far
  // aside.
  Ray ray{transform().position() + glm::vec3(0, 0.1f, 0), {0, -1, 0}};
  RaycastHit hit;
  if (!Physics::Raycast(ray, hit, maxVerticalBelowDistance + 0.2f, dirtLayerMask)) return;
  if (!hit.collider || !IsTaggedAsDirt(hit.collider->gameObject())) return;
  lastCandidateCenter = GetWorldCenter(*hit.collider);
  DeactivateDirtPiece(*hit.collider);
}

void DirtCleanerRobot::DeactivateDirtPiece(Collider& col) {
  GameObject* piece = col.gameObject();
  if (deactivateTaggedParentIfChild)
    if (Transform* p = piece->transform().parent())
      if (p->gameObject()->tag == dirtTag) piece = p->gameObject();
  if (!piece->activeSelf()) return;
  piece->SetActive(false);
  ++piecesCleaned;
}

}  // namespace kh
