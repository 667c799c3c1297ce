/*
 * Switches a group's coins on and off together and keeps their models' rotations. OnEnable records
 * each model beside its rotation, and OnDisable finds the model again to put that rotation back.
 */
#include "game/world/coin_controller.h"

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace game {
namespace {

constexpr std::string_view kCoinWord = "Coin";

bool IsCoin(const engine::Transform& child) {
  // The match is case-sensitive and anywhere in the name. Requiring a child is what makes
  // GetChild(0) valid in both loops below.
  return child.gameObject().name.find(kCoinWord) != std::string::npos && child.childCount() > 0;
}

}  // namespace

ENGINE_COMPONENT(CoinController) {}

void CoinController::OnEnable() {
  for (engine::Transform* child : transform().children()) {
    if (!IsCoin(*child)) continue;
    engine::Transform* model = child->GetChild(0);
    childrenList.emplace_back(&model->gameObject());
    originalRotation.push_back(model->rotation());
    child->gameObject().SetActive(true);
  }
}

void CoinController::OnDisable() {
  if (childrenList.empty()) return;
  for (engine::Transform* child : transform().children()) {
    if (!IsCoin(*child)) continue;
    engine::GameObject* model = &child->GetChild(0)->gameObject();
    for (size_t i = 0; i < childrenList.size(); ++i) {
      // Models are matched by identity, not by position, since the list can hold the same model
      // several times.
      if (childrenList[i].get() == model) {
        model->transform().SetRotation(originalRotation[i]);
        break;
      }
    }
    child->gameObject().SetActive(false);
  }
}

}  // namespace game
