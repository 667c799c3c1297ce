// The player's timed effects: what each start and end does to the speed, the jump height and
// the flags in each role, the sounds they play, that they add up unguarded, and the sword.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_device.h"
#include "game/levels/level_manager.h"
#include "game/levels/levels_manager.h"
#include "game/player/check_player_equip_sword.h"
#include "player_rig.h"

namespace game::testing {
namespace {

class PowerUps : public PlayerRig {
 protected:
  // Counts how often a clip was started in the current world. The device is looked up through the
  // world, so after Restart the count begins again at zero. A missing device is reported with
  // EXPECT and a return of 0, because ASSERT_NE cannot be used in a function that returns a value.
  int Heard(const std::string& clip) {
    auto* device = engine::AudioSystem::Of(*world).silentDevice();
    EXPECT_NE(device, nullptr);
    return device ? device->StartCount(clip) : 0;
  }
};

// Everything one operation can change, read after it ran.
struct Effects {
  // The defaults describe a freshly made player, so an expectation names just what its operation
  // changes, and whatever it leaves out is checked as unchanged.
  float speed = kSpeed;
  float jumpHeight = kJumpHeight;
  bool isSlowed = false, isSpeedUp = false, canJumpHigher = false, canSeeThroughWall = false,
       isPoweredUp = false, isInvisible = false;
  int buffSounds = 0;
  int puddleSounds = 0;
};

TEST_F(PowerUps, EachOperationChangesItsShareInEachRole) {
  struct Case {
    std::string name;
    bool hider;
    std::function<void()> run;
    Effects expected;
  };
  // With the rig's base values a speed-up gives 5 + 9 = 14, and the higher jump below gives 2 + 6
  // = 8.
  auto sped = [] { Effects e; e.speed = kSpeed + 9; e.isSpeedUp = true; e.buffSounds = 1; return e; }();
  auto jumps = [] { Effects e; e.jumpHeight = kJumpHeight + 6; e.canJumpHigher = true; e.buffSounds = 1; return e; }();
  auto sees = [] { Effects e; e.canSeeThroughWall = true; e.buffSounds = 1; return e; }();
  auto slowed = [] { Effects e; e.speed = kSpeed - 6; e.isSlowed = true; e.puddleSounds = 1; return e; }();
  auto punches = [] { Effects e; e.isPoweredUp = true; e.buffSounds = 1; return e; }();
  // A seeker's power-up acts as a speed-up: speed 14 and two buff sounds, with isPoweredUp left
  // false.
  auto seekerPowered = [] { Effects e; e.speed = kSpeed + 9; e.isSpeedUp = true; e.buffSounds = 2; return e; }();
  auto hidden = [] { Effects e; e.isInvisible = true; e.buffSounds = 1; return e; }();
  // Each run is stored and called later, once its case has a player, while the expected values are
  // built on the spot. The effects are plain sums, so they stack and combine: two speed-ups give 5
  // + 9 + 9 = 23, a puddle with a speed-up 5 - 6 + 9 = 8.
  const std::vector<Case> cases = {
      {"speed up", true, [] { Player::SpeedUp(); }, sped},
      {"speed up and its end", true, [] { Player::SpeedUp(); Player::EndSpeedUp(); }, [&] { Effects e; e.buffSounds = 1; return e; }()},
      {"jump higher", true, [] { Player::JumpHigher(); }, jumps},
      {"jump higher and its end", false, [] { Player::JumpHigher(); Player::EndJumpHigher(); }, [&] { Effects e; e.buffSounds = 1; return e; }()},
      {"see through walls", false, [] { Player::SeeThroughWall(); }, sees},
      {"see through walls and its end", true, [] { Player::SeeThroughWall(); Player::EndSeeThroughWall(); }, [&] { Effects e; e.buffSounds = 1; return e; }()},
      {"a puddle", true, [] { Player::ActiveSlow(); }, slowed},
      {"a puddle left", false, [] { Player::ActiveSlow(); Player::DeactiveSlow(); }, [&] { Effects e; e.puddleSounds = 1; return e; }()},
      {"power-up as hider: the punch, no speed", true, [] { Player::PowerUp(); }, punches},
      {"power-up as seeker: a speed-up, the sound twice", false, [] { Player::PowerUp(); }, seekerPowered},
      {"power-up as hider, ended", true, [] { Player::PowerUp(); Player::EndPowerUp(); }, [&] { Effects e; e.buffSounds = 1; return e; }()},
      {"power-up as seeker, ended", false, [] { Player::PowerUp(); Player::EndPowerUp(); }, [&] { Effects e; e.buffSounds = 2; return e; }()},
      {"invisible as hider", true, [] { Player::BecomeInvisible(); }, hidden},
      {"invisible as seeker", false, [] { Player::BecomeInvisible(); }, hidden},
      {"two speed-ups add up unguarded", true, [] { Player::SpeedUp(); Player::SpeedUp(); },
       [&] { Effects e = sped; e.speed = kSpeed + 18; e.buffSounds = 2; return e; }()},
      {"an end without a start takes off all the same", true, [] { Player::EndJumpHigher(); },
       [&] { Effects e; e.jumpHeight = kJumpHeight - 6; return e; }()},
      {"slowed and sped up at once", true, [] { Player::ActiveSlow(); Player::SpeedUp(); },
       [&] { Effects e = sped; e.speed = kSpeed - 6 + 9; e.isSlowed = true; e.puddleSounds = 1; return e; }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Floor();
    MakePlayer();
    LevelsManager::isPlayerHider = c.hider;
    // The role has to be set before this call, because PowerUp depends on it. No frame follows:
    // the operations must take effect at once.
    c.run();
    const Effects& want = c.expected;
    EXPECT_FLOAT_EQ(Player::speed, want.speed);
    EXPECT_FLOAT_EQ(Player::jumpHeight, want.jumpHeight);
    EXPECT_EQ(Player::isSlowed, want.isSlowed);
    EXPECT_EQ(Player::isSpeedUp, want.isSpeedUp);
    EXPECT_EQ(Player::canJumpHigher, want.canJumpHigher);
    EXPECT_EQ(Player::canSeeThroughWall, want.canSeeThroughWall);
    EXPECT_EQ(Player::isPoweredUp, want.isPoweredUp);
    EXPECT_EQ(Player::isInvisible, want.isInvisible);
    EXPECT_EQ(Heard("KLV_SFXBuff"), want.buffSounds);
    EXPECT_EQ(Heard("KLV_SFXPuddle"), want.puddleSounds);
  }
}

// Names on a round list, in order.
std::vector<std::string> Names(const CharacterList& list) {
  std::vector<std::string> names;
  // An entry whose object is gone still takes a place in the result, so it shows up as a mismatch.
  for (const auto& entry : list) names.push_back(entry ? entry->name : "(gone)");
  return names;
}

// The role picks the list at both ends of the effect. That list goes from [Player, other] to
// [other], and then to [other, Player], since the player comes back at the end.
TEST_F(PowerUps, InvisibilityTakesThePlayerOffItsRolesListAndPutsItBackAtTheEnd) {
  struct Case {
    std::string name;
    bool hider;
  };
  for (const Case& c : std::vector<Case>{{"as hider: the free targets", true}, {"as seeker: the active heads", false}}) {
    SCOPED_TRACE(c.name);
    Restart();
    Floor();
    Player& player = MakePlayer();
    LevelsManager::isPlayerHider = c.hider;
    engine::GameObject& other = world->CreateGameObject(c.hider ? "Partner 1" : "Head 1");
    CharacterList& own = c.hider ? *LevelManager::freeTargets : *LevelManager::activeHeads;
    CharacterList& otherList = c.hider ? *LevelManager::activeHeads : *LevelManager::freeTargets;
    // The player stands first, so its return at the back can be told from not having left at all.
    // The other object is on both lists, which shows that the removal takes out just the player.
    own = {&player.gameObject(), &other};
    otherList = {&other};
    Player::BecomeInvisible();
    EXPECT_EQ(Names(own), std::vector<std::string>{other.name});
    EXPECT_EQ(Names(otherList), std::vector<std::string>{other.name}) << "the other role's list is not touched";
    Player::EndBecomeInvisible();
    EXPECT_EQ(Names(own), (std::vector<std::string>{other.name, "Player"}));
    EXPECT_FALSE(Player::isInvisible);
  }
}

TEST_F(PowerUps, LeavingAPuddleCutsItsSoundShort) {
  Floor();
  MakePlayer();
  Player::ActiveSlow();
  Step(3);
  Player::DeactiveSlow();
  auto* device = engine::AudioSystem::Of(*world).silentDevice();
  ASSERT_NE(device, nullptr);
  int stopped = 0;
  for (const engine::AudioEvent& event : device->record()) {
    // The comparison adds 1 for each stop event of the puddle clip; the total must be exactly one,
    // so leaving the puddle may not stop it twice.
    stopped += event.clip == "KLV_SFXPuddle" && event.kind == engine::AudioEvent::Kind::Stopped;
  }
  EXPECT_EQ(stopped, 1);
}

TEST_F(PowerUps, TheModifiersCarryIntoMovement) {
  Floor();
  Player& player = MakePlayer();
  EnableMover();
  LevelsManager::isPlayerHider = true;
  Player::controllable = true;
  Player::SpeedUp();
  Player::JumpHigher();
  // The frame is needed before the next check, as it is what brings speedBase up to the current
  // speed of 14.
  Step();
  EXPECT_FLOAT_EQ(player.speedBase, kSpeed + 9) << "the editor value follows the current speed";
  // Jump does nothing in the air, so the flag is set by hand and the check does not hang on the
  // ground test. The jump then starts at sqrt(39.2 x 8) = 17.7 instead of 8.85.
  Player::isGrounded = true;
  Player::Jump();
  EXPECT_NEAR(Player::velocity.y, std::sqrt(39.2f * (kJumpHeight + 6)), 1e-4f);
}

// The component follows the class-wide isPoweredUp flag, so no player is needed here, but a change
// of the flag takes a Step to show.
TEST_F(PowerUps, TheSwordShowsExactlyWhileThePunchRuns) {
  engine::GameObject& hand = world->CreateGameObject("HiderModel");
  // The hand stays inactive until the sword is assigned, since enabling it already has to put the
  // sword away.
  hand.SetActive(false);
  engine::GameObject& sword = world->CreateGameObject("Sword", &hand.transform());
  hand.AddComponent<CheckPlayerEquipSword>().sword = &sword;
  hand.SetActive(true);
  EXPECT_FALSE(sword.activeSelf()) << "put away when enabled";
  Player::isPoweredUp = true;
  Step();
  EXPECT_TRUE(sword.activeSelf());
  Player::isPoweredUp = false;
  Step();
  EXPECT_FALSE(sword.activeSelf());
  Player::isPoweredUp = true;
  Step();
  // The step before has shown the sword again, so the disable has something to put away.
  // activeSelf reads the sword's own flag, which an inactive parent alone would not turn false.
  hand.SetActive(false);
  EXPECT_FALSE(sword.activeSelf()) << "put away when disabled";
}

}  // namespace
}  // namespace game::testing
