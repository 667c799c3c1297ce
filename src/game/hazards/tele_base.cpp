/*
 * Keeps two class-wide lists, the pads of the current level and the characters just sent, and
 * offers lookups on both. Enabling a component fills the first from its editor value and empties
 * the second.
 */
#include "game/hazards/tele_base.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/core/type_registry.h"

namespace game {

ENGINE_COMPONENT(TeleBase) { t.field("initTeleportBases", &TeleBase::initTeleportBases); }
ENGINE_STATICS(TeleBase);

void TeleBase::ResetStatics() {
  teleportBases.clear();
  justTeleportedCharactersList.clear();
}

void TeleBase::OnEnable() {
  // Replaces the shared list instead of adding to it, so the registry enabled last is the one that
  // lookups see.
  teleportBases = initTeleportBases;
  justTeleportedCharactersList.clear();
}

engine::GameObject* TeleBase::GetTeleBaseFromName(std::string_view name) {
  for (const engine::Ref<engine::GameObject>& base : teleportBases) {
    if (engine::GameObject* object = base.get(); object && object->name == name) return object;
  }
  return nullptr;
}

bool TeleBase::CheckCharacterExistOnList(const engine::GameObject& character) {
  return std::any_of(justTeleportedCharactersList.begin(), justTeleportedCharactersList.end(),
                     [&](const engine::Ref<engine::GameObject>& entry) { return entry.get() == &character; });
}

// Adds without looking for an earlier entry: a character added twice is still found by
// CheckCharacterExistOnList after one RemoveCharacter.
void TeleBase::AddCharacter(engine::GameObject& character) { justTeleportedCharactersList.emplace_back(&character); }

void TeleBase::RemoveCharacter(const engine::GameObject& character) {
  auto& list = justTeleportedCharactersList;
  const auto entry = std::find_if(list.begin(), list.end(), [&](const engine::Ref<engine::GameObject>& listed) {
    return listed.get() == &character;
  });
  if (entry != list.end()) list.erase(entry);
}

void TeleBase::PrintAllJustTeleported() {
  // The count includes entries whose reference is null, so three entries with one null log 3 and
  // then two names.
  engine::log::Info(std::to_string(justTeleportedCharactersList.size()));
  for (const engine::Ref<engine::GameObject>& entry : justTeleportedCharactersList) {
    if (const engine::GameObject* character = entry.get()) engine::log::Info(character->name);
  }
}

}  // namespace game
