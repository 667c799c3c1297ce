// Hiders and seekers of a built maze playing a round on their own: the seeker hunts, the
// hiders flee, some are cornered and panic, and the seeker cages them one by one; a free hider
// that reaches a caged one lets it out.
#include <algorithm>
#include <string>
#include <vector>

#include "../core/game_test_world.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_layout.h"
#include "game/levels/level_manager.h"
#include "game/levels/level_start.h"
#include "game/levels/levels_manager.h"
#include "game/npc/enemy.h"
#include "game/npc/partner.h"

namespace game::testing {
namespace {

// Two rooms joined by corridors, with dead ends to be cornered in.
constexpr const char* kMaze = R"(name LEVEL 1
theme 0
grid
#############
#S....#....H#
#.###.#.###.#
#...#...#...#
###.#####.###
#H.........H#
#.###.#.###.#
#...#E#.#...#
#############
)";

class PartnerRound : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::vector<std::string> problems;
    std::optional<LevelLayout> layout = ParseLevelLayout(kMaze, "maze.level", problems);
    ASSERT_TRUE(layout) << (problems.empty() ? "" : problems.front());
    engine::GameObject& levels = world().CreateGameObject("Levels");
    level = BuildLevel(*layout, levels.transform(), problems);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(problems.empty()) << problems.front();
    world().CreateGameObject("LevelManager").AddComponent<LevelManager>();
    level->SetActive(true);
    Step();
    // The round starts: its characters come on, the lists are made, the seekers set off.
    LevelStart::UnlockLevelStart();
    LevelManager::UnlockResetCharacterList();
    Step(2);
    Enemy::StartAction();
    for (Partner* hider : level->GetComponentsInChildren<Partner>()) hiders.push_back(hider);
    ASSERT_EQ(hiders.size(), 3u);
    ASSERT_EQ(LevelManager::freeTargets->size(), 3u);
  }

  int Caught() const {
    return static_cast<int>(
        std::count_if(hiders.begin(), hiders.end(), [](const Partner* h) { return h->isCaught; }));
  }

  engine::GameObject* level = nullptr;
  std::vector<Partner*> hiders;
};

TEST_F(PartnerRound, TheSeekerCatchesHidersThatFleeAndPanic) {
  bool fled = false;
  bool panicked = false;
  int mostCaught = 0;
  for (int frame = 0; frame < 60 * 90 && mostCaught < 2; ++frame) {
    Step();
    for (const Partner* hider : hiders) {
      fled = fled || hider->state == Partner::State::RUN;
      panicked = panicked || hider->state == Partner::State::PANIC;
    }
    mostCaught = std::max(mostCaught, Caught());
  }
  EXPECT_TRUE(fled) << "hiders run from the seeker they see";
  EXPECT_TRUE(panicked) << "and freeze when the walls corner them";
  EXPECT_GE(mostCaught, 2) << "within a minute and a half the seeker cages two of them";
  EXPECT_EQ(static_cast<int>(LevelManager::freeTargets->size()), 3 - Caught());
}

TEST_F(PartnerRound, AFreeHiderThatReachesACagedOneLetsItOut) {
  Partner& caged = *hiders[0];
  Partner& rescuer = *hiders[1];
  caged.GotCaught();
  Step();
  ASSERT_TRUE(caged.isCaught);
  rescuer.agent->Warp(caged.transform().position() + engine::Vector3(0.8f, 0, 0));
  Step(2);
  EXPECT_FALSE(caged.isCaught);
  EXPECT_FALSE(rescuer.isCaught);
  EXPECT_TRUE(LevelManager::DoBelongToFreeTarget(caged.gameObject()));
}

}  // namespace
}  // namespace game::testing
