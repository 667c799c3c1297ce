/*
 * Records the tagged children's positions at Start and writes them back on switching off, pairing
 * object and position by index.
 */
#include "game/npc/enemies_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace game {
namespace {

constexpr const char* kCharacterTag = "Character";

}  // namespace

ENGINE_COMPONENT(EnemiesController) {}

void EnemiesController::Start() {
  for (engine::Transform* child : transform().children()) {
    if (!child->gameObject().CompareTag(kCharacterTag)) continue;
    childrenList.emplace_back(&child->gameObject());
    originalPosition.push_back(child->position());
  }
}

void EnemiesController::OnDisable() {
  // Empty if Start has not run or found no seeker, so there is nothing to restore.
  if (childrenList.empty()) return;
  for (engine::Transform* child : transform().children()) {
    if (!child->gameObject().CompareTag(kCharacterTag)) continue;
    auto found = std::find(childrenList.begin(), childrenList.end(), &child->gameObject());
    // A child added after Start has no recorded place and keeps its position.
    if (found == childrenList.end()) continue;
    child->SetPosition(originalPosition[static_cast<size_t>(found - childrenList.begin())]);
  }
}

}  // namespace game
