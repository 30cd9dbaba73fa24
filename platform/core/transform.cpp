/*
 * Derives world placement from local position, rotation and scale by walking the parent links, and
 * edits the hierarchy those links form. The plain getters recompute on every read, so a local
 * field can be written directly with nothing to notify. World setters go the other way and store
 * the local value that gives the requested result under the current parent. Validated serves
 * queries that read many transforms, keeping a matrix and its inverse until something they were
 * built from changes. parent_ and the parent's children_ list mirror each other, so both must
 * change together.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/core/game_object.h"

namespace kh {

const LifeToken& Transform::lifeToken() const { return owner_->lifeToken(); }

glm::quat Transform::FromEuler(const glm::vec3& d) {
  // Applied z, then x, then y, so a yaw turns the already tilted object.
  glm::vec3 r = glm::radians(d);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
  // Inverse of FromEuler (y * x * z order), angles in [0, 360).
  glm::mat3 m = glm::mat3_cast(q);
  // Matrices are indexed column first, and in y * x * z order this element is -sin(x). Rounding
  // can push it slightly past 1, where asin would return NaN, hence the clamp.
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x at 90 or -90 degrees, yaw and roll turn about the same axis and only their
    // combination survives. Roll becomes 0 and yaw carries both: (90, 50, 20) comes back as (90,
    // 30, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    deg[i] = std::fmod(deg[i], 360.0f);
    if (deg[i] < 0) deg[i] += 360.0f;
    // A tiny negative angle such as -0.0001 has just become 359.9999; snapping it to 0 keeps an
    // unrotated axis reading as 0.
    if (deg[i] > 359.9995f) deg[i] = 0.0f;
  }
  return deg;
}

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
  m *= glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 m = localMatrix();
  for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

const Transform::WorldCache& Transform::Validated() const {
  WorldCache& c = cache_;
  // Already checked in this query, so the fields are not compared again; a move made since then
  // shows only after the next BeginQuery.
  if (c.stamp != 0 && c.epoch == queryEpoch_) return c;
  // The parent goes first: if anything above changed, its stamp is new by the time it is compared
  // here, and the rebuild spreads down the chain.
  const WorldCache* p = parent_ ? &parent_->Validated() : nullptr;
  const std::uint64_t parentStamp = p ? p->stamp : 0;
  if (c.stamp == 0 || c.position != localPosition || c.rotation != localRotation ||
      c.scale != localScale || c.parent != parent_ || c.parentStamp != parentStamp) {
    c.position = localPosition;
    c.rotation = localRotation;
    c.scale = localScale;
    c.parent = parent_;
    c.parentStamp = parentStamp;
    c.world = p ? p->world * localMatrix() : localMatrix();
    c.inverse = glm::inverse(c.world);
    // One counter serves all transforms and starts at 1, so no two rebuilds share a stamp and 0
    // stays free for "never built" and "no parent".
    c.stamp = nextStamp_++;
  }
  c.epoch = queryEpoch_;
  return c;
}

glm::vec3 Transform::position() const {
  if (!parent_) return localPosition;
  return glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition, 1.0f));
}

void Transform::SetPosition(const glm::vec3& world) {
  if (!parent_) {
    localPosition = world;
    return;
  }
  localPosition = glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::quat Transform::rotation() const {
  glm::quat q = localRotation;
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation * q;
  return q;
}

void Transform::SetRotation(const glm::quat& world) {
  // Solves parent * local = world for the local rotation.
  localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale;
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale;
  return s;
}

glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { localRotation = FromEuler(d); }
glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(FromEuler(d)); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }

void Transform::Rotate(const glm::vec3& d) { localRotation = localRotation * FromEuler(d); }

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // Activation and world placement must be read before the links change, as all of them depend on
  // the old parent.
  bool wasActive = owner_->activeInHierarchy();
  glm::vec3 wp = position();
  glm::quat wr = rotation();
  glm::vec3 ws = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // A world scale of 6 under a parent scale of 2 gives a local 3. A parent scale of 0 cannot be
    // divided out, so the world value is stored as it is.
    for (int i = 0; i < 3; ++i) localScale[i] = ps[i] != 0.0f ? ws[i] / ps[i] : ws[i];
  }
  owner_->OnHierarchyActivationMaybeChanged(wasActive);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* other) const {
  // The walk starts at this transform, so it counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The limit is the size after removal: moving the first of three children to index 2 puts it
  // last, and SetAsLastSibling's 3 is clamped to 2.
  index = std::clamp(index, 0, int(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(int(parent_->children_.size()));
}

Transform* Transform::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_->name() == head) {
      if (slash == std::string::npos) return c;
      // If this branch lacks the rest of the path, the search goes on to the next sibling with the
      // same name.
      if (Transform* found = c->Find(path.substr(slash + 1))) return found;
    }
  }
  // For a plain name, direct children have all been tried by now, so a direct child wins over a
  // deeper match.
  if (slash == std::string::npos) {
    for (Transform* c : children_)
      if (Transform* found = c->Find(path)) return found;
  }
  return nullptr;
}

}  // namespace kh
