// A round in the gameplay scene from the developer start, as the hider: a seeker's touch catches
// the player, the roar ends in a cage that follows the player and the round is lost; with the
// punch power-up the player's touch knocks a seeker out for 50 gold instead.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/log_capture.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/scene_manager.h"
#include "game/core/stored_keys.h"
#include "game/core/stored_prefs.h"
#include "game/levels/level_manager.h"
#include "game/levels/levels_manager.h"
#include "game/levels/timer.h"
#include "game/npc/enemy.h"
#include "player_rig.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vector3;
constexpr int kGameplayScene = 1;
constexpr int kRoundStartCap = 60 * 20;  // frames: the countdown to the hunt is far shorter

class CaughtRound : public PlayerRig {
 protected:
  // The developer start in level 3 as the hider, on until the seekers hunt.
  void StartHunted() {
    engine::CommandLine::Set({{"level", "3"}, {"role", "hider"}});
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(kGameplayScene, &error)) << error;
    for (int frame = 0; frame < kRoundStartCap && !Enemy::isAction; ++frame) Step();
    ASSERT_TRUE(Enemy::isAction) << "the seekers never started";
  }
  // The level's first active seeker, brought right next to the player.
  GameObject& SeekerAtThePlayer() {
    std::vector<Enemy*> seekers;
    for (Enemy* enemy : engine::FindObjectsOfType<Enemy>()) seekers.push_back(enemy);
    EXPECT_FALSE(seekers.empty());
    GameObject& seeker = seekers.front()->gameObject();
    const engine::Transform& player = Player::Instance->transform();
    const Vector3 beside = player.position() + player.forward() * 0.9f;
    if (auto* agent = seeker.GetComponent<engine::NavMeshAgent>()) agent->Warp(beside);
    seeker.transform().SetPosition(beside);
    return seeker;
  }
  static engine::Transform* Cage() {
    engine::Transform* container = Player::Instance->transform().Find("CageContainer");
    if (!container) return nullptr;
    for (engine::Transform* child : container->children()) {
      if (child->gameObject().CompareTag("Cage")) return child;
    }
    return nullptr;
  }
};

TEST_F(CaughtRound, ASeekersTouchCagesTheHiderTheCageFollowsAndTheRoundIsLostAfterTheRoar) {
  StartHunted();
  engine::LogCapture log;
  SeekerAtThePlayer();
  Step(2);
  EXPECT_TRUE(Player::isCaught);
  EXPECT_EQ(engine::AudioSystem::Of(*world).silentDevice()->StartCount("KLV_SFXCaught"), 1)
      << "one catch, heard once";
  EXPECT_FALSE(LevelManager::DoBelongToFreeTarget(Player::Instance->gameObject()));
  EXPECT_EQ(Cage(), nullptr) << "the cage waits for the roar";
  EXPECT_FALSE(Timer::endGame) << "the defeat waits for the roar";

  Step(60 * 2 + 10);  // the two-second roar
  engine::Transform* cage = Cage();
  ASSERT_NE(cage, nullptr);
  const engine::Transform& player = Player::Instance->transform();
  EXPECT_NEAR(cage->position().y - player.position().y, 2.1f, 1e-3f);
  EXPECT_TRUE(Timer::endGame);
  EXPECT_TRUE(log.Contains("Round over: LOST"));
  EXPECT_EQ(Player::anim->GetCurrentAnimatorStateInfo(0).name, "IdlePrison");

  // Wherever the caught player is put, the cage hangs over it.
  Player::Instance->transform().SetPosition(player.position() + Vector3(1.5f, 0, -1));
  Step(2);
  EXPECT_NEAR(cage->position().x, player.position().x, 1e-3f);
  EXPECT_NEAR(cage->position().z, player.position().z, 1e-3f);
  EXPECT_NEAR(cage->position().y - player.position().y, 2.1f, 1e-3f);
}

TEST_F(CaughtRound, WithThePunchPowerUpTheHidersTouchKnocksTheSeekerOutForFiftyGold) {
  StartHunted();
  Player::PowerUp();
  const int goldBefore = StoredPrefs::Read(Keys::CurrentGoldCollected);
  GameObject& seeker = SeekerAtThePlayer();
  Step(2);
  EXPECT_FALSE(Player::isCaught) << "a powered-up hider is not caught";
  EXPECT_EQ(Player::anim->GetCurrentAnimatorStateInfo(0).name, "Punch");
  Step(35);  // the punch plays out
  EXPECT_FALSE(seeker.activeSelf());
  EXPECT_EQ(StoredPrefs::Read(Keys::CurrentGoldCollected) - goldBefore, 50);
  EXPECT_FALSE(LevelManager::DoBelongToActiveHeads(seeker));
}

}  // namespace
}  // namespace game::testing
