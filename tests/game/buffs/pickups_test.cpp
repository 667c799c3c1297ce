// The power-up pick-ups: who they react to, what they grant in each role, how they count the
// effect down and end it, and what is left of them afterwards.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "buff_rig.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_renderer.h"
#include "game/buffs/buff_init.h"
#include "game/buffs/buff_interaction.h"
#include "game/buffs/buff_invisible.h"
#include "game/buffs/buff_power_up.h"
#include "game/buffs/buff_speed_up.h"
#include "game/buffs/buff_transparent_wall.h"
#include "game/buffs/standard_shader_utils.h"

namespace game::testing {
namespace {

using engine::Vector3;
using BlendMode = StandardShaderUtils::BlendMode;

class Pickups : public BuffRig {
 protected:
  static bool ItemShown(const engine::Component& pickup) {
    engine::Transform* item = pickup.transform().GetChild(0);
    return item && item->gameObject().activeSelf();
  }
  // Steps until `done` holds; the number of steps taken (or `limit`).
  int StepUntil(const std::function<bool()>& done, int limit = 1200) {
    int frames = 0;
    while (!done() && frames < limit) {
      Step(1);
      ++frames;
    }
    return frames;
  }
  engine::MaterialPtr NamedMaterial(const std::string& name) {
    std::string error;
    engine::MaterialPtr material = world->service<engine::MaterialLibrary>().Resolve(
        nlohmann::json{{"name", name}, {"color", "#FFFFFF55"}}, error);
    EXPECT_TRUE(error.empty()) << error;
    return material;
  }
  // Off and on, so its enable step takes the values just set.
  static void Reset(engine::Component& pickup) {
    pickup.gameObject().SetActive(false);
    pickup.gameObject().SetActive(true);
  }
  engine::MaterialPtr seeThroughWalls;
  static bool Faded(const engine::MaterialPtr& material) {
    return material && material->state().blends() && !material->state().zWrite && material->renderQueue() == 3000;
  }

  // The speed-up and the jump pick-ups are one pattern on different flags.
  struct TimedKind {
    std::string name;
    std::function<engine::Component&(const std::string& name, float seconds)> make;
    bool* flag;
    BuffManager::BuffType display;
  };
  std::vector<TimedKind> TimedKinds() {
    return {{"speed-up",
             [this](const std::string& name, float seconds) -> engine::Component& {
               auto& pickup = MakePickup<BuffSpeedUp>(name);
               pickup.durationSpeedUp = seconds;
               Reset(pickup);
               return pickup;
             },
             &Player::isSpeedUp, BuffManager::BuffType::SPEEDUP},
            {"higher jumps",
             [this](const std::string& name, float seconds) -> engine::Component& {
               auto& pickup = MakePickup<BuffJumpHigher>(name);
               pickup.durationJumpHigher = seconds;
               Reset(pickup);
               return pickup;
             },
             &Player::canJumpHigher, BuffManager::BuffType::JUMPHIGHER}};
  }
};

// Touching a second pick-up of the same kind while the effect runs neither extends nor
// restarts it and leaves that pick-up as it was; the touched one hides its item, shows a
// timer and switches itself off at the end.
TEST_F(Pickups, ASecondTouchWhileTheEffectRunsChangesNothing) {
  for (const TimedKind& kind : TimedKinds()) {
    SCOPED_TRACE(kind.name);
    Begin();
    engine::Component& first = kind.make("First", 5.f);
    engine::Component& second = kind.make("Second", 5.f);
    const float speed = Player::speed, jump = Player::jumpHeight;
    Touch(first);
    EXPECT_TRUE(*kind.flag);
    EXPECT_FALSE(ItemShown(first));
    EXPECT_TRUE(first.gameObject().activeSelf()) << "it stays on to count";
    ASSERT_EQ(Displays().size(), 1u);
    EXPECT_EQ(Displays()[0]->buffType, kind.display);
    Step(120);
    Touch(second);
    EXPECT_TRUE(ItemShown(second));
    EXPECT_EQ(Displays().size(), 1u);
    EXPECT_FLOAT_EQ(Player::speed + Player::jumpHeight, speed + jump + (Player::isSpeedUp ? 9.f : 6.f))
        << "added once";
    const int rest = StepUntil([&] { return !*kind.flag; });
    EXPECT_NEAR(120 + rest, 300, 1) << "ends 5 s after the first touch";
    EXPECT_FLOAT_EQ(Player::speed, speed);
    EXPECT_FLOAT_EQ(Player::jumpHeight, jump);
  }
}

// Every pick-up of the kind counts while the effect runs, so one the player never touched can
// run out first, end the effect and switch itself off.
TEST_F(Pickups, AnUntouchedPickupCanEndTheEffectAndSwitchItselfOff) {
  for (const TimedKind& kind : TimedKinds()) {
    SCOPED_TRACE(kind.name);
    Begin();
    engine::Component& touched = kind.make("Touched", 5.f);
    engine::Component& untouched = kind.make("Untouched", 3.f);
    Touch(touched);
    const int frames = StepUntil([&] { return !*kind.flag; });
    EXPECT_NEAR(frames, 180, 1);
    EXPECT_FALSE(untouched.gameObject().activeSelf());
    EXPECT_TRUE(touched.gameObject().activeSelf());
    EXPECT_FALSE(ItemShown(touched));
  }
}

TEST_F(Pickups, SwitchingACountingPickupOffEndsTheEffect) {
  Begin();
  auto& pickup = MakePickup<BuffSpeedUp>("SpeedUp");
  const float speed = Player::speed;
  Touch(pickup);
  Step(30);
  pickup.gameObject().SetActive(false);
  EXPECT_FALSE(Player::isSpeedUp);
  EXPECT_FLOAT_EQ(Player::speed, speed);
  pickup.gameObject().SetActive(true);
  EXPECT_TRUE(ItemShown(pickup)) << "back on, it shows its item again";
  EXPECT_FLOAT_EQ(pickup.timerSpeedUp, pickup.durationSpeedUp);
}

// A hider grows and leaves the free targets; a seeker gets a speed-up instead. At the end the
// hider is back on the free targets exactly once, even when it was put back already.
TEST_F(Pickups, ThePowerUpPickupInEachRole) {
  struct Case {
    std::string name;
    bool hider;
    bool backOnTheListEarly;
  };
  const std::vector<Case> cases = {
      {"hider", true, false}, {"hider already back on the list", true, true}, {"seeker", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player& player = Begin(c.hider);
    const float speed = Player::speed;
    auto& pickup = MakePickup<BuffPowerUp>("PowerUp");
    Step(1);
    Touch(pickup);
    EXPECT_EQ(pickup.player.get(), &player.gameObject());
    EXPECT_EQ(Player::isPoweredUp, c.hider);
    EXPECT_EQ(Player::isSpeedUp, !c.hider);
    EXPECT_FLOAT_EQ(Player::speed, speed + (c.hider ? 0.f : 9.f));
    EXPECT_FLOAT_EQ(player.transform().localScale().x, c.hider ? 1.5f : 1.f);
    if (c.hider) {
      EXPECT_EQ(FreeTargetEntries(player.gameObject()), 0);
    }
    EXPECT_EQ(pickup.transform().childCount(), 1) << "the item goes at the end of the frame";
    Step(1);
    EXPECT_EQ(pickup.transform().childCount(), 0);
    if (c.backOnTheListEarly) LevelManager::FreeTarget(player.gameObject());
    const engine::Ref<engine::GameObject> object(&pickup.gameObject());
    const int frames = StepUntil([&] { return !object; });
    EXPECT_NEAR(frames, 8 * 60 - 1, 1) << "destroyed at its end";
    EXPECT_FALSE(Player::isPoweredUp);
    EXPECT_FALSE(Player::isSpeedUp);
    EXPECT_FLOAT_EQ(Player::speed, speed);
    EXPECT_FLOAT_EQ(player.transform().localScale().x, 1.f);
    if (c.hider) {
      EXPECT_EQ(FreeTargetEntries(player.gameObject()), 1);
    }
  }
}

// Knocking a seeker out ends a pick-up power-up at the pick-up's next step; one from before
// the pick-up was taken does not.
TEST_F(Pickups, AKnockOutEndsThePickupPowerUp) {
  Begin();
  BuffPowerUp::NotifyPlayerHasCaughtHead();
  auto& pickup = MakePickup<BuffPowerUp>("PowerUp");
  Step(1);
  Touch(pickup);
  Step(30);
  EXPECT_TRUE(Player::isPoweredUp) << "an earlier knock-out does not count";
  BuffPowerUp::NotifyPlayerHasCaughtHead();
  Step(1);
  EXPECT_FALSE(Player::isPoweredUp);
  EXPECT_FALSE(BuffPowerUp::hasPlayerCaughtHead);
  EXPECT_EQ(FreeTargetEntries(PlayerObject()), 1);
}

// A pick-up switched off with its level mid-effect ends the effect at once: a seeker's speed
// from the power-up does not stay for good, and an invisibility pick-up does not come back
// counting.
TEST_F(Pickups, APickupSwitchedOffWithItsLevelEndsItsEffect) {
  Begin(false);
  const float speed = Player::speed;
  auto& power = MakePickup<BuffPowerUp>("PowerUp");
  auto& invisible = MakePickup<BuffInvisible>("Invisibility", Vector3(-20, 0, 20));
  Step(1);
  Touch(power);
  Touch(invisible);
  Step(60);
  const engine::Ref<engine::GameObject> powerObject(&power.gameObject());
  power.gameObject().SetActive(false);
  invisible.gameObject().SetActive(false);
  EXPECT_FALSE(Player::isSpeedUp);
  EXPECT_FLOAT_EQ(Player::speed, speed);
  EXPECT_FALSE(Player::isInvisible);
  Step(1);
  EXPECT_FALSE(powerObject) << "a power-up pick-up goes for good";
  invisible.gameObject().SetActive(true);
  EXPECT_FALSE(invisible.isPlayerInvisible);
  EXPECT_FLOAT_EQ(invisible.timerInvisible, invisible.durationInvisible);
}

// The round state counts every invisibility down as well; whichever ends it, the player is
// listed once afterwards. The pick-up's renderer and item stay hidden.
TEST_F(Pickups, TheInvisibilityPickupEndsOnceWhoeverCountsFirst) {
  for (bool roundStateFirst : {false, true}) {
    SCOPED_TRACE(roundStateFirst ? "the round state ends it first" : "the pick-up ends it");
    Begin();
    auto& pickup = MakePickup<BuffInvisible>("Invisibility");
    auto& renderer = pickup.gameObject().AddComponent<engine::MeshRenderer>();
    Step(1);
    Touch(pickup);
    EXPECT_TRUE(Player::isInvisible);
    EXPECT_EQ(FreeTargetEntries(PlayerObject()), 0);
    EXPECT_FALSE(renderer.enabled());
    EXPECT_FALSE(ItemShown(pickup));
    EXPECT_TRUE(Displays().empty()) << "no timer of its own";
    if (roundStateFirst) {
      Step(240);
      Player::EndBecomeInvisible();
    }
    StepUntil([&] { return !pickup.gameObject().activeSelf(); });
    EXPECT_FALSE(Player::isInvisible);
    EXPECT_EQ(FreeTargetEntries(PlayerObject()), 1);
    pickup.gameObject().SetActive(true);
    EXPECT_FALSE(renderer.enabled()) << "brought back, it stays unseen";
  }
}

// The wall and bridge materials are shared: every renderer using them fades at once, and all
// come back at the end, or when the level goes before the end.
TEST_F(Pickups, TheSeeThroughPickupFadesTheSharedMaterialsForTheirTime) {
  for (bool switchedOffEarly : {false, true}) {
    SCOPED_TRACE(switchedOffEarly ? "level switched off halfway" : "runs out");
    Begin();
    auto& pickup = MakePickup<BuffTransparentWall>("TransparentWall");
    pickup.mazeWallMaterial = NamedMaterial("Walls");
    pickup.bridgeMaterial = NamedMaterial("Bridges");
    std::vector<engine::MeshRenderer*> walls;
    for (int i = 0; i < 3; ++i) {
      auto& wall = world->CreateGameObject("Wall " + std::to_string(i)).AddComponent<engine::MeshRenderer>();
      wall.sharedMaterial = pickup.mazeWallMaterial;
      walls.push_back(&wall);
    }
    Step(1);
    Touch(pickup);
    for (engine::MeshRenderer* wall : walls) EXPECT_TRUE(Faded(wall->sharedMaterial));
    EXPECT_TRUE(Faded(pickup.bridgeMaterial));
    EXPECT_FALSE(Player::canSeeThroughWall) << "the player's own flag is the offer's";
    const engine::MaterialPtr wallMaterial = pickup.mazeWallMaterial;
    const engine::Ref<engine::GameObject> object(&pickup.gameObject());
    if (switchedOffEarly) {
      Step(60);
      pickup.gameObject().SetActive(false);
      Step(1);
    } else {
      EXPECT_NEAR(StepUntil([&] { return !object; }), 5 * 60, 1);
    }
    EXPECT_FALSE(object);
    EXPECT_FALSE(wallMaterial->state().blends());
    EXPECT_EQ(wallMaterial->renderQueue(), 2000);
  }
}

// Placed from a level file, the pick-up fades the wall material of its own level's theme.
TEST_F(Pickups, TheSeeThroughPickupFindsItsLevelsThemeMaterial) {
  Begin();
  const engine::MaterialPtr theme0 = NamedMaterial("MazeWallTheme0");
  const engine::MaterialPtr theme2 = NamedMaterial("MazeWallTheme2");
  engine::GameObject& level = world->CreateGameObject("LEVEL 3");
  world->CreateGameObject("THEME 2", &level.transform());
  engine::GameObject& group = world->CreateGameObject("Buff", &level.transform());
  auto& pickup = MakePickup<BuffTransparentWall>("TransparentWall 1");
  pickup.transform().SetParent(&group.transform());
  Step(1);
  Touch(pickup);
  EXPECT_TRUE(Faded(theme2));
  EXPECT_FALSE(Faded(theme0));
}

TEST(StandardShaderUtils, EachModeSetsItsBlendDepthKeywordAndQueue) {
  struct Case {
    BlendMode mode;
    int src, dst, zWrite;
    const char* keyword;
    int queue;
  };
  const std::vector<Case> cases = {{BlendMode::Opaque, 1, 0, 1, nullptr, 2000},
                                   {BlendMode::Cutout, 1, 0, 1, "_ALPHATEST_ON", 2450},
                                   {BlendMode::Fade, 5, 10, 0, "_ALPHABLEND_ON", 3000},
                                   {BlendMode::Transparent, 1, 10, 0, "_ALPHAPREMULTIPLY_ON", 3000}};
  const char* keywords[] = {"_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON"};
  // Every mode from every other, so no mode keeps a part of the one before.
  for (const Case& before : cases) {
    for (const Case& c : cases) {
      engine::Material material;
      StandardShaderUtils::ChangeRenderMode(material, before.mode);
      StandardShaderUtils::ChangeRenderMode(material, c.mode);
      SCOPED_TRACE(static_cast<int>(c.mode));
      EXPECT_EQ(material.GetInt("_SrcBlend"), c.src);
      EXPECT_EQ(material.GetInt("_DstBlend"), c.dst);
      EXPECT_EQ(material.GetInt("_ZWrite"), c.zWrite);
      for (const char* keyword : keywords) {
        EXPECT_EQ(material.IsKeywordEnabled(keyword), c.keyword && std::string(c.keyword) == keyword) << keyword;
      }
      EXPECT_EQ(material.renderQueue(), c.queue);
    }
  }
  StandardShaderUtils::ChangeRenderMode(engine::MaterialPtr(), BlendMode::Fade);  // no material: nothing
}

TEST_F(Pickups, AContainerWithBuffInitBringsBackItsPickups) {
  Begin();
  engine::GameObject& container = world->CreateGameObject("Buff");
  container.AddComponent<BuffInit>();
  engine::GameObject& a = world->CreateGameObject("SpeedUp 1", &container.transform());
  engine::GameObject& b = world->CreateGameObject("JumpHigher 1", &container.transform());
  a.SetActive(false);
  b.SetActive(false);
  container.SetActive(false);
  container.SetActive(true);
  EXPECT_TRUE(a.activeSelf());
  EXPECT_TRUE(b.activeSelf());
}

// The combined pick-up grants by its own name and always goes; its shared timers run once per
// live combined pick-up each frame.
TEST_F(Pickups, TheCombinedPickupGrantsByItsNameAndSharesItsTimers) {
  struct Case {
    std::string name;
    bool speeds, jumps;
  };
  for (const Case& c : std::vector<Case>{{"Acceleration", true, false}, {"JumpHigher", false, true},
                                         {"Invisibility", false, false}, {"PowerUp", false, false}}) {
    SCOPED_TRACE(c.name);
    Begin();
    auto& pickup = MakePickup<BuffInteraction>(c.name);
    const engine::Ref<engine::GameObject> object(&pickup.gameObject());
    Step(1);
    Touch(pickup);
    Step(1);
    EXPECT_FALSE(object);
    EXPECT_EQ(Player::isSpeedUp, c.speeds);
    EXPECT_EQ(Player::canJumpHigher, c.jumps);
    EXPECT_FALSE(Player::isInvisible || Player::isPoweredUp);
  }
  Begin();
  auto& touched = MakePickup<BuffInteraction>("Acceleration");
  MakePickup<BuffInteraction>("Other 1");
  MakePickup<BuffInteraction>("Other 2");
  Step(1);
  Touch(touched);
  // Two live pick-ups count the 5 s down twice a frame: 2.5 s.
  EXPECT_NEAR(StepUntil([] { return !Player::isSpeedUp; }), 150, 2);
}

// The shipped pick-ups react when the player walks into them, each with its own effect.
TEST_F(Pickups, TheShippedPickupsGrantTheirEffectWhenThePlayerWalksIn) {
  struct Case {
    std::string prefab;
    std::function<bool()> granted;
  };
  const std::vector<Case> cases = {
      {"buff_speed_up", [] { return Player::isSpeedUp; }},
      {"buff_jump_higher", [] { return Player::canJumpHigher; }},
      {"buff_invisible", [] { return Player::isInvisible; }},
      {"buff_power_up", [] { return Player::isPoweredUp; }},
      {"buff_see_through", [this] { return Faded(seeThroughWalls); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefab);
    Begin();
    EnableMover();
    seeThroughWalls = NamedMaterial("Walls");
    engine::GameObject* prefab = engine::Prefabs::Load("prefabs/levels/" + c.prefab + ".json");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject& pickup = world->Instantiate(*prefab, Vector3(3, 0, 0), engine::Quaternion(1, 0, 0, 0));
    if (auto* walls = pickup.GetComponent<BuffTransparentWall>()) walls->mazeWallMaterial = seeThroughWalls;
    Step(5);
    EXPECT_FALSE(c.granted()) << "not from afar";
    const float yaw = pickup.transform().eulerAngles().y;
    EXPECT_GT(std::abs(yaw), 1.f) << "it spins";
    Player::Instance->transform().SetPosition(Vector3(3, 0.05f, 0));
    Step(2);
    EXPECT_TRUE(c.granted());
  }
}

}  // namespace
}  // namespace game::testing
