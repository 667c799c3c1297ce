#pragma once
// The world: every object, the scenes they belong to, the per-frame step and the modules
// (services) that take part in it. One world is current at a time; the engine's static
// surfaces (Time, Application, FindObjectOfType...) read the current world.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

class Scheduler;

class Scene {
 public:
  int id() const { return id_; }
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<Transform*>& roots() const { return roots_; }
  bool isLoaded() const { return loaded_; }
  // A hidden scene (prefab templates, a scene still loading) is skipped by hierarchy walks and
  // the lookups built on them (FindObjectOfType...).
  bool hidden() const { return hidden_; }
  void SetHidden(bool value) { hidden_ = value; }

 private:
  friend class World;
  friend class Transform;
  int id_ = 0;
  std::string name_;
  int buildIndex_ = -1;
  std::vector<Transform*> roots_;
  bool loaded_ = true;
  bool hidden_ = false;
};

// Where a module's per-frame work runs within the frame.
enum class FramePhase {
  Input,        // 1. input is polled
  Physics,      // 2. physics events
  Advance,      // 5. navigation agents, animators, particles, tweens (by order)
  Render,       // 7. rendering
  SceneSwitch,  // 8. after the deferred destroys: scene loads and unloads
};

// A module's per-world state, created on first use and destroyed with the world after every
// object is gone.
class Service {
 public:
  virtual ~Service() = default;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& current();
  static bool exists();

  // Objects.
  GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
  void Destroy(GameObject& object, float delaySeconds = 0.f);
  void Destroy(Component& component);
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);
  void DontDestroyOnLoad(GameObject& object);
  // Deep copy of the tree with every component's field values; references inside the tree are
  // pointed at the copies. Awake/OnEnable run at once when the copy is active. The copy's root is
  // named after the original with "(Clone)" appended; children keep their names. Without a
  // parent the copy takes the original's world position and rotation; under a parent it keeps
  // the original's local pose.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, const Vector3& position,
                          const Quaternion& rotation, Transform* parent = nullptr);

  // Every live object, in no particular order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // Visits active objects in hierarchy order: scenes in load order, roots, depth first.
  void ForEachActive(const std::function<void(GameObject&)>& visit) const;
  // The first object in that order that `match` accepts; the walk stops there.
  GameObject* FindFirst(const std::function<bool(GameObject&)>& match,
                        bool includeInactive) const;
  void ForEachInHierarchyOrder(const std::function<void(GameObject&)>& visit,
                               bool includeInactive) const;

  // Scenes.
  Scene& CreateScene(std::string name, int buildIndex);
  void UnloadScene(Scene& scene);
  Scene& activeScene() const { return *activeScene_; }
  void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
  Scene& dontDestroyOnLoadScene() const { return *persistentScene_; }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

  // The frame.
  void Step(float unscaledDeltaSeconds);
  int AddPhaseCallback(FramePhase phase, int order, std::function<void()> callback);
  void RemovePhaseCallback(int id);
  // Work to run once at the end of this frame (after end-of-frame routines, before destroys).
  void AtEndOfFrame(std::function<void()> work);
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  Scheduler& scheduler() { return *scheduler_; }

  template <class T>
  T& service() {
    auto it = services_.find(typeid(T));
    if (it != services_.end()) return static_cast<T&>(*it->second);
    auto created = std::make_unique<T>(*this);
    T& ref = *created;
    services_.emplace(typeid(T), std::move(created));
    serviceOrder_.push_back(typeid(T));
    return ref;
  }
  template <class T>
  T* findService() {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Application events, sent to every active, enabled component.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  // Lifecycle bookkeeping used by GameObject, Component and Transform.
  void OnHierarchyChanged() { orderDirty_ = true; }
  void RefreshActivation(GameObject& object);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);

 private:
  struct PhaseCallback {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> callback;
  };
  struct PendingDestroy {
    Ref<GameObject> object;
    double due;  // scaled time
  };

  void Activate(GameObject& object, bool parentActive);
  void RunPhase(FramePhase phase);
  void RunStarts();
  void RebuildUpdateOrder();
  void RunUpdates(bool late);
  void FlushDestroys();
  void DestroyNow(GameObject& object);
  void ReleaseObject(GameObject& object);
  void Detach(Transform& transform);
  void Attach(Transform& transform, Transform* parent, int siblingIndex,
              Scene* rootScene = nullptr);
  GameObject& NewObject(std::string name);
  void FreeDestroyed();
  void Broadcast(const std::function<void(Component&)>& call);
  // The copy, attached but not yet activated.
  GameObject& CopyTree(const GameObject& original, Transform* parent);
  GameObject& CloneTree(const GameObject& original, Transform* parent,
                        std::unordered_map<const Object*, Object*>& mapping);

  friend class Transform;
  friend class GameObject;

  std::vector<std::unique_ptr<GameObject>> objects_;
  // Destroyed objects and components wait here, their Refs already null, until the end of the
  // frame: a caller still holding a reference (AddComponent whose Awake destroyed the new
  // component, a callback that destroyed its own object) never holds freed memory.
  std::vector<std::unique_ptr<GameObject>> destroyedObjects_;
  std::vector<std::unique_ptr<Component>> destroyedComponents_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* persistentScene_ = nullptr;
  Scene* activeScene_ = nullptr;
  int nextSceneId_ = 1;

  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Component>> updateOrder_;
  std::vector<Ref<Component>> lateUpdateOrder_;
  int componentsInOrder_ = 0;  // in either order
  int disabledInOrder_ = 0;    // of those, switched off since the order was built
  std::vector<Transform*> walkScratch_;
  bool orderDirty_ = true;
  std::vector<PendingDestroy> pendingDestroys_;
  std::vector<std::function<void()>> endOfFrameWork_;

  std::vector<PhaseCallback> phaseCallbacks_;
  std::vector<int> phaseScratch_;  // reused by RunPhase so a frame allocates nothing
  int nextCallbackId_ = 1;
  TimeState time_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
  std::vector<std::type_index> serviceOrder_;
  World* previous_ = nullptr;
};

// Free functions in the engine's usual spelling.
inline GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr) {
  return World::current().Instantiate(original, parent);
}
inline GameObject& Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent = nullptr) {
  return World::current().Instantiate(original, position, rotation, parent);
}
inline void Destroy(GameObject& object, float delaySeconds = 0.f) {
  World::current().Destroy(object, delaySeconds);
}
inline void Destroy(Component& component) {
  World::current().Destroy(component);
}
inline void DestroyImmediate(GameObject& object) {
  World::current().DestroyImmediate(object);
}
inline void DontDestroyOnLoad(GameObject& object) {
  World::current().DontDestroyOnLoad(object);
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  World::current().FindFirst(
      [&](GameObject& object) { return (found = object.GetComponent<T>()) != nullptr; },
      includeInactive);
  return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> found;
  World::current().ForEachInHierarchyOrder(
      [&](GameObject& object) {
        for (T* c : object.GetComponents<T>()) found.push_back(c);
      },
      includeInactive);
  return found;
}

}  // namespace engine
