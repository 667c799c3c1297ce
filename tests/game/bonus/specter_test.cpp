// The specter on a small rig: how it vanishes (its time, something in its way, the player's
// box-shaped body but not the player's capsule) and how it faces its glide target; the broken
// light fixtures' bursts.
#include <gtest/gtest.h>

#include <utility>

#include <glm/geometric.hpp>

#include "../core/game_test_world.h"
#include "engine/core/game_object.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/bonus/bonus_level_manager.h"
#include "game/bonus/flickering_fixture.h"
#include "game/bonus/the_specter.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Builds single specters and light fixtures by hand in a bare world and steps them frame by frame
// to see when they vanish or go dark. Parts are added to an object that is switched off and wake
// together once their fields are set. The specter tests share the static
// BonusLevelManager::lockCreate, which Build raises as if a cycle were running and a vanishing
// specter lowers, so it tells whether the next one may come. The flicker tests count dark frames,
// because the blinks are drawn at random.
class SpecterTest : public testing::GameTest {
 protected:
  // A specter at the origin gliding towards `target` (held still when `glides` is false),
  // with its trigger volume as the scene's specters have it.
  void Build(const Vector3& target, bool glides = false) {
    GameObject& object = world().CreateGameObject("Specter");
    object.SetActive(false);
    auto& volume = object.AddComponent<engine::CapsuleCollider>();
    volume.isTrigger = true;
    volume.center = Vector3(0.f, 1.2f, 0.f);
    volume.radius = 0.55f;
    volume.height = 2.4f;
    specter_ = &object.AddComponent<TheSpecter>();
    // Standing still keeps the specter at the origin, so the distances to walls and bodies in the
    // tests hold exactly.
    if (!glides) specter_->speed = 0.f;
    object.SetActive(true);
    // Has to follow the activation, because a specter draws a random target of its own when it
    // comes to life and would replace one set earlier.
    specter_->newPos = target;
    specterObject_ = &object;
    BonusLevelManager::lockCreate = true;
  }
  // A solid box of `size` centred at `center`.
  GameObject& Box(const char* name, const Vector3& center, const Vector3& size) {
    GameObject& box = world().CreateGameObject(name);
    box.transform().SetPosition(center);
    box.AddComponent<engine::BoxCollider>().size = size;
    return box;
  }
  bool Gone() const { return !specterObject_; }

  TheSpecter* specter_ = nullptr;
  engine::Ref<GameObject> specterObject_;
};

TEST_F(SpecterTest, ItVanishesAfterItsTimeAndLetsTheNextCycleStart) {
  Build(Vector3(0.f, 0.f, 100.f), true);
  // 115 frames are 1.92 seconds and the ten more below make 2.08, so the two checks close in on
  // the two second limit from both sides.
  Step(115);
  EXPECT_FALSE(Gone());
  EXPECT_TRUE(BonusLevelManager::lockCreate);
  EXPECT_GT(specterObject_->transform().position().z, 1.f) << "it glides towards its target";
  Step(10);
  EXPECT_TRUE(Gone()) << "after at most two seconds";
  EXPECT_FALSE(BonusLevelManager::lockCreate);
}

TEST_F(SpecterTest, ItVanishesOnItsFirstFrameWithSomethingWithinThreeUnitsOfItsRays) {
  struct Case {
    const char* what;
    Vector3 center;
    bool vanishes;
  };
  // The box is 1 wide, 0.6 high and 0.4 deep. Centred at z = 2.5 its near face is at 2.3, within
  // three units; centred at 4 it is at 3.8, out of reach. The low step ends at y = 0.6, while the
  // walls span 1.1 to 1.7.
  const Case cases[] = {
      {"a wall ahead", Vector3(0.f, 1.4f, 2.5f), true},
      {"a wall ahead and to the right", Vector3(1.8f, 1.4f, 1.8f), true},
      {"a wall to the left", Vector3(-2.5f, 1.4f, 0.f), true},
      {"a wall ahead beyond its sight", Vector3(0.f, 1.4f, 4.f), false},
      {"a wall behind", Vector3(0.f, 1.4f, -2.f), false},
      {"a low step under the probe", Vector3(0.f, 0.3f, 2.f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new world, so no wall or specter from the case before can affect the
    // result.
    TearDown();
    SetUp();
    Box("Wall", c.center, Vector3(1.f, 0.6f, 0.4f));
    Build(Vector3(0.f, 0.f, 100.f));
    Step();
    EXPECT_EQ(Gone(), c.vanishes);
    // The lock must open exactly when the specter goes; one left closed would hold up the next
    // cycle.
    EXPECT_EQ(BonusLevelManager::lockCreate, !c.vanishes);
  }
}

TEST_F(SpecterTest, OnlyABoxShapedColliderOfThePlayerMakesItVanishOnTouch) {
  enum class Shape { Box, Capsule };
  struct Case {
    const char* name;
    Shape shape;
    bool vanishes;
  };
  // The first case meets both conditions, and each of the others drops one: the capsule has the
  // wrong shape, the crate belongs to no player.
  const Case cases[] = {
      {"PlayerBody", Shape::Box, true},
      {"Player", Shape::Capsule, false},
      {"Crate", Shape::Box, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Build(Vector3(0.f, 0.f, 100.f));
    // Coming from behind, out of the probe's sight, into the specter's volume.
    GameObject& body = world().CreateGameObject(c.name);
    body.transform().SetPosition(Vector3(0.f, 0.f, -3.f));
    auto& rigidbody = body.AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the body stays exactly where the test puts it.
    rigidbody.isKinematic = true;
    rigidbody.useGravity = false;
    if (c.shape == Shape::Box) {
      auto& box = body.AddComponent<engine::BoxCollider>();
      box.isTrigger = true;
      box.center = Vector3(0.f, 0.9f, 0.f);
      box.size = Vector3(0.8f, 1.8f, 0.8f);
    } else {
      auto& capsule = body.AddComponent<engine::CapsuleCollider>();
      capsule.isTrigger = true;
      capsule.center = Vector3(0.f, 0.9f, 0.f);
      capsule.radius = 0.45f;
      capsule.height = 1.9f;
    }
    Step();
    // Shows that the body was not noticed from a distance, so a later vanishing can only come from
    // the touch.
    ASSERT_FALSE(Gone());
    // The box now spans z from -0.9 to -0.1 and the specter's volume from -0.55 to 0.55, so they
    // overlap. At -3 the box ended at -2.6, well clear.
    body.transform().SetPosition(Vector3(0.f, 0.f, -0.5f));
    Step(2);
    EXPECT_EQ(Gone(), c.vanishes);
  }
}

TEST_F(SpecterTest, ItFacesItsTargetFromItsFirstFrame) {
  struct Case {
    const char* what;
    Vector3 target;
    Vector3 facing;
  };
  const Case cases[] = {
      {"straight ahead", Vector3(0.f, 0.f, 120.f), Vector3(0.f, 0.f, 1.f)},
      {"behind", Vector3(0.f, 0.f, -120.f), Vector3(0.f, 0.f, -1.f)},
      {"to the right", Vector3(90.f, 0.f, 0.f), Vector3(1.f, 0.f, 0.f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Build(c.target);
    Step();
    // A dot product above 0.9999 allows less than one degree of error. After a single step this
    // also rules out a slow turn towards the target.
    EXPECT_GT(glm::dot(specterObject_->transform().forward(), c.facing), 0.9999f);
  }
}

TEST_F(SpecterTest, ItsTargetIsDrawnFarAwayAtItsOwnHeight) {
  // The target is random, so the range is checked on twenty draws. No step is needed: the object
  // is active, and adding the component draws the target at once.
  for (int i = 0; i < 20; ++i) {
    GameObject& object = world().CreateGameObject("Specter");
    object.transform().SetPosition(Vector3(10.f, 0.7f, 10.f));
    const TheSpecter& specter = object.AddComponent<TheSpecter>();
    EXPECT_LE(std::abs(specter.positionX), TheSpecter::kTargetRange);
    EXPECT_LE(std::abs(specter.positionZ), TheSpecter::kTargetRange);
    // Taking the height from the object keeps the glide level.
    EXPECT_EQ(specter.newPos, Vector3(specter.positionX, 0.7f, specter.positionZ));
    EXPECT_TRUE(specter.isActive);
  }
}

TEST_F(SpecterTest, VanishingTwiceDoesNothingMore) {
  Build(Vector3(0.f, 0.f, 100.f));
  // The object still exists until the frame is stepped, which is why a second call can reach it,
  // for instance from a touch and a timeout in the same frame.
  specter_->DestroySpectre();
  EXPECT_FALSE(BonusLevelManager::lockCreate);
  BonusLevelManager::lockCreate = true;  // the next cycle has begun
  specter_->DestroySpectre();
  // If the second call opened the lock again, it would end a cycle that is not its own and a
  // further specter could be made beside the new one.
  EXPECT_TRUE(BonusLevelManager::lockCreate);
  Step();
  EXPECT_TRUE(Gone());
}

class FlickerTest : public testing::GameTest {
 protected:
  // A point light with its flicker and a glowing panel with its own.
  void Build(bool broken) {
    GameObject& lamp = world().CreateGameObject("BrokenLight");
    lamp.SetActive(false);
    light_ = &lamp.AddComponent<engine::Light>();
    light_->type = engine::LightType::Point;
    lightFlicker_ = &lamp.AddComponent<LightFlashing>();
    lightFlicker_->isBroken = broken;
    lamp.AddComponent<engine::MeshFilter>();
    renderer_ = &lamp.AddComponent<engine::MeshRenderer>();
    // The glow is set before the object is switched on, so the flicker finds the lit colour when
    // it wakes and has that one to return to.
    renderer_->material().SetColor("_EmissionColor", kGlow);
    glowFlicker_ = &lamp.AddComponent<EmissionFlashing>();
    glowFlicker_->isBroken = broken;
    lamp.SetActive(true);
    lamp_ = &lamp;
  }
  bool Lit() const { return light_->enabled(); }
  // The comparison is exact, so a blink must put back the very same colour and not one close to
  // it.
  bool Glowing() const { return renderer_->material().GetColor("_EmissionColor") == kGlow; }
  // How many of the next `frames` frames end with the light off, and with the glow off (each
  // fixture draws its own blinks).
  std::pair<int, int> DarkFrames(int frames) {
    std::pair<int, int> dark{0, 0};
    for (int i = 0; i < frames; ++i) {
      Step();
      if (!Lit()) ++dark.first;
      if (!Glowing()) ++dark.second;
    }
    return dark;
  }

  const engine::Color kGlow{1.f, 0.9f, 0.6f, 1.f};
  GameObject* lamp_ = nullptr;
  engine::Light* light_ = nullptr;
  engine::MeshRenderer* renderer_ = nullptr;
  LightFlashing* lightFlicker_ = nullptr;
  EmissionFlashing* glowFlicker_ = nullptr;
};

TEST_F(FlickerTest, AFixtureThatIsNotBrokenNeverChangesItsLight) {
  Build(false);
  // Five seconds are longer than a broken fixture needs to get from one burst to the next, so a
  // flicker that merely started late would be caught.
  for (int i = 0; i < 5 * 60; ++i) {
    Step();
    ASSERT_TRUE(Lit());
    ASSERT_TRUE(Glowing());
  }
}

TEST_F(FlickerTest, ABrokenFixtureBlinksForABurstThenShinesSteadily) {
  Build(true);
  Step(2);  // a first-time fixture starts its burst on its first frame, its first blink on the next
  EXPECT_FALSE(Lit());
  EXPECT_FALSE(Glowing());
  // Frames 3 to 52 lie inside the burst. The lower bound proves repeated darkness, the upper one
  // that the light is not simply off.
  const auto [lightDark, glowDark] = DarkFrames(50);
  EXPECT_GT(lightDark, 5);
  EXPECT_GT(glowDark, 5);
  EXPECT_LT(lightDark, 50) << "each blink comes back on";
  EXPECT_LT(glowDark, 50);
  Step(15);  // the burst's last blink ends on its own
  EXPECT_EQ(DarkFrames(100), std::make_pair(0, 0)) << "two steady seconds";
  // The quiet stretch ended at frame 167, so the next burst has to show a blink by frame 227.
  const auto [nextLight, nextGlow] = DarkFrames(60);
  EXPECT_GT(nextLight, 0) << "the next burst";
  EXPECT_GT(nextGlow, 0);
}

TEST_F(FlickerTest, AFixtureSwitchedOffMidBlinkComesBackLitAndBlinksAgain) {
  Build(true);
  Step(2);
  // Makes sure the switch-off really falls within a blink; otherwise the checks below would pass
  // without testing anything.
  ASSERT_FALSE(Lit());
  lamp_->SetActive(false);
  // Checked without a step in between: switching off must itself restore the light and the glow,
  // as no later frame will do it for an inactive object.
  EXPECT_TRUE(Lit());
  EXPECT_TRUE(Glowing());
  lamp_->SetActive(true);
  EXPECT_TRUE(Glowing()) << "the glow it remembers is the lit one";
  EXPECT_GT(DarkFrames(60).first, 0);
  // Had the flicker taken the dark colour as its own on waking, the glow would never return,
  // however many frames pass.
  Step(240);
  EXPECT_TRUE(Glowing());
}

}  // namespace
}  // namespace game
