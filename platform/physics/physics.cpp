#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/render/camera.h"

namespace kh {

void Bounds::Encapsulate(const Bounds& o) {
  glm::vec3 mn = glm::min(min(), o.min()), mx = glm::max(max(), o.max());
  *this = FromMinMax(mn, mx);
}

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->gameObject()->transform() : nullptr; }

void Collider::OnEnable() { Physics::colliders_.push_back(this); }
void Collider::OnDisable() { std::erase(Physics::colliders_, this); }
Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponentInParent<Rigidbody>(); }

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  // Slab test in the collider's local space, where the box is axis aligned.
  const Transform& t = gameObject()->transform();
  glm::mat4 toLocal = t.worldToLocalMatrix();
  glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f)) - center;
  glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
  glm::vec3 half = size * 0.5f;
  float tMin = -std::numeric_limits<float>::infinity(), tMax = std::numeric_limits<float>::infinity();
  int axis = 0;
  float sign = -1.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < -half[i] || o[i] > half[i]) return false;
      continue;
    }
    float a = (-half[i] - o[i]) / d[i], b = (half[i] - o[i]) / d[i];
    float s = -1.0f;
    if (a > b) {
      std::swap(a, b);
      s = 1.0f;
    }
    if (a > tMin) {
      tMin = a;
      axis = i;
      sign = s;
    }
    tMax = std::min(tMax, b);
    if (tMin > tMax) return false;
  }
  if (tMax < 0.0f) return false;
  float tLocal = tMin >= 0.0f ? tMin : 0.0f;  // a ray that starts inside hits at its origin
  glm::vec3 localPoint = o + d * tLocal + center;
  glm::vec3 world = t.TransformPoint(localPoint);
  float dist = glm::dot(world - ray.origin, ray.direction);
  if (dist > maxDistance) return false;
  glm::vec3 n(0.0f);
  n[axis] = sign;
  hit.collider = const_cast<BoxCollider*>(this);
  hit.point = world;
  hit.normal = glm::normalize(t.TransformDirection(n));
  hit.distance = std::max(dist, 0.0f);
  return true;
}

Bounds BoxCollider::bounds() const {
  glm::mat4 m = gameObject()->transform().localToWorldMatrix();
  glm::vec3 half = size * 0.5f;
  glm::vec3 mn(std::numeric_limits<float>::max()), mx(-std::numeric_limits<float>::max());
  for (int i = 0; i < 8; ++i) {
    glm::vec3 corner = center + glm::vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                          i & 4 ? half.z : -half.z);
    glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
    mn = glm::min(mn, w);
    mx = glm::max(mx, w);
  }
  return Bounds::FromMinMax(mn, mx);
}

float SphereCollider::worldRadius() const {
  glm::vec3 s = glm::abs(gameObject()->transform().lossyScale());
  return radius * std::max({s.x, s.y, s.z});
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  glm::vec3 c = gameObject()->transform().TransformPoint(center);
  float r = worldRadius();
  glm::vec3 oc = ray.origin - c;
  float b = glm::dot(oc, ray.direction);
  float cc = glm::dot(oc, oc) - r * r;
  float disc = b * b - cc;
  if (disc < 0.0f) return false;
  float s = std::sqrt(disc);
  float t = -b - s;
  if (t < 0.0f) t = -b + s < 0.0f ? -1.0f : 0.0f;
  if (t < 0.0f || t > maxDistance) return false;
  hit.collider = const_cast<SphereCollider*>(this);
  hit.point = ray.GetPoint(t);
  glm::vec3 n = hit.point - c;
  hit.normal = glm::length(n) > 0.0f ? glm::normalize(n) : -ray.direction;
  hit.distance = t;
  return true;
}

Bounds SphereCollider::bounds() const {
  glm::vec3 c = gameObject()->transform().TransformPoint(center);
  float r = worldRadius();
  return {c, glm::vec3(r)};
}

void Rigidbody::OnEnable() { Physics::bodies_.push_back(this); }
void Rigidbody::OnDisable() { std::erase(Physics::bodies_, this); }

void Rigidbody::AddForce(const glm::vec3& f, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += f;
      break;
    case ForceMode::Impulse:
      velocity += f / std::max(mass, 1e-6f);
      break;
    case ForceMode::VelocityChange:
      velocity += f;
      break;
  }
}

namespace {
bool Usable(const Collider* c, int layerMask) {
  if (!c->isActiveAndEnabled()) return false;
  if (c->isTrigger && !Physics::queriesHitTriggers) return false;
  return (layerMask >> c->gameObject()->layer) & 1;
}
}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  for (Collider* c : colliders_) {
    if (!Usable(c, layerMask)) continue;
    RaycastHit h;
    if (c->Raycast(ray, maxDistance, h)) hits.push_back(h);
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  bool any = false;
  for (Collider* c : colliders_) {
    if (!Usable(c, layerMask)) continue;
    RaycastHit h;
    if (c->Raycast(ray, maxDistance, h) && (!any || h.distance < hit.distance)) {
      hit = h;
      any = true;
    }
  }
  return any;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask) {
  std::vector<Collider*> out;
  for (Collider* c : colliders_) {
    if (!Usable(c, layerMask)) continue;
    Bounds b = c->bounds();
    glm::vec3 nearest = glm::clamp(center, b.min(), b.max());
    if (glm::dot(nearest - center, nearest - center) <= radius * radius) out.push_back(c);
  }
  return out;
}

void Physics::Step(float dt) {
  if (dt <= 0.0f) return;
  auto bodies = bodies_;
  for (Rigidbody* rb : bodies) {
    if (!rb->isActiveAndEnabled() || rb->isKinematic) {
      rb->pendingForce_ = glm::vec3(0.0f);
      continue;
    }
    Transform& t = rb->gameObject()->transform();
    glm::vec3 accel = rb->pendingForce_ / std::max(rb->mass, 1e-6f);
    if (rb->useGravity) accel += gravity;
    rb->pendingForce_ = glm::vec3(0.0f);
    rb->velocity += accel * dt;
    rb->velocity *= 1.0f / (1.0f + rb->drag * dt);
    glm::vec3 before = t.position();
    glm::vec3 after = before + rb->velocity * dt;
    // Rest on the highest surface below: the top of a solid collider under the body's own.
    Collider* own = rb->gameObject()->GetComponent<Collider>();
    float bottomOffset = 0.0f;
    if (own) bottomOffset = before.y - own->bounds().min().y;
    float floorY = -std::numeric_limits<float>::infinity();
    for (Collider* c : colliders_) {
      if (c->isTrigger || !c->isActiveAndEnabled() || c->attachedRigidbody()) continue;
      Bounds b = c->bounds();
      if (after.x < b.min().x || after.x > b.max().x || after.z < b.min().z || after.z > b.max().z) continue;
      float top = b.max().y;
      if (top <= before.y - bottomOffset + 1e-3f) floorY = std::max(floorY, top);
    }
    if (after.y - bottomOffset < floorY) {
      after.y = floorY + bottomOffset;
      if (rb->velocity.y < 0.0f) rb->velocity.y = 0.0f;
      rb->velocity.x *= 1.0f / (1.0f + 8.0f * dt);  // friction on the surface
      rb->velocity.z *= 1.0f / (1.0f + 8.0f * dt);
      rb->angularVelocity *= 1.0f / (1.0f + 8.0f * dt);
    }
    t.SetPosition(after);
    if (glm::length(rb->angularVelocity) > 0.0f) t.SetRotation(t.rotation() * Transform::FromEuler(rb->angularVelocity * dt));
  }
}

void Physics::SendPressReports(Camera* camera) {
  if (!camera || !Input::GetMouseButtonDown(0)) return;
  RaycastHit hit;
  if (!Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit)) return;
  GameObject* g = hit.gameObject();
  std::vector<Component*> comps;
  for (auto& c : g->components()) comps.push_back(c.get());
  for (Component* c : comps)
    if (c->isActiveAndEnabled()) c->OnMouseDown();
}

}  // namespace kh
