/*
 * Builds an object around its transform, adds components to it, and finds active objects by name,
 * path or tag. The activation flags are shared with World: SetActive records the wish in
 * activeSelf_, and World::RefreshActivation works out the rest for the subtree. AddComponent runs
 * Awake itself and leaves enabling to World. The searches start from World::current(), whichever
 * world that is at the time of the call.
 */
#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(&world) {
  // Every object has a transform from the start, first in components_, which owns it. transform_
  // is a plain pointer into that storage, so it is taken before the move.
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

Scene* GameObject::scene() const {
  // Only a root's scene_ counts, so a child asks its root.
  return transform_->root().gameObject().scene_;
}

void GameObject::SetActive(bool value) {
  if (destroyed_ || activeSelf_ == value) return;
  activeSelf_ = value;
  world_->RefreshActivation(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.gameObject_ = this;
  components_.push_back(std::move(component));
  world_->OnHierarchyChanged();
  // On an inactive object awoken_ stays false, which leaves Awake to the first activation.
  if (activeInHierarchy_) {
    ref.awoken_ = true;
    ref.Awake();
    // Awake is game code: it may have destroyed the component, disabled it or deactivated the
    // object, so all three are tested again.
    if (Ref<Component>(&ref) && activeInHierarchy_ && ref.enabled_) world_->EnableComponent(ref);
  }
  return ref;
}

namespace {

// The first active object at `path` (names separated by '/') starting among `level`.
Transform* FindActivePath(const std::vector<Transform*>& level, std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* t : level) {
    if (t->gameObject().name != head || !t->gameObject().activeInHierarchy()) continue;
    if (slash == std::string_view::npos) return t;
    // A dead end moves on to the next sibling: for "A/B" with two objects A, the second is tried
    // when the first has no active B.
    if (Transform* found = FindActivePath(t->children(), path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  World& world = World::current();
  if (!nameOrPath.empty() && nameOrPath.front() == '/') {
    nameOrPath.remove_prefix(1);
    for (const auto& scene : world.scenes()) {
      if (scene->hidden()) continue;
      if (Transform* t = FindActivePath(scene->roots(), nameOrPath)) return &t->gameObject();
    }
    return nullptr;
  }
  // Unanchored, the path may start at any object; a plain name is a path of one.
  const size_t slash = nameOrPath.find('/');
  const std::string_view head = nameOrPath.substr(0, slash);
  GameObject* found = nullptr;
  world.FindFirst(
      [&](GameObject& object) {
        if (object.name != head) return false;
        if (slash == std::string_view::npos) {
          found = &object;
        } else if (Transform* t = FindActivePath(object.transform().children(),
                                                 nameOrPath.substr(slash + 1))) {
          found = &t->gameObject();
        }
        // An object that matches the first name but lacks the rest of the path does not end the
        // search.
        return found != nullptr;
      },
      false);
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view value) {
  std::vector<GameObject*> found;
  World::current().ForEachActive([&](GameObject& object) {
    if (object.tag == value) found.push_back(&object);
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view value) {
  return World::current().FindFirst([&](GameObject& object) { return object.tag == value; },
                                    false);
}

}  // namespace engine
