#pragma once
// The state of the round being played: which hiders are still free, which seekers are still
// active, the gold gained in this round, and the countdown of the player's revive invisibility.
// The character lists are rebuilt once at round start from the active level's objects and kept
// current as characters are caught, freed, knocked out or turned invisible.
//
// A target is a hider (the computer hiders, and the player as hider); a head is a seeker (the
// computer seekers, and the player as seeker). Membership is decided by object name: lookups
// and removals take the first entry with an equal name, so every character of a level needs a
// name of its own. Adding does not check for duplicates.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

using CharacterList = std::vector<engine::Ref<engine::GameObject>>;

class LevelManager : public engine::Component {
 public:
  // Editor values.
  int minGoldReward = 50;  // gold for a won round (the victory screen pays it)
  engine::Ref<engine::GameObject> player;
  float durationInvisible = 8.f;  // seconds of one revive invisibility

  float timerInvisible = 0.f;  // seconds left of the current invisibility
  // The lists found at round start. After the rebuild these very lists are `freeTargets` and
  // `activeHeads`: a change through either name is seen through the other.
  std::shared_ptr<CharacterList> startTargets = std::make_shared<CharacterList>();
  std::shared_ptr<CharacterList> startHeads = std::make_shared<CharacterList>();

  inline static engine::Ref<LevelManager> Instance;
  // Never null. Valid from one round start to the next; between rounds they keep the last
  // round's contents.
  inline static std::shared_ptr<CharacterList> freeTargets = std::make_shared<CharacterList>();
  inline static std::shared_ptr<CharacterList> activeHeads = std::make_shared<CharacterList>();
  inline static int goldCollectedInLevel = 0;
  inline static bool isLevelTransit = false;  // request: rebuild the lists in the next step
  inline static bool isGamePaused = false;    // the settings screen paused the round

  static void UnlockResetCharacterList() { isLevelTransit = true; }
  static void LockResetCharacterList() { isLevelTransit = false; }

  // Removes the first free target with `target`'s name; nothing when there is none.
  static void CatchTarget(const engine::GameObject& target);
  static void CatchTarget(const engine::Transform& target);
  // Appends `target` to the free targets, even when it is there already.
  static void FreeTarget(engine::GameObject& target);
  static void FreeTarget(engine::Transform& target);
  // Removes the first active head with `head`'s name; nothing when there is none.
  static void KillHead(const engine::GameObject& head);
  static void KillHead(const engine::Transform& head);
  // Appends `head` to the active heads, even when it is there already.
  static void ResurrectHead(engine::GameObject& head);
  static void ResurrectHead(engine::Transform& head);
  static bool DoBelongToFreeTarget(const engine::GameObject& target);
  static bool DoBelongToFreeTarget(const engine::Transform& target);
  static bool DoBelongToActiveHeads(const engine::GameObject& target);
  static bool DoBelongToActiveHeads(const engine::Transform& target);
  // Adds `amount` (may be negative) to the round's gold and, at once, to the wallet.
  static void UpdateGold(int amount);
  // The player stops chasing and is neither caught nor powered up.
  static void ResetLevel();

  // The player turns invisible and the power-up display shows the invisibility timer.
  void MakePlayerInvisible();
  // The player is visible again; the next invisibility starts from the full duration.
  void MakePlayerEndInvisible();
  // The defeat screen's revive for an advertisement: a caught hider is released, a seeker gets
  // the bonus time; either way the player turns invisible for `durationInvisible` and the
  // gameplay countdown runs on.
  void ReviveWithInvisibility();
  // Served in the per-frame step when `isLevelTransit` is set.
  void RebuildCharacterLists();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void ResetStatics();

 private:
  void CountDownInvisibility();
};

}  // namespace game
