#pragma once
// An event whose handlers are either bound in scene data (a component and the name of one of its
// bindable methods, with an optional argument) or added in code.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Component;

using MethodArgument = std::variant<std::monostate, bool, int, float, std::string>;

struct PersistentCall {
  Ref<Component> target;
  std::string method;
  MethodArgument argument;
};

class PersistentEvent {
 public:
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  // Calls the data-bound handlers first, then the code listeners, in the order they were added.
  void Invoke() const;

  std::vector<PersistentCall> persistentCalls;

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
