// Position, rotation and scale of a scene object, with its parent, children and sibling order.
// Axes: x to the right, y up, z forward; rotations in degrees where Euler angles are used.
#pragma once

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

 private:
  friend class Scene;
  void DetachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace kh
