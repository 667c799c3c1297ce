#pragma once
// The lookup the game's singleton bases are built on: the first component of type T on an active
// object, else a new object with one.
#include <cstddef>
#include <string>

#include "engine/core/type_name.h"
#include "engine/core/world.h"

namespace engine {

template <class T>
struct ObjectLookup {
  T* component = nullptr;
  size_t existing = 0;   // how many T were found (more than one is the caller's concern)
  bool created = false;  // none was found, so one was made
};

// Looks among active objects in hierarchy order. When none has a T, creates an object called
// `nameIfCreated` in the active scene and adds a T (its Awake and OnEnable run at once).
template <class T>
ObjectLookup<T> FindOrCreateObjectOfType(const std::string& nameIfCreated) {
  ObjectLookup<T> lookup;
  const std::vector<T*> found = FindObjectsOfType<T>();
  lookup.existing = found.size();
  if (!found.empty()) {
    lookup.component = found.front();
    return lookup;
  }
  lookup.component = &World::current().CreateGameObject(nameIfCreated).template AddComponent<T>();
  lookup.created = true;
  return lookup;
}

// As above, the new object named after the type.
template <class T>
ObjectLookup<T> FindOrCreateObjectOfType() {
  return FindOrCreateObjectOfType<T>(TypeNameOf<T>());
}

}  // namespace engine
