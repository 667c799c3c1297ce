/*
 * Start records each direct child tagged "Character" together with its position, in two lists
 * filled side by side. OnDisable finds each tagged child in the first list by object identity and
 * moves it to the position stored at the same index.
 */
#include "game/npc/partners_controller.h"

#include <algorithm>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace game {
namespace {

constexpr std::string_view kCharacterTag = "Character";

}  // namespace

ENGINE_COMPONENT(PartnersController) {}

void PartnersController::Start() {
  for (engine::Transform* child : transform().children()) {
    if (!child->gameObject().CompareTag(kCharacterTag)) continue;
    childrenList.emplace_back(&child->gameObject());
    originalPosition.push_back(child->position());
  }
}

void PartnersController::OnDisable() {
  for (engine::Transform* child : transform().children()) {
    if (!child->gameObject().CompareTag(kCharacterTag)) continue;
    const auto found = std::find(childrenList.begin(), childrenList.end(), &child->gameObject());
    if (found == childrenList.end()) continue;  // joined after the start: it has no start spot
    // The lists share one index, so a match at index 2 reads originalPosition[2]; adding to or
    // removing from just one of them would send hiders to the wrong spots.
    child->SetPosition(originalPosition[static_cast<size_t>(found - childrenList.begin())]);
  }
}

}  // namespace game
