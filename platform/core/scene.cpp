/*
 * Runs the life of game objects and their components: creation, waking, starting, per-frame
 * callbacks and destruction. Attaching a component registers it in order_, which fixes the
 * callback order, and wakes it if its object is active, or at the end of the open batch. Waking
 * puts enabled components in startQueue_, and Step starts them before their first update. Destroy
 * only queues; the removal happens in FlushDestroyed at the end of the step. Callbacks may change
 * the scene while a list is being walked, so lists are walked by index or copied, and dead entries
 * become null.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/log.h"

namespace kh {

// ---- Component ----

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Before Awake, or while the object is inactive, only the flag changes; Wake or Activate reads
  // it later.
  if (!awoken_ || destroyed_ || !owner_->activeInHierarchy()) return;
  if (value) {
    // enableCalled_ is set before the callback so that OnEnable and OnDisable stay paired even if
    // the callback toggles the component again.
    enableCalled_ = true;
    OnEnable();
    if (!started_) scene().startQueue_.push_back(this);
  } else if (enableCalled_) {
    enableCalled_ = false;
    OnDisable();
  }
}

Coroutine Component::StartCoroutine(Routine routine) {
  if (!owner_->activeInHierarchy() || destroyed_) {
    Log::Warning("Coroutine couldn't be started because the game object '{0}' is inactive!",
                 owner_->name());
    // The routine parameter still owns the frame, so returning destroys it without running any of
    // its body.
    return {};
  }
  return scene().routines_.Start(this, std::move(routine));
}

void Component::StopCoroutine(Coroutine c) {
  if (c) scene().routines_.Stop(c);
}
void Component::StopAllCoroutines() { scene().routines_.StopAllOf(this); }
bool Component::IsRunning(Coroutine c) const { return scene().routines_.IsRunning(c); }

// ---- GameObject ----

GameObject::GameObject(Scene* scene, std::string name)
    : scene_(scene), name_(std::move(name)), id_(scene->nextObjectId_++), transform_(this) {}

GameObject::~GameObject() { *alive_ = false; }

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject()->activeSelf_) return false;
  return true;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  scene_->Register(raw);
  // On an inactive object nothing is woken now; Activate queues the component when the object
  // first becomes active.
  if (activeInHierarchy()) scene_->QueueWake(raw);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  bool was = activeInHierarchy();
  activeSelf_ = value;
  OnHierarchyActivationMaybeChanged(was);
}

void GameObject::OnHierarchyActivationMaybeChanged(bool wasActive) {
  bool now = activeInHierarchy();
  // Under an inactive parent, SetActive(true) leaves both values false, so no callback runs until
  // the parent is activated.
  if (now == wasActive) return;
  if (now)
    Activate();
  else
    Deactivate();
}

void GameObject::Activate() {
  // Components may be added or the hierarchy changed by the callbacks: walk copies.
  std::vector<Component*> comps;
  for (auto& c : components_) comps.push_back(c.get());
  for (Component* c : comps) {
    // Tested for each component, since an earlier callback may have destroyed this one or switched
    // the object off again.
    if (c->destroyed_ || !activeInHierarchy()) continue;
    if (!c->awoken_) {
      scene_->QueueWake(c);
    } else if (c->enabled_ && !c->enableCalled_) {
      c->enableCalled_ = true;
      c->OnEnable();
      if (!c->started_) scene_->startQueue_.push_back(c);
    }
  }
  auto children = transform_.children();
  for (Transform* t : children) {
    GameObject* g = t->gameObject();
    // A child switched off by itself stays off, along with everything below it.
    if (g->activeSelf_ && activeInHierarchy()) g->Activate();
  }
}

void GameObject::Deactivate() {
  std::vector<Component*> comps;
  for (auto& c : components_) comps.push_back(c.get());
  for (Component* c : comps) {
    // Routines stop even for a disabled component, because disabling alone doesn't stop them.
    scene_->routines_.StopAllOf(c);
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      c->OnDisable();
    }
  }
  auto children = transform_.children();
  for (Transform* t : children) {
    GameObject* g = t->gameObject();
    if (g->activeSelf_) g->Deactivate();
  }
}

// ---- Scene ----

Scene::Scene() { active_ = this; }

Scene::~Scene() {
  Clear();
  // A scene created later may have become the active one, and then it stays so.
  if (active_ == this) active_ = nullptr;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
  GameObject* g = objects_.back().get();
  if (parent) {
    g->transform_.parent_ = parent;
    parent->children_.push_back(&g->transform_);
  }
  return g;
}

GameObject* Scene::Instantiate(const Prefab& prefab, Transform* parent) {
  // The batch holds back Awake until the prefab is fully built, so a component can look up its
  // siblings and children there.
  BeginBatch();
  GameObject* root = CreateObject(prefab.name, parent);
  if (prefab.build) prefab.build(*root);
  EndBatch();
  return root;
}

void Scene::BeginBatch() { ++batchDepth_; }

void Scene::EndBatch() {
  // Only the outermost batch wakes components, so prefabs nested inside a prefab wake together
  // with it.
  if (--batchDepth_ > 0) return;
  batchDepth_ = 0;
  // Waking may create more objects and components; they join the queue and wake in turn.
  for (size_t i = 0; i < wakeQueue_.size(); ++i) {
    Component* c = wakeQueue_[i];
    // An Instantiate called from Awake runs this loop over the same queue from its beginning; the
    // awoken_ test skips those already done.
    if (c && !c->awoken_ && !c->destroyed_ && c->owner_->activeInHierarchy()) Wake(c);
  }
  wakeQueue_.clear();
}

void Scene::QueueWake(Component* c) {
  if (batchDepth_ > 0) {
    wakeQueue_.push_back(c);
    return;
  }
  Wake(c);
}

void Scene::Wake(Component* c) {
  // Set before Awake runs, so a nested EndBatch doesn't wake this component twice.
  c->awoken_ = true;
  c->Awake();
  if (c->destroyed_ || !c->owner_->activeInHierarchy()) return;
  // Awake may have switched the component off and on again; SetEnabled has then already called
  // OnEnable and queued the start.
  if (c->enabled_ && !c->enableCalled_) {
    c->enableCalled_ = true;
    c->OnEnable();
    startQueue_.push_back(c);
  }
}

void Scene::Register(Component* c) { order_.push_back(c); }

void Scene::Destroy(GameObject* obj) {
  if (!obj || obj->pendingDestroy_) return;
  // Marks the object at once: repeated calls do nothing and Find skips it, while pointers to it
  // stay valid until the flush.
  obj->pendingDestroy_ = true;
  for (Transform* t : obj->transform_.children()) Destroy(t->gameObject());
  destroyQueue_.push_back(obj);
}

void Scene::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  destroyComponentQueue_.push_back(c);
}

void Scene::DestroyImmediate(GameObject* obj) {
  if (!obj) return;
  DestroyNow(obj);
}

void Scene::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // The mark goes on the root because LoadNow looks only at roots when choosing what to unload.
  obj->transform_.root()->gameObject()->persistent_ = true;
}

void Scene::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  routines_.StopAllOf(c);
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    c->OnDisable();
  }
  // A component that never had Awake gets no OnDestroy either.
  if (c->awoken_) c->OnDestroy();
  c->destroyed_ = true;
  *c->alive_ = false;
  // The slots become null instead of being erased, so loops that walk these lists by index keep
  // their place.
  std::replace(order_.begin(), order_.end(), c, static_cast<Component*>(nullptr));
  std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
  std::replace(wakeQueue_.begin(), wakeQueue_.end(), c, static_cast<Component*>(nullptr));
  auto& list = c->owner_->components_;
  // This frees the component, so c must not be used afterwards.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
             list.end());
}

void Scene::DestroyNow(GameObject* obj) {
  // Children first, so a parent's OnDestroy still sees a consistent object.
  while (!obj->transform_.children().empty())
    DestroyNow(obj->transform_.children().back()->gameObject());
  bool active = obj->activeInHierarchy();
  std::vector<Component*> comps;
  for (auto& c : obj->components_) comps.push_back(c.get());
  // OnDisable runs on all components before the first OnDestroy, so siblings are still undestroyed
  // during OnDisable.
  for (Component* c : comps) {
    routines_.StopAllOf(c);
    if (active && c->enableCalled_) {
      c->enableCalled_ = false;
      c->OnDisable();
    }
  }
  for (Component* c : comps) {
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    *c->alive_ = false;
  }
  for (Component* c : comps) {
    std::replace(order_.begin(), order_.end(), c, static_cast<Component*>(nullptr));
    std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
    std::replace(wakeQueue_.begin(), wakeQueue_.end(), c, static_cast<Component*>(nullptr));
  }
  *obj->alive_ = false;
  obj->transform_.DetachFromParent();
  // Clears the object's slot in the queue that FlushDestroyed may be walking right now.
  std::replace(destroyQueue_.begin(), destroyQueue_.end(), obj, static_cast<GameObject*>(nullptr));
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [obj](const std::unique_ptr<GameObject>& p) { return p.get() == obj; });
  if (it != objects_.end()) objects_.erase(it);
}

void Scene::FlushDestroyed() {
  // The size is read again on each turn, so components queued by an OnDestroy callback go in the
  // same flush.
  for (size_t i = 0; i < destroyComponentQueue_.size(); ++i)
    if (Component* c = destroyComponentQueue_[i]) DestroyComponentNow(c);
  destroyComponentQueue_.clear();
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    GameObject* g = destroyQueue_[i];
    // A child may already have gone with its parent.
    if (g && std::any_of(objects_.begin(), objects_.end(),
                         [g](const std::unique_ptr<GameObject>& p) { return p.get() == g; }))
      DestroyNow(g);
  }
  destroyQueue_.clear();
  // During a pass the null slots must stay, since removing them would shift the index in
  // ForEachLive.
  if (!inUpdate_) order_.erase(std::remove(order_.begin(), order_.end(), nullptr), order_.end());
}

// Returns the earliest created match; inactive objects and those waiting for destruction are
// skipped.
GameObject* Scene::Find(const std::string& name) const {
  for (auto& o : objects_)
    if (!o->pendingDestroy_ && o->name() == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
  for (auto& o : objects_)
    if (!o->pendingDestroy_ && o->tag == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<Transform*> Scene::roots() const {
  std::vector<Transform*> out;
  for (auto& o : objects_)
    if (!o->transform_.parent()) out.push_back(&o->transform_);
  return out;
}

void Scene::SetBuilder(int index, Builder builder) {
  if (index < 0) return;
  // Index 3 on an empty list makes four slots; 0 to 2 stay empty and LoadNow rejects them.
  if (size_t(index) >= builders_.size()) builders_.resize(size_t(index) + 1);
  builders_[size_t(index)] = std::move(builder);
}

void Scene::ApplyPendingLoad() {
  if (pendingLoad_ < 0) return;
  int index = pendingLoad_;
  // Cleared before loading, so a load requested while the new scene is built is kept for the next
  // step.
  pendingLoad_ = -1;
  LoadNow(index);
}

void Scene::LoadNow(int index) {
  // Checked before anything is unloaded, so a bad index leaves the current scene as it was.
  if (index < 0 || size_t(index) >= builders_.size() || !builders_[size_t(index)]) {
    Log::Error("Scene with build index {0} could not be loaded: no such scene", index);
    return;
  }
  // Unload: every root that does not survive reloads goes, newest first.
  std::vector<GameObject*> doomed;
  for (auto& o : objects_)
    if (!o->transform_.parent() && !o->persistent_) doomed.push_back(o.get());
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) DestroyNow(*it);
  destroyQueue_.clear();
  destroyComponentQueue_.clear();
  order_.erase(std::remove(order_.begin(), order_.end(), nullptr), order_.end());
  currentIndex_ = index;
  ++loadCount_;
  // Components added by the builder wake after the whole scene has been built.
  BeginBatch();
  builders_[size_t(index)](*this);
  EndBatch();
}

void Scene::Clear() {
  std::vector<GameObject*> all;
  // Unlike LoadNow, this also takes the persistent roots.
  for (auto& o : objects_)
    if (!o->transform_.parent()) all.push_back(o.get());
  for (auto it = all.rbegin(); it != all.rend(); ++it) DestroyNow(*it);
  routines_.StopAll();
  order_.clear();
  startQueue_.clear();
  wakeQueue_.clear();
  destroyQueue_.clear();
}

void Scene::StartPending() {
  // Start may add components that also need a start this frame.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    // A component disabled before its start is dropped from the queue here; SetEnabled or Activate
    // queues it again because started_ is still false.
    if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  startQueue_.clear();
}

template <class F>
void Scene::ForEachLive(bool Component::*overridden, F&& f) {
  inUpdate_ = true;
  size_t n = order_.size();  // components added during the pass wait for the next frame
  // The second bound covers a callback that shortens order_, as a call to Clear does.
  for (size_t i = 0; i < n && i < order_.size(); ++i) {
    Component* c = order_[i];
    if (c && (!overridden || c->*overridden) && c->started_ && c->isActiveAndEnabled()) f(c);
  }
  inUpdate_ = false;
}

void Scene::Update() {
  ForEachLive(&Component::updates_, [](Component* c) { c->Update(); });
}

void Scene::LateUpdate() {
  ForEachLive(&Component::lateUpdates_, [](Component* c) { c->LateUpdate(); });
}

void Scene::OnGUI() {
  ForEachLive(&Component::drawsGui_, [](Component* c) { c->OnGUI(); });
}

void Scene::SendApplicationPause(bool paused) {
  // The null member pointer skips the override filter, so every started and enabled component is
  // told.
  ForEachLive(nullptr, [paused](Component* c) { c->OnApplicationPause(paused); });
}

// The order matters: a component is started before its first Update, routines see the results of
// Update, LateUpdate sees theirs, and objects destroyed during the frame are freed last.
void Scene::Step() {
  ApplyPendingLoad();
  StartPending();
  Update();
  TickRoutines();
  LateUpdate();
  EndOfFrameRoutines();
  FlushDestroyed();
}

}  // namespace kh
