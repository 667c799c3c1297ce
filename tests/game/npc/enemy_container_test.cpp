// The level's seeker container puts its seekers back where they stood when it first came on,
// every time it goes off; Enemy1 heads for a random target and for the player when near.
#include <glm/geometric.hpp>

#include "enemy_fixture.h"
#include "game/npc/enemies_controller.h"
#include "game/npc/enemy1.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

class SeekerContainer : public EnemyFixture {};

TEST_F(SeekerContainer, SwitchingTheContainerOffPutsItsSeekersBackWhereTheyStarted) {
  auto& controller = seekers->AddComponent<EnemiesController>();
  Enemy& first = MakeSeeker("Head 1", {-5, 0, 0});
  Enemy& second = MakeSeeker("Head 2", {5, 0, 0});
  GameObject& loose = world().CreateGameObject("Marker", &seekers->transform());  // not a character
  loose.transform().SetPosition({1, 0, 1});
  Step(1);
  ASSERT_EQ(controller.childrenList.size(), 2u);
  const Vector3 firstStart(-5, 0, 0), secondStart(5, 0, 0);  // as placed, before the first frame

  first.transform().SetPosition({-8, 0, 6});
  second.transform().SetPosition({9, 0, -4});
  loose.transform().SetPosition({3, 0, 3});
  seekers->SetActive(false);
  EXPECT_EQ(first.transform().position(), firstStart);
  EXPECT_EQ(second.transform().position(), secondStart);
  EXPECT_EQ(loose.transform().position(), Vector3(3, 0, 3)) << "only what is tagged Character";

  // The start positions are taken once, so a second round starts from the same spots.
  seekers->SetActive(true);
  Step(1);
  first.transform().SetPosition({0, 0, 9});
  seekers->SetActive(false);
  EXPECT_EQ(first.transform().position(), firstStart);
  EXPECT_EQ(controller.childrenList.size(), 2u);
}

TEST_F(SeekerContainer, TheSimpleChaserGoesForTheNearPlayerOverItsTargets) {
  GameObject& chaser = world().CreateGameObject("Chaser", &level->transform());
  chaser.SetActive(false);  // switched on once set up
  auto& agent = chaser.AddComponent<engine::NavMeshAgent>();
  agent.speed = 6.f;
  GameObject& target = world().CreateGameObject("Target", &level->transform());
  target.transform().SetPosition({0, 0, 15});
  GameObject& player = world().CreateGameObject("Player", &level->transform());
  player.transform().SetPosition({-15, 0, 0});
  auto& simple = chaser.AddComponent<Enemy1>();
  simple.agent = &agent;
  simple.player = &player;
  simple.targets = {&target};
  simple.timeToChangeTarget = 1.f;
  simple.distanceToChasePlayer = 8.f;
  chaser.SetActive(true);
  Step(60);
  EXPECT_GT(chaser.transform().position().z, 3.f) << "towards its target, the player being far";
  player.transform().SetPosition(chaser.transform().position() + Vector3(-6, 0, 0));
  Step(90);
  EXPECT_LT(glm::distance(chaser.transform().position(), player.transform().position()), 2.5f)
      << "it has run to the player";
}

}  // namespace
}  // namespace game::testing
