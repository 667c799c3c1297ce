/*
 * Keeps a cage a fixed height over the player, but only if its parent's name marks it as the
 * player's cage when Start runs.
 */
#include "game/npc/cage_follow_player.h"

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/player/player.h"

namespace game {
namespace {

constexpr std::string_view kPlayerCageParent = "CageContainer";

}  // namespace

ENGINE_COMPONENT(CageFollowPlayer) {}

void CageFollowPlayer::Start() {
  const engine::Transform* parent = transform().parent();
  if (!parent || parent->gameObject().name.find(kPlayerCageParent) == std::string_view::npos)
    return;
  // Set even without a player instance; Update moves the cage only while the player handle gives
  // an object.
  containPlayer = true;
  if (Player* instance = Player::Instance.get()) player = &instance->gameObject();
}

void CageFollowPlayer::Update() {
  if (!containPlayer) return;
  if (const engine::GameObject* followed = player.get()) {
    transform().SetPosition(followed->transform().position() + engine::Vector3(0.f, kHeight, 0.f));
  }
}

}  // namespace game
