// Position, rotation and scale of a scene object, with its parent, children and sibling order.
// Axes: x to the right, y up, z forward; rotations in degrees where Euler angles are used.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/handle.h"

namespace kh {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }
  // The owning object's life, so a Handle<Transform> empties when the object is destroyed.
  const LifeToken& lifeToken() const;

  // Local state; world values are derived through the parents on each read.
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 lossyScale() const;
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);

  glm::vec3 forward() const;  // local +z in the world
  glm::vec3 up() const;       // local +y
  glm::vec3 right() const;    // local +x

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;

  void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(const glm::vec3& localEulerDegrees);

  Transform* parent() const { return parent_; }
  // With worldPositionStays the object keeps its world placement; otherwise its local values.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform* root();
  bool IsChildOf(const Transform* other) const;

  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int index) const { return children_[size_t(index)]; }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Depth-first search by name among the descendants ("a/b" walks a path of direct children).
  Transform* Find(const std::string& path) const;

  static glm::quat FromEuler(const glm::vec3& degrees);
  static glm::vec3 ToEuler(const glm::quat& q);

  // World matrices cached for queries that read many transforms at once (ray casts). Always
  // exact: a read checks this transform's local values and parent against what the cache was
  // built from, and the parents' caches the same way. Within one query (BeginQuery to the next
  // BeginQuery, with nothing moving in between) each transform is checked once.
  const glm::mat4& CachedLocalToWorld() const { return Validated().world; }
  const glm::mat4& CachedWorldToLocal() const { return Validated().inverse; }
  // The same, with a stamp that changes whenever the matrix was rebuilt (for caches built on it).
  const glm::mat4& CachedLocalToWorld(std::uint64_t& stamp) const {
    const WorldCache& c = Validated();
    stamp = c.stamp;
    return c.world;
  }
  static void BeginQuery() { ++queryEpoch_; }

 private:
  friend class Scene;
  void DetachFromParent();

  struct WorldCache {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    const Transform* parent = nullptr;
    std::uint64_t parentStamp = 0;
    std::uint64_t stamp = 0;  // 0: never built
    std::uint64_t epoch = 0;
    glm::mat4 world{1.0f};
    glm::mat4 inverse{1.0f};
  };
  const WorldCache& Validated() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable WorldCache cache_;
  static inline std::uint64_t queryEpoch_ = 1;
  static inline std::uint64_t nextStamp_ = 1;
};

}  // namespace kh
