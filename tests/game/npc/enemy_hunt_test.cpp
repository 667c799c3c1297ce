// Seekers in a shipped level, started as the developer start does: they patrol, investigate,
// see and chase the hider, catch it and cage it.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <glm/geometric.hpp>

#include "../core/game_test_world.h"
#include "engine/physics/physics.h"
#include "engine/scene/command_line.h"
#include "engine/scene/scene_manager.h"
#include "game/levels/level_manager.h"
#include "game/levels/levels_manager.h"
#include "game/npc/enemy.h"
#include "game/npc/partner.h"
#include "game/player/player.h"

namespace game {
namespace {

using engine::Vector3;
using State = Enemy::State;
constexpr int kGameplayScene = 1;

class HuntRun : public testing::GameTest {
 protected:
  void TearDown() override {
    engine::CommandLine::Clear();
    GameTest::TearDown();
  }
  void Open(int level, const char* role) {
    engine::CommandLine::Set({{"level", std::to_string(level)}, {"role", role}});
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(kGameplayScene, &error)) << error;
  }
  static int CagesUnder(const engine::GameObject* parent) {
    int cages = 0;
    if (!parent) return 0;
    for (const engine::Transform* child : parent->transform().children()) {
      cages += child->gameObject().CompareTag("Cage") && !child->gameObject().destroyed();
    }
    return cages;
  }
  // A spot `distance` ahead of the seeker with nothing solid in between, or nothing.
  static std::optional<Vector3> OpenSpotAhead(const Enemy& seeker, float distance) {
    const engine::Transform& t = seeker.transform();
    const Vector3 eye = t.position() + Vector3(0, seeker.heightMultiplierGround, 0);
    if (engine::Physics::Raycast(eye, t.forward(), distance + 1.f, engine::Physics::AllLayers,
                                 engine::QueryTriggerInteraction::Ignore)) {
      return std::nullopt;
    }
    return t.position() + t.forward() * distance;
  }
};

TEST_F(HuntRun, SeekersPatrolInvestigateThenSeeChaseCatchAndCageTheHider) {
  Open(3, "hider");
  Step(2);  // the level start switches the seekers on
  const std::vector<Enemy*> seekers = engine::FindObjectsOfType<Enemy>();
  ASSERT_EQ(seekers.size(), 2u);
  std::map<const Enemy*, std::set<State>> states;
  auto record = [&] {
    for (const Enemy* seeker : seekers) states[seeker].insert(seeker->state);
  };
  auto everyoneHasPatrolledAndInvestigated = [&] {
    for (const Enemy* seeker : seekers) {
      if (!states[seeker].count(State::PATROL) || !states[seeker].count(State::INVESTIGATE)) return false;
    }
    return true;
  };
  int frames = 0;
  for (; frames < 40 * 60 && !everyoneHasPatrolledAndInvestigated(); ++frames) {
    Step(1);
    if (Enemy::isAction) record();
  }
  ASSERT_TRUE(everyoneHasPatrolledAndInvestigated()) << "after " << frames / 60 << " s";
  ASSERT_TRUE(Enemy::isAction);
  ASSERT_FALSE(Player::isCaught);

  // The hider steps into the open in front of a seeker.
  const Enemy* hunter = nullptr;
  for (int frame = 0; frame < 10 * 60 && !hunter; ++frame) {
    for (const Enemy* seeker : seekers) {
      if (seeker->state == State::CHASE) continue;
      if (std::optional<Vector3> spot = OpenSpotAhead(*seeker, 5.f)) {
        Player::Instance->transform().SetPosition(*spot);
        hunter = seeker;
        break;
      }
    }
    if (!hunter) Step(1);
  }
  ASSERT_NE(hunter, nullptr) << "no seeker ever had 6 units of open corridor ahead";
  bool chasedThePlayer = false;
  for (int frame = 0; frame < 5 * 60 && !Player::isCaught; ++frame) {
    Step(1);
    chasedThePlayer = chasedThePlayer ||
                      (hunter->state == State::CHASE && hunter->target == &Player::Instance->gameObject());
  }
  EXPECT_TRUE(chasedThePlayer);
  ASSERT_TRUE(Player::isCaught);
  EXPECT_TRUE(Enemy::isRoaring);
  EXPECT_FALSE(Enemy::isAction) << "every seeker holds still over the roar";
  EXPECT_FALSE(LevelManager::DoBelongToFreeTarget(Player::Instance->gameObject()));
  EXPECT_EQ(CagesUnder(Player::cageContainerStatic.get()), 0);

  Step(2 * 60 + 5);
  EXPECT_FALSE(Enemy::isRoaring);
  EXPECT_EQ(CagesUnder(Player::cageContainerStatic.get()), 1) << "the roar ends in the cage";
}

// Left to themselves while the player keeps still at the spawn point, the seekers find and
// cage computer hiders before the round is over. (In LEVEL 3 to 6 the hiders are tuned warier,
// for a seeking player; there the level's seekers alone may catch none in a round.)
TEST_F(HuntRun, TheSeekersCageComputerHiders) {
  Open(7, "hider");
  Step(2);
  const std::vector<Partner*> hiders = engine::FindObjectsOfType<Partner>();
  ASSERT_FALSE(hiders.empty());
  auto caged = [&] {
    int count = 0;
    for (const Partner* hider : hiders) count += hider->isCaught && CagesUnder(&hider->gameObject()) == 1;
    return count;
  };
  for (int frame = 0; frame < 30 * 60 && caged() == 0; ++frame) Step(1);
  EXPECT_GE(caged(), 1);
}

}  // namespace
}  // namespace game
