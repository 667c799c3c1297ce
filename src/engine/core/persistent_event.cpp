#include "engine/core/persistent_event.h"

#include "engine/core/type_registry.h"

namespace engine {

void PersistentEvent::Invoke() const {
  // Copies, so a handler may rebind the event while it runs.
  const std::vector<PersistentCall> calls = persistentCalls;
  for (const PersistentCall& call : calls) {
    if (Component* target = call.target.get()) CallMethod(*target, call.method, call.argument);
  }
  const std::vector<std::function<void()>> listeners = listeners_;
  for (const auto& listener : listeners) listener();
}

}  // namespace engine
