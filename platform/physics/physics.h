// Ray casts, sphere overlaps and simple rigid bodies over box and sphere colliders.
// Colliders register themselves while enabled, so a cast walks only live colliders.
#pragma once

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

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  Bounds bounds() const override;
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
  // Calls OnMouseDown on the object under the pointer when the primary button went down.
  static void SendPressReports(Camera* camera);

  static const std::vector<Collider*>& colliders() { return colliders_; }

 private:
  friend class Collider;
  friend class Rigidbody;
  static inline std::vector<Collider*> colliders_;
  static inline std::vector<Rigidbody*> bodies_;
};

}  // namespace kh
