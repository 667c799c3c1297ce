#pragma once
// On a level object. When the level becomes active it is put into its waiting state: the player
// at the spawn point, the computer characters hidden (or shown idle in the two tutorial levels),
// coins, pick-ups and the special structure on, the pet put away, and the camera's opening turn
// begun. When the round starts the characters, the pet and the in-round power-up button come on
// and the round timer is started. When the level is switched off its content goes off, so that
// the next activation starts from the same waiting state.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class LevelStart : public engine::Component {
 public:
  // Scene values (the level builder assigns them).
  engine::Ref<engine::GameObject> playerSpawnPoint;
  engine::Ref<engine::GameObject> pet;
  engine::Ref<engine::GameObject> player;

  inline static bool doLevelStart = false;  // request: start the round's content

  static void UnlockLevelStart() { doLevelStart = true; }

  void InitializeLevel();
  void CheckLevelStart();
  void EnablePartners();
  void DisablePartners();
  void EnableEnemies();
  void DisableEnemies();
  // The coins come on only while the player still stands on the spawn point.
  void EnableGold();
  void EnablePet();
  void DisablePet();
  void EnableBuff();
  // Only the first "Buff" child goes off.
  void DisableBuff();
  void EnableSpecialStructure();
  void DisableSpecialStructure();
  void EnableBuffButton();
  void DisableBuffButton();
  // The role models go back to the player's end-of-round spot.
  void InitPlayerSkinOnLevelEnd();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void ResetStatics();

 private:
  // Direct children whose name contains `word` (or, with `exactly`, equals it).
  void SetChildrenActive(std::string_view word, bool on, bool firstOnly = false, bool exactly = false);
  void PlacePlayerAtSpawnPoint();
  void MovePetToPlayer();
};

}  // namespace game
