/*
 * Keeps the round's lists of free hiders and active seekers and runs the player's revive
 * invisibility. Update works in a fixed order: a requested rebuild of the lists, then a pending
 * revive, then the invisibility countdown, so a revive in the same frame as a rebuild acts on the
 * new lists. The lists and request flags are static, which lets the catch, free and lookup calls
 * work without an instance, while the countdown belongs to the component. Characters are matched
 * by object name, not by identity.
 */
#include "game/levels/level_manager.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "game/buffs/buff_manager.h"
#include "game/camera/camera_fusion.h"
#include "game/levels/hiders_remain.h"
#include "game/levels/levels_manager.h"
#include "game/levels/timer.h"
#include "game/meta/button_defeated.h"
#include "game/player/player.h"
#include "game/world/gold_collected_show.h"

namespace game {
namespace {

// Matched as case-sensitive substrings, so a numbered name such as "Partner 3" counts. A child of
// the level must contain the group word, and its own children the second word, to get into a list.
constexpr std::string_view kHiderGroup = "Partners";
constexpr std::string_view kHider = "Partner";
constexpr std::string_view kSeekerGroup = "Enemies";
constexpr std::string_view kSeeker = "Head";

bool Contains(const std::string& name, std::string_view word) {
  return name.find(word) != std::string::npos;
}

// Empty handles are skipped before the name is read, so they neither match nor get erased by the
// removal below.
CharacterList::iterator FirstNamed(CharacterList& list, const std::string& name) {
  return std::find_if(list.begin(), list.end(), [&name](const engine::Ref<engine::GameObject>& entry) {
    return entry && entry->name == name;
  });
}

// Takes out one entry per call: with "Partner 1" listed twice, one removal leaves the other, and
// HasNamed still answers true.
void RemoveFirstNamed(CharacterList& list, const std::string& name) {
  const auto found = FirstNamed(list, name);
  if (found != list.end()) list.erase(found);
}

bool HasNamed(CharacterList& list, const std::string& name) {
  return FirstNamed(list, name) != list.end();
}

// Every direct child of `group` whose name contains `word`, active or not, in child order.
void AddChildrenNamed(const engine::Transform& group, std::string_view word, CharacterList& list) {
  for (engine::Transform* child : group.children()) {
    if (Contains(child->gameObject().name, word)) list.emplace_back(&child->gameObject());
  }
}

}  // namespace

ENGINE_COMPONENT(LevelManager) {
  t.field("minGoldReward", &LevelManager::minGoldReward)
      .field("player", &LevelManager::player)
      .field("durationInvisible", &LevelManager::durationInvisible);
}
ENGINE_STATICS(LevelManager);

void LevelManager::ResetStatics() {
  Instance = nullptr;
  // New lists rather than null pointers, because the lookups dereference them unchecked. From here
  // until the next rebuild they are separate from a manager's startTargets and startHeads.
  freeTargets = std::make_shared<CharacterList>();
  activeHeads = std::make_shared<CharacterList>();
  goldCollectedInLevel = 0;
  isLevelTransit = false;
  isGamePaused = false;
}

void LevelManager::CatchTarget(const engine::GameObject& target) { RemoveFirstNamed(*freeTargets, target.name); }
void LevelManager::CatchTarget(const engine::Transform& target) { CatchTarget(target.gameObject()); }
void LevelManager::FreeTarget(engine::GameObject& target) { freeTargets->emplace_back(&target); }
void LevelManager::FreeTarget(engine::Transform& target) { FreeTarget(target.gameObject()); }
void LevelManager::KillHead(const engine::GameObject& head) { RemoveFirstNamed(*activeHeads, head.name); }
void LevelManager::KillHead(const engine::Transform& head) { KillHead(head.gameObject()); }
void LevelManager::ResurrectHead(engine::GameObject& head) { activeHeads->emplace_back(&head); }
void LevelManager::ResurrectHead(engine::Transform& head) { ResurrectHead(head.gameObject()); }

bool LevelManager::DoBelongToFreeTarget(const engine::GameObject& target) {
  return HasNamed(*freeTargets, target.name);
}
bool LevelManager::DoBelongToFreeTarget(const engine::Transform& target) {
  return DoBelongToFreeTarget(target.gameObject());
}
bool LevelManager::DoBelongToActiveHeads(const engine::GameObject& target) {
  return HasNamed(*activeHeads, target.name);
}
bool LevelManager::DoBelongToActiveHeads(const engine::Transform& target) {
  return DoBelongToActiveHeads(target.gameObject());
}

void LevelManager::UpdateGold(int amount) {
  // The round's total goes back to zero at the next rebuild; the wallet is not touched there.
  goldCollectedInLevel += amount;
  GoldCollectedShow::AddToWallet(amount);
}

void LevelManager::ResetLevel() {
  Player::isChasing = false;
  Player::isCaught = false;
  Player::isPoweredUp = false;
}

// Does not set timerInvisible: it relies on OnEnable or the end of the previous invisibility
// having filled it.
void LevelManager::MakePlayerInvisible() {
  // Becoming invisible takes the player off its role's list.
  Player::BecomeInvisible();
  BuffManager::InitBuff(BuffManager::BuffType::INVISIBLE, durationInvisible);
}

void LevelManager::MakePlayerEndInvisible() {
  Player::EndBecomeInvisible();
  engine::log::Info("Player is not invisible anymore");
  timerInvisible = durationInvisible;
}

void LevelManager::RebuildCharacterLists() {
  // After an earlier rebuild the live lists can be these same objects, so clearing empties them
  // too. Without it the last round's characters would stay in beside the new ones.
  startTargets->clear();
  startHeads->clear();
  // The player goes into one list only, picked by role, and ahead of the computer characters. With
  // no current level the lists hold nothing else.
  if (player) (LevelsManager::isPlayerHider ? startTargets : startHeads)->emplace_back(player);
  if (const engine::GameObject* level = LevelsManager::currentLevelStatic.get()) {
    for (engine::Transform* child : level->transform().children()) {
      const std::string& name = child->gameObject().name;
      if (Contains(name, kHiderGroup)) AddChildrenNamed(*child, kHider, *startTargets);
      if (Contains(name, kSeekerGroup)) AddChildrenNamed(*child, kSeeker, *startHeads);
    }
  }
  freeTargets = startTargets;
  activeHeads = startHeads;
  // Ends the request. Left set, it would make Update rebuild every frame and bring caught
  // characters back.
  isLevelTransit = false;
  HidersRemain::ActivateResetHidersStatus();
  goldCollectedInLevel = 0;
}

void LevelManager::Awake() { Instance = this; }

void LevelManager::OnEnable() {
  timerInvisible = durationInvisible;
  Player::isInvisible = false;
  Player::isPoweredUp = false;
  Player::canSeeThroughWall = false;
  Player::isSlowed = false;
}

void LevelManager::OnDisable() {
  // The countdown runs in this component's Update, so a running invisibility is ended here rather
  // than left on without it.
  if (Player::isInvisible) MakePlayerEndInvisible();
}

void LevelManager::Update() {
  if (isLevelTransit) RebuildCharacterLists();
  // The revive the defeat screen's advertisement paid for: without this the round stays ended.
  if (ButtonDefeated::didPlayerWatchAdsToReviveInvisible) {
    ReviveWithInvisibility();
    // Cleared once served, so one request gives one revive and not one per frame.
    ButtonDefeated::didPlayerWatchAdsToReviveInvisible = false;
  }
  CountDownInvisibility();
}

void LevelManager::ReviveWithInvisibility() {
  // Only a hider's branch looks at isCaught; a seeker gets the bonus time regardless. The steps
  // after the branch apply to both roles.
  if (!LevelsManager::isPlayerHider) {
    Timer::ActivateAddBonusTimeForSeeker();
  } else if (Player::isCaught) {
    Player::Released();
    engine::log::Info("Player is not invisible");
  }
  CameraFusion::UnlockMoveCamera();
  MakePlayerInvisible();
  Timer::RestartGameplayTimer();
}

void LevelManager::CountDownInvisibility() {
  if (!Player::isInvisible) return;
  // With 0.01 s left and a 0.016 s frame this reaches -0.006 and the invisibility ends in this
  // frame. The overshoot is not carried over, since the refill assigns the full duration.
  timerInvisible -= engine::Time::deltaTime();
  if (timerInvisible <= 0.f) {
    engine::log::Info("TimerInvisible: " + std::to_string(timerInvisible));
    MakePlayerEndInvisible();
  }
}

}  // namespace game
