/*
 * Finds and switches direct children of a transform, by a word in their name or by index. Names
 * match when they contain the word anywhere. DelayedButtons builds on this: Open hides the
 * matching children and zeroes the caller's timer, and Tick shows them once the delay has passed,
 * so Open has to run first.
 */
#include "game/meta/children_by_name.h"

#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void SetChildrenActive(engine::Transform& parent, std::string_view word, bool on) {
  // Handles: a child switched on or off runs code that may rearrange its siblings.
  std::vector<engine::Ref<engine::GameObject>> matches;
  for (engine::Transform* child : parent.children()) {
    if (child->gameObject().name.find(word) != std::string::npos) matches.emplace_back(&child->gameObject());
  }
  for (const engine::Ref<engine::GameObject>& match : matches) {
    // Switching an earlier match may have destroyed this one, so the handle is tested again.
    if (match) match->SetActive(on);
  }
}

engine::GameObject* FirstChildNamed(const engine::Transform& parent, std::string_view word) {
  for (engine::Transform* child : parent.children()) {
    if (child->gameObject().name.find(word) != std::string::npos) return &child->gameObject();
  }
  return nullptr;
}

void ShowChildHideChild(engine::Transform& parent, int on, int off) {
  // Callers may run this every frame: a child already as wanted is left alone.
  for (const auto& [index, shown] : {std::pair{on, true}, std::pair{off, false}}) {
    // A missing child is skipped, but negative indexes are not caught. The child to show is
    // handled first, so equal indexes would end up hidden.
    if (index >= parent.childCount()) continue;
    engine::GameObject& child = parent.GetChild(index)->gameObject();
    if (child.activeSelf() != shown) child.SetActive(shown);
  }
}

void DelayedButtons::Open(engine::Transform& screen, float& timer) {
  timer = 0.f;
  SetChildrenActive(screen, kWord, false);
}

void DelayedButtons::Tick(engine::Transform& screen, float& timer, float delaySeconds) {
  timer += engine::Time::deltaTime();
  if (timer < delaySeconds) return;
  SetChildrenActive(screen, kWord, true);
  // Counting starts over, so while the screen stays open the children are switched on again after
  // each further delay.
  timer = 0.f;
}

}  // namespace game
