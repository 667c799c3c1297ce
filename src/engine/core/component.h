#pragma once
// Base of every component. The world calls the lifecycle callbacks; a component only overrides
// the ones it needs. Update and LateUpdate left as the defaults cost nothing per frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;    // engine/physics
struct Collision;  // engine/physics
class Routine;     // engine/core/routine.h

using CoroutineId = uint64_t;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Lifecycle, called by the world.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

  // Timers by method name (the method must be registered as bindable for the type).
  void Invoke(const std::string& method, float delaySeconds);
  void InvokeRepeating(const std::string& method, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking(const std::string& method) const;
  bool IsInvoking() const;

  // Per-frame routines; they stop when the object is deactivated or destroyed.
  CoroutineId StartCoroutine(Routine routine);
  void StopCoroutine(CoroutineId id);
  void StopAllCoroutines();

 protected:
  Component() = default;
  // Copies keep the field values of the original but none of its identity or lifecycle state.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  // For engine parts (the Transform) that never start, update or late-update: the world then
  // never queues or calls them.
  void SkipFrameCallbacks() {
    started_ = true;
    updateIsNoop_ = true;
    lateUpdateIsNoop_ = true;
  }

 private:
  friend class GameObject;
  friend class World;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnableCalled_ = false;  // between OnEnable and OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool updateIsNoop_ = false;
  bool lateUpdateIsNoop_ = false;
  bool inUpdateOrder_ = false;  // has an entry in the world's update or late-update order
};

}  // namespace engine
