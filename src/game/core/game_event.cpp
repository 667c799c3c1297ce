/*
 * Keeps an ordered list of listeners and calls them on Dispatch. Owner handle, method and function
 * together identify a listener, which is how duplicates are refused and removals find their entry.
 */
#include "game/core/game_event.h"

#include <algorithm>

namespace game {

bool GameEvent::Add(const Listener& listener) {
  const bool present = std::any_of(listeners_.begin(), listeners_.end(),
                                   [&](const Listener& l) { return l.SameAs(listener); });
  if (present) return false;
  listeners_.push_back(listener);
  return true;
}

bool GameEvent::Remove(const Listener& listener) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(),
                         [&](const Listener& l) { return l.SameAs(listener); });
  if (it == listeners_.end()) return false;
  listeners_.erase(it);
  return true;
}

void GameEvent::Dispatch() {
  // Plain functions have no owner, so only entries with a method are tested for a lost one.
  std::erase_if(listeners_, [](const Listener& l) { return l.method && !l.owner; });
  // A listener may add or remove listeners: this dispatch calls the ones present when it began.
  const std::vector<Listener> snapshot = listeners_;
  for (const Listener& listener : snapshot) {
    if (listener.function) {
      listener.function();
    } else if (engine::Object* owner = listener.owner.get()) {
      listener.method(*owner);
    }
  }
}

}  // namespace game
