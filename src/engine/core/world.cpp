/*
 * Keeps the object tree of one world and drives it frame by frame. Step sets the clock and then
 * runs phase callbacks, starts, updates, timers and destruction in a fixed order. objects_ owns
 * the objects, while scenes and parent transforms hold plain pointers that Attach and Detach keep
 * in step. Lifecycle callbacks may change the tree, so the loops that call them walk lists of Refs
 * and check each one before use. Destroyed objects lose their handles at once, but their memory is
 * kept until the end of Step.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/core/type_registry.h"

namespace engine {
namespace {
World* currentWorld = nullptr;
}

// Becomes current before anything is created and remembers the world it replaced, so worlds nest
// and have to be destroyed in reverse order of creation.
World::World() : previous_(currentWorld) {
  currentWorld = this;
  scheduler_ = std::make_unique<Scheduler>(*this);
  persistentScene_ = &CreateScene("DontDestroyOnLoad", -1);
  activeScene_ = &CreateScene("Untitled", -1);
}

World::~World() {
  // Objects go first (their OnDestroy may still talk to services), then services, newest first.
  std::vector<Ref<GameObject>> roots;
  for (const auto& scene : scenes_) {
    for (Transform* root : scene->roots_) roots.emplace_back(&root->gameObject());
  }
  for (auto& root : roots) {
    if (GameObject* object = root.get()) DestroyNow(*object);
  }
  objects_.clear();
  FreeDestroyed();
  // DestroyNow uses the scheduler to stop routines, so it has to outlive the objects.
  scheduler_.reset();
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
  currentWorld = previous_;
}

World& World::current() {
  assert(currentWorld && "no engine world exists");
  return *currentWorld;
}

bool World::exists() {
  return currentWorld != nullptr;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject& ref = *object;
  // The slot it is about to take: with three objects stored, 3. ReleaseObject relies on it to find
  // the object without searching.
  ref.storageIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  Attach(ref.transform(), parent, -1);
  RefreshActivation(ref);
  return ref;
}

// Expects a transform that is in no sibling list, since it does not remove it from an old one. The
// scene is recorded on roots only: a child gets null, and rootScene is then ignored.
void World::Attach(Transform& transform, Transform* parent, int siblingIndex, Scene* rootScene) {
  GameObject& object = transform.gameObject();
  Scene* scene = rootScene ? rootScene : activeScene_;
  std::vector<Transform*>& siblings = parent ? parent->children_ : scene->roots_;
  object.scene_ = parent ? nullptr : scene;
  transform.parent_ = parent;
  // With three siblings, index 1 lands between the first and the second, 3 goes at the end, and -1
  // or 4 append as well.
  if (siblingIndex < 0 || siblingIndex > static_cast<int>(siblings.size())) {
    siblings.push_back(&transform);
  } else {
    siblings.insert(siblings.begin() + siblingIndex, &transform);
  }
  transform.MarkDirty();
  orderDirty_ = true;
}

void World::Detach(Transform& transform) {
  GameObject& object = transform.gameObject();
  std::vector<Transform*>* siblings = nullptr;
  if (transform.parent_) {
    siblings = &transform.parent_->children_;
  } else if (object.scene_) {
    siblings = &object.scene_->roots_;
  }
  if (siblings) {
    auto it = std::find(siblings->begin(), siblings->end(), &transform);
    if (it != siblings->end()) siblings->erase(it);
  }
  transform.parent_ = nullptr;
  object.scene_ = nullptr;
  // No reorder here: a move attaches again (which reorders), and a destroyed component's entry
  // in the update order simply reads as gone.
}

void World::RefreshActivation(GameObject& object) {
  Transform* parent = object.transform().parent();
  Activate(object, parent ? parent->gameObject().activeInHierarchy() : true);
}

void World::Activate(GameObject& object, bool parentActive) {
  // Counting destroyed_ here lets DestroyNow use this function to switch the tree off, and keeps a
  // later call from switching the dead object on again.
  const bool active = parentActive && object.activeSelf_ && !object.destroyed_;
  if (active == object.activeInHierarchy_) {
    return;  // the subtree below already agrees with this object
  }
  object.activeInHierarchy_ = active;
  if (!active) scheduler_->StopAllOn(object);
  // Any callback may destroy this object, switch it back, or add and remove components and
  // children: work on snapshots and stop as soon as the object is gone.
  const Ref<GameObject> self(&object);
  std::vector<Ref<Component>> components;
  components.reserve(object.components_.size());
  for (auto& c : object.components_) components.emplace_back(c.get());
  for (auto& ref : components) {
    Component* c = ref.get();
    if (!c || c->destroyed_) continue;
    if (object.activeInHierarchy_ != active) break;  // a callback switched it back: done there
    if (active) {
      if (!c->awoken_) {
        // Set before the call, so an Awake that toggles its object does not run twice. Awake comes
        // even to a component whose enabled_ is false; only OnEnable depends on that flag.
        c->awoken_ = true;
        c->Awake();
        if (!self) return;
        if (!ref || c->destroyed_ || object.activeInHierarchy_ != active) continue;
      }
      if (c->enabled_) EnableComponent(*c);
    } else if (c->onEnableCalled_) {
      DisableComponent(*c);
    }
    if (!self) return;
  }
  std::vector<Ref<Transform>> children(object.transform().children_.begin(),
                                       object.transform().children_.end());
  for (auto& child : children) {
    // Skips a child that a callback moved elsewhere, and passes on the object's present state
    // instead of active, which a callback may have reversed.
    if (Transform* t = child.get(); t && t->parent_ == &object.transform()) {
      Activate(t->gameObject(), object.activeInHierarchy_);
      if (!self) return;
    }
  }
}

void World::EnableComponent(Component& c) {
  if (c.onEnableCalled_) return;
  c.onEnableCalled_ = true;
  // startQueued_ keeps a component that is switched off and on before its first Start from being
  // queued twice.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.emplace_back(&c);
  }
  if (c.inUpdateOrder_) {
    --disabledInOrder_;  // its entry is still in place
  } else if (c.started_ && !(c.updateIsNoop_ && c.lateUpdateIsNoop_)) {
    orderDirty_ = true;
  }
  c.OnEnable();
}

void World::DisableComponent(Component& c) {
  if (!c.onEnableCalled_) return;
  c.onEnableCalled_ = false;
  // Its entry stays in the update order and is skipped, so switching things off and on costs no
  // reordering; once most entries are skipped ones, the order is rebuilt without them.
  if (c.inUpdateOrder_ && ++disabledInOrder_ > 16 && disabledInOrder_ * 2 > componentsInOrder_) {
    // Both limits must be passed: with 40 components in the order the 21st skipped one triggers
    // this (42 > 40), while with 20 it takes 17, since 16 is not enough.
    orderDirty_ = true;
  }
  c.OnDisable();
}

void World::Destroy(GameObject& object, float delaySeconds) {
  if (object.destroyed_) return;
  // Due in scaled game time: asked for at time 10 with a delay of 2, it goes at the first flush
  // where time is 12 or more, and so waits while timeScale is 0. A negative delay counts as 0.
  pendingDestroys_.push_back({Ref<GameObject>(&object), time_.time + std::max(0.f, delaySeconds)});
}

void World::Destroy(Component& component) {
  if (component.destroyed_) return;
  Ref<Component> ref(&component);
  AtEndOfFrame([this, ref] {
    if (Component* c = ref.get()) DestroyImmediate(*c);
  });
}

// The callbacks run now, but the memory stays until FreeDestroyed, so a method of this very object
// that is still on the stack can return normally.
void World::DestroyImmediate(GameObject& object) {
  DestroyNow(object);
}

void World::DestroyImmediate(Component& component) {
  if (component.destroyed_) return;
  if (dynamic_cast<Transform*>(&component)) {
    log::Error("a Transform cannot be destroyed on its own: destroy its object");
    return;
  }
  GameObject& object = component.gameObject();
  component.destroyed_ = true;
  if (component.onEnableCalled_) DisableComponent(component);
  scheduler_->StopAll(component);
  scheduler_->CancelInvoke(component, nullptr);
  if (component.awoken_) component.OnDestroy();
  auto& list = object.components_;
  auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
  if (it != list.end()) {
    component.ReleaseHandle();
    destroyedComponents_.push_back(std::move(*it));
    list.erase(it);
  }
}

void World::DestroyNow(GameObject& object) {
  if (object.destroyed_) return;
  // Marked first, so a callback below that destroys this object again returns at once.
  object.destroyed_ = true;
  Activate(object, false);  // OnDisable down the tree
  Transform& transform = object.transform();
  auto destroyChildren = [&] {
    std::vector<Ref<Transform>> children(transform.children_.begin(), transform.children_.end());
    for (auto& child : children) {
      if (Transform* t = child.get()) DestroyNow(t->gameObject());
    }
  };
  // Children go before this object's own OnDestroy, so theirs can still reach the parent and its
  // components.
  destroyChildren();
  // Needed although Activate also stops routines: it returns early for an object that was already
  // inactive, and the children's callbacks may have started new ones.
  scheduler_->StopAllOn(object);
  std::vector<Ref<Component>> components;
  for (auto& c : object.components_) components.emplace_back(c.get());
  // Normally the deactivation above disabled everything; not so when this object was already
  // being deactivated further up the stack.
  for (auto& ref : components) {
    if (Component* c = ref.get(); c && c->onEnableCalled_) DisableComponent(*c);
  }
  for (auto& ref : components) {
    Component* c = ref.get();
    if (!c || c->destroyed_) continue;
    c->destroyed_ = true;
    scheduler_->CancelInvoke(*c, nullptr);
    if (c->awoken_) c->OnDestroy();
  }
  destroyChildren();  // anything an OnDestroy attached meanwhile goes too
  // A child whose own destruction is still under way further up the stack must not point at
  // this transform once it is freed.
  for (Transform* child : transform.children_) child->parent_ = nullptr;
  transform.children_.clear();
  Detach(transform);
  ReleaseObject(object);
}

void World::ReleaseObject(GameObject& object) {
  const size_t index = object.storageIndex_;
  assert(index < objects_.size() && objects_[index].get() == &object);
  std::unique_ptr<GameObject> owned = std::move(objects_[index]);
  // Fills the gap with the last object instead of shifting: removing index 1 of 5 moves the object
  // at 4 into slot 1 and corrects its storageIndex_. The order of objects_ therefore carries no
  // meaning.
  if (index + 1 != objects_.size()) {
    objects_[index] = std::move(objects_.back());
    objects_[index]->storageIndex_ = index;
  }
  objects_.pop_back();
  owned->ReleaseHandle();
  for (auto& c : owned->components_) c->ReleaseHandle();
  destroyedObjects_.push_back(std::move(owned));
}

void World::FreeDestroyed() {
  destroyedComponents_.clear();
  destroyedObjects_.clear();
}

void World::DontDestroyOnLoad(GameObject& object) {
  // Only a root carries a scene, so the whole tree moves, even when this is called on a deep
  // child.
  Transform& root = object.transform().root();
  GameObject& rootObject = root.gameObject();
  if (rootObject.scene_ == persistentScene_) return;
  Detach(root);
  Attach(root, nullptr, -1, persistentScene_);
}

Scene& World::CreateScene(std::string name, int buildIndex) {
  auto scene = std::make_unique<Scene>();
  scene->id_ = nextSceneId_++;
  scene->name_ = std::move(name);
  scene->buildIndex_ = buildIndex;
  Scene& ref = *scene;
  scenes_.push_back(std::move(scene));
  return ref;
}

void World::UnloadScene(Scene& scene) {
  if (&scene == persistentScene_) {
    log::Error("the scene of objects that survive loads cannot be unloaded");
    return;
  }
  std::vector<Ref<GameObject>> roots;
  for (Transform* root : scene.roots_) roots.emplace_back(&root->gameObject());
  for (auto& root : roots) {
    if (GameObject* object = root.get()) DestroyNow(*object);
  }
  // Cleared before the scene is freed and set again below, because Attach puts parentless objects
  // into activeScene_ and needs it to be non-null.
  if (activeScene_ == &scene) activeScene_ = nullptr;
  auto it = std::find_if(scenes_.begin(), scenes_.end(),
                         [&](const auto& s) { return s.get() == &scene; });
  if (it != scenes_.end()) scenes_.erase(it);
  if (!activeScene_) {
    // The newest shown scene; never a hidden one, where new objects would be lost from view.
    for (auto s = scenes_.rbegin(); s != scenes_.rend() && !activeScene_; ++s) {
      if (s->get() != persistentScene_ && !(*s)->hidden_) activeScene_ = s->get();
    }
    if (!activeScene_) activeScene_ = &CreateScene("Untitled", -1);
  }
}

GameObject* World::FindFirst(const std::function<bool(GameObject&)>& match,
                             bool includeInactive) const {
  std::function<GameObject*(Transform&)> walk = [&](Transform& t) -> GameObject* {
    GameObject& object = t.gameObject();
    if (!includeInactive && !object.activeInHierarchy_) return nullptr;
    if (match(object)) return &object;
    // Walks the live child list, so match must not add, remove or move objects; Broadcast collects
    // its targets first for this reason.
    for (Transform* child : t.children_) {
      if (GameObject* found = walk(*child)) return found;
    }
    return nullptr;
  };
  for (const auto& scene : scenes_) {
    if (scene->hidden_) continue;
    for (Transform* root : scene->roots_) {
      if (GameObject* found = walk(*root)) return found;
    }
  }
  return nullptr;
}

void World::ForEachInHierarchyOrder(const std::function<void(GameObject&)>& visit,
                                    bool includeInactive) const {
  FindFirst(
      [&](GameObject& object) {
        visit(object);
        return false;
      },
      includeInactive);
}

void World::ForEachActive(const std::function<void(GameObject&)>& visit) const {
  ForEachInHierarchyOrder(visit, false);
}

int World::AddPhaseCallback(FramePhase phase, int order, std::function<void()> callback) {
  const int id = nextCallbackId_++;
  PhaseCallback entry{id, phase, order, std::move(callback)};
  // upper_bound puts equal keys last: with orders 0 and 5 present in a phase, a new 0 goes between
  // them, so callbacks of equal order run in the order they were added.
  auto at = std::upper_bound(phaseCallbacks_.begin(), phaseCallbacks_.end(), entry,
                             [](const PhaseCallback& a, const PhaseCallback& b) {
                               return std::tie(a.phase, a.order) < std::tie(b.phase, b.order);
                             });
  phaseCallbacks_.insert(at, std::move(entry));
  return id;
}

void World::RemovePhaseCallback(int id) {
  std::erase_if(phaseCallbacks_, [id](const PhaseCallback& c) { return c.id == id; });
}

void World::AtEndOfFrame(std::function<void()> work) {
  endOfFrameWork_.push_back(std::move(work));
}

void World::RunPhase(FramePhase phase) {
  // Ids, not positions: a callback may add or remove callbacks, itself included.
  std::vector<int>& ids = phaseScratch_;
  ids.clear();
  for (const auto& c : phaseCallbacks_) {
    if (c.phase == phase) ids.push_back(c.id);
  }
  // A callback added during this run is not in ids and waits for the phase's next run; one removed
  // meanwhile is not found and is skipped.
  for (size_t i = 0; i < ids.size(); ++i) {
    const int id = ids[i];
    auto it = std::find_if(phaseCallbacks_.begin(), phaseCallbacks_.end(),
                           [id](const PhaseCallback& c) { return c.id == id; });
    if (it != phaseCallbacks_.end()) {
      auto callback = it->callback;  // the callback may remove itself
      callback();
    }
  }
}

void World::RunStarts() {
  std::vector<Ref<Component>> queue;
  // Taking the whole queue away means that a component enabled by one of the Starts below joins
  // the new queue and starts in the next Step.
  queue.swap(startQueue_);
  for (auto& ref : queue) {
    Component* c = ref.get();
    if (!c) continue;
    if (c->started_) continue;
    if (!c->onEnableCalled_) {
      // Disabled again before it could start: it starts when next enabled.
      c->startQueued_ = false;
      continue;
    }
    c->started_ = true;
    c->startQueued_ = false;
    if (!(c->updateIsNoop_ && c->lateUpdateIsNoop_)) orderDirty_ = true;
    c->Start();
  }
}

void World::RebuildUpdateOrder() {
  // Flags are cleared through the old lists first. A component that drops out must not keep its
  // flag, or EnableComponent would take its entry for present and not ask for a rebuild.
  for (const auto* order : {&updateOrder_, &lateUpdateOrder_}) {
    for (const auto& ref : *order) {
      if (Component* c = ref.get()) c->inUpdateOrder_ = false;
    }
  }
  updateOrder_.clear();
  lateUpdateOrder_.clear();
  componentsInOrder_ = 0;
  disabledInOrder_ = 0;
  // Depth first in sibling order, skipping inactive subtrees.
  std::vector<Transform*>& pending = walkScratch_;
  for (const auto& scene : scenes_) {
    // Pushed in reverse so that the stack gives back the first root first: roots A and B, where A
    // has a child A1, come out as A, A1, B.
    pending.assign(scene->roots_.rbegin(), scene->roots_.rend());
    while (!pending.empty()) {
      Transform& t = *pending.back();
      pending.pop_back();
      GameObject& object = t.gameObject();
      if (!object.activeInHierarchy_) continue;
      for (auto& c : object.components_) {
        if (!c->onEnableCalled_ || !c->started_ || c->destroyed_) continue;
        if (c->updateIsNoop_ && c->lateUpdateIsNoop_) continue;
        if (!c->updateIsNoop_) updateOrder_.emplace_back(c.get());
        if (!c->lateUpdateIsNoop_) lateUpdateOrder_.emplace_back(c.get());
        c->inUpdateOrder_ = true;
        ++componentsInOrder_;
      }
      pending.insert(pending.end(), t.children_.rbegin(), t.children_.rend());
    }
  }
  orderDirty_ = false;
}

void World::RunUpdates(bool late) {
  if (orderDirty_) RebuildUpdateOrder();
  // Only this function rebuilds the order, so what the callbacks change takes effect next time.
  const std::vector<Ref<Component>>& order = late ? lateUpdateOrder_ : updateOrder_;
  for (const auto& ref : order) {
    Component* c = ref.get();
    if (!c || !c->onEnableCalled_ || c->destroyed_) continue;
    if (late) {
      c->LateUpdate();
    } else {
      c->Update();
    }
  }
}

void World::FlushDestroys() {
  if (pendingDestroys_.empty()) return;
  // Destroys asked for while these run wait for the next frame's end.
  std::vector<Ref<GameObject>> due;
  // Entries are just collected here, because callbacks run by DestroyNow may append to
  // pendingDestroys_, which must not happen while erase_if is working on it.
  std::erase_if(pendingDestroys_, [&](const PendingDestroy& entry) {
    if (!entry.object) return true;
    if (entry.due > time_.time) return false;
    due.push_back(entry.object);
    return true;
  });
  for (auto& ref : due) {
    if (GameObject* object = ref.get()) DestroyNow(*object);
  }
}

void World::Step(float unscaledDeltaSeconds) {
  World* saved = currentWorld;
  currentWorld = this;

  TimeState& t = time_;
  // If the maximum were 0.1, a frame of 0.5 seconds would move the game by 0.1 while
  // realtimeSinceStartup still gained 0.5. A negative delta counts as 0.
  const float dt = std::min(std::max(unscaledDeltaSeconds, 0.f), t.maximumDeltaTime);
  ++t.frameCount;
  t.unscaledDeltaTime = dt;
  t.deltaTime = dt * t.timeScale;
  // An earlier value of 0.010 and a new delta of 0.020 give 0.008 + 0.004 = 0.012. The first frame
  // has nothing to blend with and takes its delta as it is.
  t.smoothDeltaTime =
      t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime * 0.8f + t.deltaTime * 0.2f;
  t.time += t.deltaTime;
  t.unscaledTime += dt;
  t.realtimeSinceStartup += std::max(unscaledDeltaSeconds, 0.f);

  RunPhase(FramePhase::Input);
  RunPhase(FramePhase::Physics);
  // Starts come before updates, so a queued component gets its Start and its first Update in the
  // same frame.
  RunStarts();
  RunUpdates(false);
  scheduler_->RunTimers();
  scheduler_->RunRoutines();
  RunPhase(FramePhase::Advance);
  RunUpdates(true);
  RunPhase(FramePhase::Render);
  scheduler_->RunEndOfFrame();
  std::vector<std::function<void()>> work;
  work.swap(endOfFrameWork_);
  for (auto& w : work) w();
  FlushDestroys();
  // Runs after destruction, so its callbacks find the objects due this frame gone. Freeing comes
  // last because callbacks up to this point may still hold plain pointers to destroyed objects.
  RunPhase(FramePhase::SceneSwitch);
  FreeDestroyed();

  currentWorld = saved;
}

void World::Broadcast(const std::function<void(Component&)>& call) {
  // Targets are collected before the first call, so a handler may change the tree; the Ref check
  // leaves out components destroyed on the way.
  std::vector<Ref<Component>> targets;
  ForEachActive([&](GameObject& object) {
    for (auto& c : object.components_) {
      if (c->onEnableCalled_ && !c->destroyed_) targets.emplace_back(c.get());
    }
  });
  for (auto& ref : targets) {
    if (Component* c = ref.get()) call(*c);
  }
}

void World::SendApplicationPause(bool paused) {
  Broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
  // Set before the broadcast, so handlers that read the time state see the new focus.
  time_.isFocused = focused;
  Broadcast([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::SendApplicationQuit() {
  Broadcast([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
