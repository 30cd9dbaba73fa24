// Ray casts, sphere overlaps and simple rigid bodies over box and sphere colliders.
// Colliders register themselves while enabled, so a cast walks only live colliders.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/physics/ray.h"

namespace kh {

class Camera;
class Rigidbody;
class Scene;

namespace Layers {
constexpr int Default = 0;
constexpr int IgnoreRaycast = 2;  // never hit by casts or press reports
constexpr int UI = 5;
constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycast);
}  // namespace Layers

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  GameObject* gameObject() const;
  Transform* transform() const;
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  // Ray test in world space; fills hit and returns true when the ray meets it within maxDistance.
  virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
  virtual Bounds bounds() const = 0;  // world-space box around the collider
  Rigidbody* attachedRigidbody() const;
  // Cheap test inside a query (after Transform::BeginQuery): false only when the ray surely
  // misses, so casts skip most colliders without their exact test.
  virtual bool MayHit(const Ray&, float /*maxDistance*/) const { return true; }
  // The world box the broad phase bins (inside a query, like MayHit).
  virtual Bounds QueryBounds() const { return bounds(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  Bounds broadBox_;          // the box at the last broad-phase update
  bool broadKnown_ = false;  // broadBox_ holds a box
  bool inAlways_ = false;    // tested by every cast, whatever the grid says
  std::uint32_t queryMark_ = 0;
  std::uint64_t enableOrder_ = 0;  // ties in distance keep the order colliders were enabled in
  static inline std::uint64_t nextEnableOrder_ = 1;
};

class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  Bounds bounds() const override;
  bool MayHit(const Ray& ray, float maxDistance) const override;
  Bounds QueryBounds() const override;

 private:
  // World box kept for MayHit, rebuilt when the transform's cached matrix, center or size change.
  struct QueryBox {
    std::uint64_t stamp = 0;
    glm::vec3 center{0.0f}, size{0.0f};
    glm::vec3 min{0.0f}, max{0.0f};
  };
  mutable QueryBox queryBox_;
};

class SphereCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  Bounds bounds() const override;
  float worldRadius() const;
};

enum class ForceMode { Force, Impulse, VelocityChange };

class Rigidbody : public Component {
 public:
  glm::vec3 velocity{0.0f};
  glm::vec3 angularVelocity{0.0f};  // degrees per second
  float mass = 1.0f;
  float drag = 0.0f;
  bool useGravity = true;
  bool isKinematic = false;
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& degreesPerSecond) { angularVelocity += degreesPerSecond; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  glm::vec3 pendingForce_{0.0f};
};

class Physics {
 public:
  static inline glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  static inline bool queriesHitTriggers = true;

  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                            float maxDistance = std::numeric_limits<float>::infinity(),
                                            int layerMask = Layers::DefaultRaycastLayers);
  static bool Raycast(const Ray& ray, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = Layers::DefaultRaycastLayers);
  static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                              int layerMask = Layers::DefaultRaycastLayers);
  // Moves rigid bodies by one step; they rest on top of the non-trigger colliders below them.
  static void Step(float dt);
  // Calls OnMouseDown on the object under the pointer when the primary button went down. The
  // engine calls it every frame, so it also brings the broad phase up to date first.
  static void SendPressReports(Camera* camera);

  // Casts first ask a coarse grid over the ground plane (x, z) which colliders lie near the ray.
  // The grid is rebuilt once a frame and whenever colliders come or go. Colliders that moved
  // since the previous rebuild are always tested, and every box is binned with this margin, so
  // a cast can only miss a collider that was still and then jumped further than the margin
  // within one frame before the cast. Every candidate gets the exact test at its current pose.
  static void SyncBroadPhase();
  static constexpr float kBroadPhaseMargin = 0.25f;

  static const std::vector<Collider*>& colliders() { return colliders_; }

 private:
  friend class Collider;
  friend class Rigidbody;
  // The colliders the broad phase puts near the ray, each once (a scratch list reused by casts).
  static const std::vector<Collider*>& Candidates(const Ray& ray, float maxDistance);
  static inline std::vector<Collider*> colliders_;
  static inline std::vector<Rigidbody*> bodies_;
};

}  // namespace kh
