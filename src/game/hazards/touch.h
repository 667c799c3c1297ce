#pragma once
// How level objects tell who touched them: the player by its object's name, any character
// (player, seeker or hider) by its tag.
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace game {

inline constexpr std::string_view kPlayerWord = "Player";
inline constexpr std::string_view kCharacterTag = "Character";

inline bool IsPlayer(const engine::Collider& other) {
  return other.gameObject().name.find(kPlayerWord) != std::string::npos;
}

inline bool IsCharacter(const engine::GameObject& object) { return object.CompareTag(kCharacterTag); }

}  // namespace game
