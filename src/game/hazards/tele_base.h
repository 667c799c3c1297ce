#pragma once
// The registry of a level's teleporter pads, and of the characters that have just been sent.
// Enabling it publishes its pads class-wide and starts an empty list of sent characters.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class TeleBase : public engine::Component {
 public:
  // Editor value: the level's pads.
  std::vector<engine::Ref<engine::GameObject>> initTeleportBases;

  inline static std::vector<engine::Ref<engine::GameObject>> teleportBases;
  inline static std::vector<engine::Ref<engine::GameObject>> justTeleportedCharactersList;

  void OnEnable() override;

  // The first registered pad named exactly `name`; null when there is none.
  static engine::GameObject* GetTeleBaseFromName(std::string_view name);
  static bool CheckCharacterExistOnList(const engine::GameObject& character);
  static void AddCharacter(engine::GameObject& character);
  // Takes the first entry of `character` off the list.
  static void RemoveCharacter(const engine::GameObject& character);
  // Logs the list's count, then each name.
  static void PrintAllJustTeleported();

  static void ResetStatics();
};

}  // namespace game
