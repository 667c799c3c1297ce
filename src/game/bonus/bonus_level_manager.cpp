/*
 * Runs a bonus level: it sets up the run's shared state when enabled, then spawns specters near
 * the player on a random delay. The inspector-style fields are copied into statics so that static
 * code can read them. Each cycle draws a delay and a distance, waits, and creates one specter;
 * lockCreate tells whether a cycle is taken, and clearing it starts the next one.
 */
#include "game/bonus/bonus_level_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/bonus/distance_meter.h"
#include "game/core/stored_prefs.h"
#include "game/player/player.h"
#include "game/services/music_manager.h"

namespace game {

ENGINE_COMPONENT(BonusLevelManager) {
  t.field("gotToTheExitReward", &BonusLevelManager::gotToTheExitReward)
      .field("percentageCoefficient", &BonusLevelManager::percentageCoefficient)
      .field("theEntity", &BonusLevelManager::theEntity)
      .field("theEntity2", &BonusLevelManager::theEntity2)
      .field("theEntity3", &BonusLevelManager::theEntity3);
}
ENGINE_STATICS(BonusLevelManager);

void BonusLevelManager::ResetStatics() {
  isGameStarted = false;
  gotToTheExitRewardStatic = 0;
  didPlayerGotToTheExit = false;
  goldCollected = 0;
  lockCreate = false;
  percentageCoefficientStatic = 0;
}

// Adds to the gold rather than setting it, so a second call in one run would count the road twice.
// A percentage of 40 with a coefficient of 3 adds 120.
void BonusLevelManager::CalculateAchiveRoadReward() {
  goldCollected += DistanceMeter::CalculateRoadPercentage() * percentageCoefficientStatic;
}

// Changes the stored total, not this run's goldCollected.
void BonusLevelManager::UpdateGold(int amount) {
  StoredPrefs::Write(Keys::CurrentGoldCollected, StoredPrefs::Read(Keys::CurrentGoldCollected) + amount);
}

void BonusLevelManager::OnEnable() {
  MusicManager::Play(kTheme);
  engine::Time::SetTimeScale(1.f);
  // Each run starts from the base reward, replacing whatever the last one left.
  goldCollected = kBaseReward;
  Player::playMode = Player::PlayMode::BONUS;
  isGameStarted = true;
  didPlayerGotToTheExit = false;
  gotToTheExitRewardStatic = gotToTheExitReward;
  percentageCoefficientStatic = percentageCoefficient;
  StartSpecterCycle();
}

void BonusLevelManager::OnDisable() { isGameStarted = false; }

void BonusLevelManager::Update() {
  SpecterCycleStep();
  DevelopmentKeys();
}

// Both values are drawn once per cycle, so the distance is settled before the wait begins.
void BonusLevelManager::StartSpecterCycle() {
  timeToCreateSpecterTimer = 0.f;
  timeToCreateSpecterActive = true;
  timeToCreateSpecter = engine::Random::Range(kSpecterDelayMin, kSpecterDelayMax);
  spawnDistance = engine::Random::Range(kSpawnDistanceMin, kSpawnDistanceMax);
  lockCreate = true;
}

void BonusLevelManager::SpecterCycleStep() {
  // After a specter is made lockCreate stays set and the timer stays inactive, so nothing more
  // spawns until the flag is cleared.
  if (!lockCreate) StartSpecterCycle();
  if (!timeToCreateSpecterActive) return;
  timeToCreateSpecterTimer += engine::Time::deltaTime();
  if (timeToCreateSpecterTimer >= timeToCreateSpecter) {
    timeToCreateSpecterActive = false;
    // A cycle that could not make its specter starts again rather than waiting for ever.
    if (!CreateSpecterInFront()) lockCreate = false;
  }
}

void BonusLevelManager::DevelopmentKeys() {
  if (!engine::Input::devShortcuts()) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::O)) CreateSpecterInFront();
  // A negative distance puts the specter behind the player, reusing the cycle's current
  // spawnDistance.
  if (engine::Input::GetKeyDown(engine::KeyCode::P)) CreateSpecter(theEntity.get(), -spawnDistance);
}

engine::GameObject* BonusLevelManager::CreateSpecterInFront() {
  return CreateSpecter(DrawSpecterTemplate(), spawnDistance);
}

const engine::GameObject* BonusLevelManager::DrawSpecterTemplate() const {
  const float r = engine::Random::Range(0.f, 3.f);
  if (r < 1.f) return theEntity.get();
  if (r < 2.f) return theEntity2.get();
  return theEntity3.get();
}

// Returns null, with a warning, when the player or the template is missing. SpecterCycleStep then
// begins a new cycle, so the retry waits for a fresh delay instead of coming on the next frame.
engine::GameObject* BonusLevelManager::CreateSpecter(const engine::GameObject* original, float along) {
  const Player* player = Player::Instance.get();
  if (!player || !original) {
    engine::log::Warning("BonusLevelManager " + gameObject().name +
                         (player ? ": a specter template is missing" : ": there is no player") +
                         "; no specter this time");
    return nullptr;
  }
  const engine::Transform& body = player->transform();
  // The specter takes the player's rotation and stands on the player's forward line: from the
  // origin facing (0, 0, 1), a distance of 10 gives (0, 0, 10).
  return &engine::Instantiate(*original, body.position() + body.forward() * along, body.rotation());
}

}  // namespace game
