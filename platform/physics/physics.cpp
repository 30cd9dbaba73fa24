/*
 * Answers ray and sphere queries over the enabled colliders and moves the rigid bodies. Both kinds
 * list themselves with Physics when enabled and leave when disabled. A ray is narrowed in stages:
 * Candidates gathers colliders from a shared grid over x and z, MayHit gives a quick rejection,
 * and the collider's own Raycast decides. SyncBroadPhase brings the grid up to date. Ray
 * directions must have unit length, since distances come straight from dot products. OverlapSphere
 * and Step don't use the grid and ask colliders for their current bounds.
 */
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

namespace {
// Colliders binned by their padded world box on a grid over x and z.
struct BroadPhase {
  bool stale = true;
  float cell = 2.0f;
  glm::vec2 origin{0.0f};
  float yLo = 0.0f, yHi = 0.0f;  // the height every binned box lies within, margin included
  int nx = 0, nz = 0;
  std::vector<std::vector<Collider*>> cells;
  std::vector<Collider*> always;  // moved since the last rebuild, or too big to bin
  size_t unbinned = 0;            // of those, too big to bin
  std::uint32_t mark = 0;
};
BroadPhase& Broad() {
  static BroadPhase b;
  return b;
}
bool SameBox(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
constexpr float kMinCell = 0.5f;
constexpr int kMaxCellsPerCollider = 144;
}  // namespace

void Collider::OnEnable() {
  // Numbers only rise, and casts use them to settle equal distances, so re-enabling a collider
  // puts it behind its rivals.
  enableOrder_ = nextEnableOrder_++;
  Physics::colliders_.push_back(this);
  Broad().stale = true;
}
void Collider::OnDisable() {
  std::erase(Physics::colliders_, this);
  broadKnown_ = false;
  // The grid may still hold plain pointers to this collider; the flag makes sure it is rebuilt
  // before a cast reads them.
  Broad().stale = true;
}

Bounds BoxCollider::QueryBounds() const {
  const QueryBox& q = RefreshQueryBox();
  return Bounds::FromMinMax(q.min, q.max);
}

// Movement is noticed only here, by comparing each box with the one recorded last time. Candidates
// calls this just for a stale grid, so it has to run regularly for casts to follow moving
// colliders.
void Physics::SyncBroadPhase() {
  BroadPhase& bp = Broad();
  Transform::BeginQuery();
  if (!bp.stale) {
    // Keep the grid; what moved since is tested by every cast until the next rebuild (its old
    // cells may still list it, which only costs an exact test).
    for (Collider* c : colliders_) {
      Bounds b = c->QueryBounds();
      if (SameBox(b, c->broadBox_)) continue;
      c->broadBox_ = b;
      if (!c->inAlways_) {
        c->inAlways_ = true;
        bp.always.push_back(c);
      }
    }
    // With 3 unbinned colliders, up to 64 movers are carried along; the 65th makes the list 68
    // long and brings on a rebuild.
    if (bp.always.size() <= bp.unbinned + 64) return;
  }
  bp.always.clear();
  bp.unbinned = 0;
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  bp.yLo = std::numeric_limits<float>::max();
  bp.yHi = -std::numeric_limits<float>::max();
  for (Collider* c : colliders_) {
    c->broadBox_ = c->QueryBounds();
    c->broadKnown_ = true;
    c->inAlways_ = false;
    // In these 2D vectors, and in extent and origin, y holds world z.
    lo = glm::min(lo, glm::vec2(c->broadBox_.min().x, c->broadBox_.min().z));
    hi = glm::max(hi, glm::vec2(c->broadBox_.max().x, c->broadBox_.max().z));
    bp.yLo = std::min(bp.yLo, c->broadBox_.min().y - kBroadPhaseMargin);
    bp.yHi = std::max(bp.yHi, c->broadBox_.max().y + kBroadPhaseMargin);
  }
  for (auto& cell : bp.cells) cell.clear();
  if (!colliders_.empty()) {
    const float m = kBroadPhaseMargin;
    lo -= glm::vec2(m);
    hi += glm::vec2(m);
    // An area of 20 by 12 units, margin included, keeps the 0.5 minimum and gets 40 by 24 cells;
    // one 400 units wide gets 2.5 unit cells, so the grid stays at about 160 cells a side at most.
    glm::vec2 extent = hi - lo;
    // Cells about the size of the typical thing in the room keep a cast's candidates to a few:
    // a tap's ray passes over one cell (a tilted one over a short row of them).
    bp.cell = std::max({kMinCell, extent.x / 160.0f, extent.y / 160.0f});
    bp.origin = lo;
    bp.nx = std::max(1, int(std::ceil(extent.x / bp.cell)));
    bp.nz = std::max(1, int(std::ceil(extent.y / bp.cell)));
    bp.cells.resize(size_t(bp.nx) * size_t(bp.nz));
    for (Collider* c : colliders_) {
      const Bounds& b = c->broadBox_;
      // A box touching the far edge can work out to index nx, one past the last column, so the
      // clamp pulls it back.
      int x0 = std::clamp(int((b.min().x - m - lo.x) / bp.cell), 0, bp.nx - 1);
      int x1 = std::clamp(int((b.max().x + m - lo.x) / bp.cell), 0, bp.nx - 1);
      int z0 = std::clamp(int((b.min().z - m - lo.y) / bp.cell), 0, bp.nz - 1);
      int z1 = std::clamp(int((b.max().z + m - lo.y) / bp.cell), 0, bp.nz - 1);
      if ((x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCellsPerCollider) {  // a floor or a wall: cheaper to test always
        c->inAlways_ = true;
        bp.always.push_back(c);
        ++bp.unbinned;
        continue;
      }
      for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) bp.cells[size_t(z) * size_t(bp.nx) + size_t(x)].push_back(c);
    }
  } else {
    bp.nx = bp.nz = 0;
  }
  bp.stale = false;
}

// Lists the colliders worth an exact test, in no useful order, including some the ray misses. The
// list is a shared static that the next call overwrites, so a caller must finish with it before
// casting again.
const std::vector<Collider*>& Physics::Candidates(const Ray& ray, float maxDistance) {
  static std::vector<Collider*> out;
  out.clear();
  BroadPhase& bp = Broad();
  if (bp.stale) SyncBroadPhase();
  if (++bp.mark == 0) ++bp.mark;
  const std::uint32_t mark = bp.mark;
  auto once = [&](Collider* c) {
    if (c->queryMark_ == mark) return;
    c->queryMark_ = mark;
    out.push_back(c);
  };
  // These go in before any early return below, because the ray may miss the grid's cells and still
  // meet one of them.
  for (Collider* c : bp.always) once(c);
  if (bp.nx == 0) return out;
  // The part of the ray over the grid's rectangle, then every cell under its x-z extent.
  glm::vec2 lo = bp.origin, hi = bp.origin + glm::vec2(float(bp.nx), float(bp.nz)) * bp.cell;
  // t0 to t1 is the stretch of the ray still in play; each pair of planes can only shorten it, and
  // once it is empty only the colliders listed so far are returned.
  float t0 = 0.0f, t1 = maxDistance;
  // Only the stretch of the ray between the lowest and the highest box can meet a binned one: a
  // slanted ray from a tilted camera then crosses a few cells, not the room.
  if (std::abs(ray.direction.y) > 1e-12f) {
    float a = (bp.yLo - ray.origin.y) / ray.direction.y, b = (bp.yHi - ray.origin.y) / ray.direction.y;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return out;
  } else if (ray.origin.y < bp.yLo || ray.origin.y > bp.yHi) {
    return out;
  }
  const float o[2] = {ray.origin.x, ray.origin.z}, d[2] = {ray.direction.x, ray.direction.z};
  for (int i = 0; i < 2; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return out;
      continue;
    }
    float a = (lo[i] - o[i]) / d[i], b = (hi[i] - o[i]) / d[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return out;
  }
  glm::vec3 p0 = ray.GetPoint(t0), p1 = std::isfinite(t1) ? ray.GetPoint(t1) : p0;
  if (!std::isfinite(t1)) {
    // A ray along y (no x-z travel) stays over one point.
    p1 = p0;
  }
  // Takes the whole rectangle between the two ends, so a diagonal crossing 3 columns and 2 rows
  // reads all 6 cells.
  int x0 = std::clamp(int((std::min(p0.x, p1.x) - lo.x) / bp.cell), 0, bp.nx - 1);
  int x1 = std::clamp(int((std::max(p0.x, p1.x) - lo.x) / bp.cell), 0, bp.nx - 1);
  int z0 = std::clamp(int((std::min(p0.z, p1.z) - lo.y) / bp.cell), 0, bp.nz - 1);
  int z1 = std::clamp(int((std::max(p0.z, p1.z) - lo.y) / bp.cell), 0, bp.nz - 1);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x)
      for (Collider* c : bp.cells[size_t(z) * size_t(bp.nx) + size_t(x)]) once(c);
  return out;
}
Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponentInParent<Rigidbody>(); }

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  // Slab test in the collider's local space, where the box is axis aligned.
  const Transform& t = gameObject()->transform();
  const glm::mat4& toLocal = t.CachedWorldToLocal();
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
    // The ray enters through the low face, sign -1, unless the swap shows that it comes from the
    // high side.
    float s = -1.0f;
    if (a > b) {
      std::swap(a, b);
      s = 1.0f;
    }
    // The last plane entered is where the ray gets inside all three slabs, so its axis gives the
    // normal. From x = -5 along +x at a box of half size 1, a = 4 and b = 6: entry at 4, normal
    // -x.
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
  glm::vec3 world = glm::vec3(t.CachedLocalToWorld() * glm::vec4(localPoint, 1.0f));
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

const BoxCollider::QueryBox& BoxCollider::RefreshQueryBox() const {
  const Transform& t = gameObject()->transform();
  QueryBox& q = queryBox_;
  std::uint64_t stamp = 0;
  const glm::mat4& m = t.CachedLocalToWorld(stamp);
  // center and size are fields of the collider and can change without touching the transform, so
  // they are compared as well as its stamp.
  if (q.stamp != stamp || q.center != center || q.size != size) {
    // The world box of an oriented box: centre plus the absolute rotated half extents.
    glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::vec3 half = size * 0.5f, ext(0.0f);
    // Column i is the box's axis i in the world. Turned 45 degrees about y, half sizes of 1 reach
    // 0.707 + 0.707 = 1.414 along x.
    for (int i = 0; i < 3; ++i) ext += glm::abs(glm::vec3(m[i])) * std::abs(half[i]);
    ext += glm::vec3(1e-4f) + glm::abs(c) * 1e-6f;  // never tighter than the exact test
    q = {stamp, center, size, c - ext, c + ext};
  }
  return q;
}

// False is final, while true only means the exact test must run. It relies on the padding of the
// query box, or rounding could reject a ray that grazes the collider.
bool BoxCollider::MayHit(const Ray& ray, float maxDistance) const {
  const QueryBox& q = RefreshQueryBox();
  float tMin = 0.0f, tMax = maxDistance;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(ray.direction[i]) < 1e-12f) {
      if (ray.origin[i] < q.min[i] || ray.origin[i] > q.max[i]) return false;
      continue;
    }
    float inv = 1.0f / ray.direction[i];
    float a = (q.min[i] - ray.origin[i]) * inv, b = (q.max[i] - ray.origin[i]) * inv;
    if (a > b) std::swap(a, b);
    tMin = std::max(tMin, a);
    tMax = std::min(tMax, b);
    if (tMin > tMax) return false;
  }
  return true;
}

Bounds BoxCollider::bounds() const {
  glm::mat4 m = gameObject()->transform().localToWorldMatrix();
  glm::vec3 half = size * 0.5f;
  glm::vec3 mn(std::numeric_limits<float>::max()), mx(-std::numeric_limits<float>::max());
  // The bits of i pick the corner: 5 is binary 101, so +x, -y, +z.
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
  // Using the largest axis scale keeps the shape a sphere: radius 0.5 at scale (1, 2, 1) becomes
  // 1.
  return radius * std::max({s.x, s.y, s.z});
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  glm::vec3 c = gameObject()->transform().TransformPoint(center);
  float r = worldRadius();
  glm::vec3 oc = ray.origin - c;
  // Solves t^2 + 2bt + cc = 0. With the centre 5 ahead and r = 1: b = -5, cc = 24, disc = 1, so t
  // = 4.
  float b = glm::dot(oc, ray.direction);
  float cc = glm::dot(oc, oc) - r * r;
  float disc = b * b - cc;
  if (disc < 0.0f) return false;
  float s = std::sqrt(disc);
  float t = -b - s;
  // The near crossing is behind the origin: a start inside the sphere hits at 0, and a sphere
  // wholly behind is a miss.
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
      // Collected until the next Step, which applies mass and time: 10 on a mass of 2 for 0.02 s
      // adds 0.1 to the velocity. The other modes act at once.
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
  Transform::BeginQuery();
  for (Collider* c : Candidates(ray, maxDistance)) {
    if (!c->MayHit(ray, maxDistance) || !Usable(c, layerMask)) continue;
    RaycastHit h;
    if (c->Raycast(ray, maxDistance, h)) hits.push_back(h);
  }
  // Equal distances fall back on enable order, as candidates arrive in an order that depends on
  // the grid.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->enableOrder_ < b.collider->enableOrder_;
  });
  return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  bool any = false;
  Transform::BeginQuery();
  for (Collider* c : Candidates(ray, maxDistance)) {
    if (!c->MayHit(ray, maxDistance) || !Usable(c, layerMask)) continue;
    RaycastHit h;
    if (c->Raycast(ray, maxDistance, h) &&
        (!any || h.distance < hit.distance ||
         (h.distance == hit.distance && c->enableOrder_ < hit.collider->enableOrder_))) {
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
      // Dropped rather than kept, or the forces would build up and act all at once when the body
      // moves again.
      rb->pendingForce_ = glm::vec3(0.0f);
      continue;
    }
    Transform& t = rb->gameObject()->transform();
    glm::vec3 accel = rb->pendingForce_ / std::max(rb->mass, 1e-6f);
    if (rb->useGravity) accel += gravity;
    rb->pendingForce_ = glm::vec3(0.0f);
    rb->velocity += accel * dt;
    // Dividing can't reverse the motion however long the step: drag 5 over 0.5 s gives 1 / 3.5,
    // where 1 - 2.5 would be negative.
    rb->velocity *= 1.0f / (1.0f + rb->drag * dt);
    glm::vec3 before = t.position();
    glm::vec3 after = before + rb->velocity * dt;
    // Rest on the highest surface below: the top of a solid collider under the body's own.
    Collider* own = rb->gameObject()->GetComponent<Collider>();
    float bottomOffset = 0.0f;
    // Height of the body's position above the bottom of its collider; without a collider it stays
    // zero and the position itself rests on the surface.
    if (own) bottomOffset = before.y - own->bounds().min().y;
    float floorY = -std::numeric_limits<float>::infinity();
    for (Collider* c : colliders_) {
      if (c->isTrigger || !c->isActiveAndEnabled() || c->attachedRigidbody()) continue;
      Bounds b = c->bounds();
      // Only the body's position is tested, not its width, so it drops once that point passes the
      // edge.
      if (after.x < b.min().x || after.x > b.max().x || after.z < b.min().z || after.z > b.max().z) continue;
      float top = b.max().y;
      // The surface must lie below where the body began the step, so a fast fall is still caught:
      // a bottom going from 1.0 to -0.5 over a top at 0 lands at 0, while a top at 1.2 is ignored.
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
  // Comes before the early return so that movement is recorded on every call, pressed or not.
  SyncBroadPhase();
  if (!camera || !Input::GetMouseButtonDown(0)) return;
  RaycastHit hit;
  if (!Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit)) return;
  GameObject* g = hit.gameObject();
  // The pointers are gathered first because a handler may add components, which could upset
  // iteration over the object's own list.
  std::vector<Component*> comps;
  for (auto& c : g->components()) comps.push_back(c.get());
  for (Component* c : comps)
    if (c->isActiveAndEnabled()) c->OnMouseDown();
}

}  // namespace kh
