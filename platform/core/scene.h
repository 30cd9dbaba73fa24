// The one scene: owns every scene object, runs the per-frame callbacks and the routines, defers
// destruction to the end of the frame and rebuilds itself on a reload by index. Objects marked to
// survive reloads (DontDestroyOnLoad) are kept.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/routine_scheduler.h"

namespace kh {

// A template of scene objects: builds its objects under the root it is given.
struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;
  explicit operator bool() const { return bool(build); }
};

class Scene {
 public:
  using Builder = std::function<void(Scene&)>;

  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene the engine runs (the last one constructed, unless set).
  static Scene* Active() { return active_; }
  static void SetActive(Scene* s) { active_ = s; }

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Builds a copy of the template under parent; its components wake once it is complete.
  GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  // While a batch is open, components wait to wake until it closes (so builders can set fields).
  void BeginBatch();
  void EndBatch();

  void Destroy(GameObject* obj);
  void Destroy(Component* c);
  void DestroyImmediate(GameObject* obj);
  void DontDestroyOnLoad(GameObject* obj);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (o->pendingDestroy_ || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_) {
      if (o->pendingDestroy_ || (!includeInactive && !o->activeInHierarchy())) continue;
      for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
  }
  GameObject* Find(const std::string& name) const;  // first active object with this name
  GameObject* FindWithTag(const std::string& tag) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  std::vector<Transform*> roots() const;

  // Scene reloads. Builders are registered by index; LoadScene takes effect at the next frame.
  void SetBuilder(int index, Builder builder);
  void LoadScene(int index) { pendingLoad_ = index; }
  bool HasPendingLoad() const { return pendingLoad_ >= 0; }
  int currentIndex() const { return currentIndex_; }
  int loadCount() const { return loadCount_; }
  // Unloads every object that does not survive reloads and builds scene `index` now.
  void LoadNow(int index);
  void ApplyPendingLoad();
  // Destroys everything, survivors included.
  void Clear();

  // Frame steps, in the engine's order.
  void StartPending();
  void Update();
  void TickRoutines() { routines_.Tick(false); }
  void LateUpdate();
  void OnGUI();
  void EndOfFrameRoutines() { routines_.Tick(true); }
  void FlushDestroyed();
  void SendApplicationPause(bool paused);
  // Runs one full frame of the scene's own steps (no input, physics or rendering).
  void Step();

  RoutineScheduler& routines() { return routines_; }

 private:
  friend class GameObject;
  friend class Component;
  void Register(Component* c);
  void Wake(Component* c);
  void QueueWake(Component* c);
  void DestroyNow(GameObject* obj);
  void DestroyComponentNow(Component* c);
  template <class F>
  void ForEachLive(bool Component::*overridden, F&& f);

  static inline Scene* active_ = nullptr;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> order_;  // every component in creation order; nulls are compacted away
  std::vector<Component*> startQueue_;
  std::vector<Component*> wakeQueue_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> destroyComponentQueue_;
  std::vector<Builder> builders_;
  RoutineScheduler routines_;
  int batchDepth_ = 0;
  int pendingLoad_ = -1;
  int currentIndex_ = -1;
  int loadCount_ = 0;
  std::uint64_t nextObjectId_ = 1;
  bool inUpdate_ = false;
};

}  // namespace kh
