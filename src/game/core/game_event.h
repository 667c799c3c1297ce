#pragma once
// A parameterless event of the global hub. A listener is a component's method (or a plain
// function); adding one that is already there is refused, and dispatch calls the listeners in the
// order they were added. A listener whose component is gone is dropped instead of called.
#include <vector>

#include "engine/core/handle.h"

namespace game {

class GameEvent {
 public:
  template <auto Method, class T>
  bool AddListener(T& owner) {
    return Add({engine::Ref<engine::Object>(&owner), &Call<Method, T>, nullptr});
  }
  template <auto Method, class T>
  bool RemoveListener(T& owner) {
    return Remove({engine::Ref<engine::Object>(&owner), &Call<Method, T>, nullptr});
  }
  bool AddListener(void (*function)()) { return Add({{}, nullptr, function}); }
  bool RemoveListener(void (*function)()) { return Remove({{}, nullptr, function}); }

  void Dispatch();
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

 private:
  struct Listener {
    engine::Ref<engine::Object> owner;
    void (*method)(engine::Object&);  // calls the member function on the owner
    void (*function)();
    bool SameAs(const Listener& other) const {
      return owner.handle() == other.owner.handle() && method == other.method &&
             function == other.function;
    }
  };

  template <auto Method, class T>
  static void Call(engine::Object& owner) {
    (static_cast<T&>(owner).*Method)();
  }

  bool Add(const Listener& listener);
  bool Remove(const Listener& listener);

  std::vector<Listener> listeners_;
};

}  // namespace game
