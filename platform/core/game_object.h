// A scene object: name, tag, layer, activation, a transform and the components on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace kh {

class Scene;

// Owns its components outright, but reaches child objects through the transform's raw pointers.
// The lookup templates below walk those two structures afresh on each call; nothing is cached.
class GameObject {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  std::string tag = "Untagged";
  int layer = 0;
  bool CompareTag(const std::string& t) const { return tag == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool value);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  std::uint64_t id() const { return id_; }

  // The component is constructed before Attach receives it, so gameObject() is still null inside
  // T's constructor. The returned pointer does not own anything.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    // Takes the first match in list order. The cast also accepts a base class of the component,
    // and components marked destroyed are passed over while they are still in the list.
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first in sibling order, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // An inactive object ends the search for its whole subtree, not just for itself.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    // A match deep under the first child wins over one on the second child itself.
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    // Starts at this object, then climbs to the root; inactive objects are searched too.
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  // Unlike the lookups above, this list can still hold components marked destroyed.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  const LifeToken& lifeToken() const { return alive_; }
  // Destroy was called; the object goes at the end of the frame.
  bool pendingDestroy() const { return pendingDestroy_; }

  // Runs the activation callbacks after a parent change may have changed activeInHierarchy.
  void OnHierarchyActivationMaybeChanged(bool wasActiveInHierarchy);

 private:
  friend class Scene;
  friend class Component;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    // The same pruning as GetComponentInChildren. One vector is passed down the recursion, so
    // results come out parent first, then each child's subtree in order.
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c);
  void Activate();    // became active in the hierarchy
  void Deactivate();  // stopped being active in the hierarchy

  // Must not be null, as scene() dereferences it unchecked.
  Scene* scene_;
  std::string name_;
  std::uint64_t id_;
  bool activeSelf_ = true;
  bool pendingDestroy_ = false;
  bool persistent_ = false;
  Transform transform_;
  // Declared after transform_, so components are destroyed while the transform still exists.
  std::vector<std::unique_ptr<Component>> components_;
  // Handles share this flag, so it outlives the object for as long as one of them still refers to
  // it.
  LifeToken alive_ = std::make_shared<bool>(true);
};

}  // namespace kh
