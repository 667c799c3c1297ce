// Which animation the player's role model plays: run, idle, caged, the victory dances, and the
// seeker's catch.
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/scene/prefabs.h"
#include "game/levels/levels_manager.h"
#include "game/npc/enemy.h"
#include "game/npc/partner.h"
#include "player_rig.h"

namespace game::testing {
namespace {

// Checks which state the role model's animator plays for given values of the round's static flags.
// Wearing() makes the player, puts a skin prefab under it, points the static Player::anim at the
// skin's animator and then enables the mover. Playing() reads that static, so it must come after
// Wearing(). The tests set flags on Player, Partner, Enemy and LevelsManager, step some frames and
// compare state names.
class Animation : public PlayerRig {
 protected:
  // The player wearing the shipped skin of that role, its animator registered.
  Player& Wearing(const std::string& skinPrefab, const engine::Vector3& feet = engine::Vector3(0, 0.05f, 0)) {
    Player& player = MakePlayer(feet);
    std::string error;
    engine::GameObject* skin = engine::Prefabs::Load(skinPrefab, &error);
    EXPECT_NE(skin, nullptr) << error;
    if (skin) Player::anim = engine::Instantiate(*skin, &player.transform()).GetComponent<engine::Animator>();
    EXPECT_TRUE(Player::anim);
    EnableMover();
    return player;
  }
  static std::string Playing() { return Player::anim->GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(Animation, TheHiderRunsIdlesSitsInTheCageOrDancesAsTheRoundStands) {
  struct Case {
    std::string name;
    bool caught, hidersAct, seekersAct, walking;
    bool bonus;
    bool onGround;
    std::string plays;
  };
  // Victory needs both hidersAct and seekersAct false: with only the hiders stopped, even a
  // walking player stays in Idle. The bonus rows have both false as well, yet expect Run on the
  // ground and Idle in the air, so bonus mode keeps the victory rule out.
  const std::vector<Case> cases = {
      {"standing", false, true, true, false, false, true, "Idle"},
      {"walking", false, true, true, true, false, true, "Run"},
      {"caught", true, true, true, false, false, true, "IdlePrison"},
      {"round won", false, false, false, false, false, true, "Victory"},
      {"caught, then everyone stops: the last rule wins", true, false, false, false, false, true, "Victory"},
      {"hiders stopped, seekers still out: nothing new", false, false, true, true, false, true, "Idle"},
      {"bonus run, walking", false, false, false, true, true, true, "Run"},
      {"bonus run, in the air it is not sampled", false, false, false, true, true, false, "Idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Leaving the floor out is what puts the player in the air for the last row.
    if (c.onGround) Floor();
    Wearing("prefabs/player/hider_skin.json");
    LevelsManager::isPlayerHider = true;
    LevelsManager::isLevelPlaying = true;
    Player::controllable = true;
    Player::isCaught = c.caught;
    Partner::isAction = c.hidersAct;
    Enemy::isAction = c.seekersAct;
    Player::playMode = c.bonus ? Player::PlayMode::BONUS : Player::PlayMode::NORMAL;
    if (c.walking) engine::Input::QueueEvent(engine::AxisEvent{"Vertical", 1.f});
    Step(10);
    EXPECT_EQ(Playing(), c.plays);
  }
}

TEST_F(Animation, AChosenStatePlaysOnTheNextFrameAndOnlyOnce) {
  Floor();
  Player& player = Wearing("prefabs/player/hider_skin.json");
  LevelsManager::isPlayerHider = true;
  LevelsManager::isLevelPlaying = true;
  Partner::isAction = true;
  Enemy::isAction = true;
  Player::isCaught = true;
  // Choosing and playing take a frame each: this step only changes currentHiderAnimationState, the
  // next one starts the clip and brings previousHiderAnimationState level with it.
  Step();
  EXPECT_EQ(player.currentHiderAnimationState, Player::HiderAnimationState::PRISONIDLE);
  EXPECT_EQ(Playing(), "Idle") << "the sample waits for the next frame to play";
  Step();
  EXPECT_EQ(Playing(), "IdlePrison");
  EXPECT_EQ(player.previousHiderAnimationState, Player::HiderAnimationState::PRISONIDLE);
  Step(30);
  // A clip restarted every frame would stay near a normalizedTime of 0.
  EXPECT_GT(Player::anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f) << "not restarted every frame";
}

TEST_F(Animation, OutsideAPlayedRoundTheHiderLogicDoesNotRun) {
  Floor();
  Player& player = Wearing("prefabs/player/hider_skin.json");
  LevelsManager::isPlayerHider = true;
  // The action flags stay at their starting values here. The dance test below leaves them alone
  // too and gets Victory with isLevelPlaying true, so this flag is what holds the dance back.
  LevelsManager::isLevelPlaying = false;  // the menu is up
  Step(5);
  EXPECT_EQ(player.currentHiderAnimationState, Player::HiderAnimationState::IDLE);
  EXPECT_EQ(Playing(), "Idle") << "no victory dance under the menu";
}

TEST_F(Animation, TheVictoryDanceIsOneOfFourWholeVariants) {
  std::set<float> seen;
  for (uint32_t seed = 0; seed < 40; ++seed) {
    SCOPED_TRACE(seed);
    Restart();
    // Seeded before the player exists, so the draw depends on the seed and the run repeats
    // exactly. If the four variants are equally likely, 40 draws miss a given one with a chance of
    // 0.75^40, about 1 in 100,000.
    engine::Random::InitState(seed);
    Floor();
    Wearing("prefabs/player/hider_skin.json");
    LevelsManager::isPlayerHider = true;
    LevelsManager::isLevelPlaying = true;
    Step(2);
    ASSERT_EQ(Playing(), "Victory");
    // "Victory" names both the state and the float parameter that holds the chosen variant. A
    // value equal to its own floor is a whole number, so with the range check only 0, 1, 2 and 3
    // pass.
    const float variant = Player::anim->GetFloat("Victory");
    EXPECT_EQ(variant, std::floor(variant));
    EXPECT_GE(variant, 0.f);
    EXPECT_LE(variant, 3.f);
    seen.insert(variant);
  }
  EXPECT_EQ(seen, (std::set<float>{0, 1, 2, 3})) << "every dance turns up";
  // The generator's state is static, so without this the last seed, 39, would carry over into
  // later tests.
  engine::Random::ResetStatics();
}

TEST_F(Animation, TheChasingSeekerCheersWhenTheRoundIsOver) {
  struct Case {
    std::string name;
    bool hidersAct, seekersAct;
    std::string plays;
  };
  const std::vector<Case> cases = {
      {"hunting", true, true, "Idle"},
      {"hiders out, seekers stopped", true, false, "Idle"},
      {"everyone stopped", false, false, "CatchPlayer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Floor();
    Wearing("prefabs/player/seeker_skin.json");
    LevelsManager::isPlayerHider = false;
    // Chasing is true in all rows, so the cheer depends on the two action flags: it comes only
    // when both are false.
    Player::isChasing = true;
    Partner::isAction = c.hidersAct;
    Enemy::isAction = c.seekersAct;
    Step(3);
    EXPECT_EQ(Playing(), c.plays);
  }
}

}  // namespace
}  // namespace game::testing
