// Base of every behaviour attached to a scene object, with the lifecycle the game relies on:
// Awake when created (or first activated), OnEnable / OnDisable, Start before the first frame,
// Update and LateUpdate each frame, OnDestroy, OnGUI for developer overlays, OnMouseDown when the
// primary pointer goes down over the object's collider, and OnApplicationPause.
#pragma once

#include <memory>

#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace kh {

class GameObject;
class Scene;
class Transform;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Starts a routine on this component's object. Refused (logged, empty result) when the object
  // is inactive, as a routine there could never run.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine c);
  void StopAllCoroutines();
  bool IsRunning(Coroutine c) const;

  const LifeToken& lifeToken() const { return alive_; }
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults do nothing, and note that they were reached: a component that does not
  // override one is not visited for it again (most components have neither Update nor OnGUI).
  virtual void Update() { updates_ = false; }
  virtual void LateUpdate() { lateUpdates_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnGUI() { drawsGui_ = false; }
  virtual void OnMouseDown() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class Physics;  // press reports

  GameObject* owner_ = nullptr;
  LifeToken alive_ = std::make_shared<bool>(true);
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool updates_ = true, lateUpdates_ = true, drawsGui_ = true;  // see Update, LateUpdate, OnGUI
};

}  // namespace kh
