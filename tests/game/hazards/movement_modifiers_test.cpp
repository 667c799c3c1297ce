// Slides, slippery floors, puddles and jump pads, as the shipped prefabs make them: what each
// does to the player on stepping on and off, and what it shows.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log_capture.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "game/hazards/jump_base.h"
#include "game/hazards/pipe_slide.h"
#include "game/hazards/slow_base.h"
#include "game/levels/levels_manager.h"
#include "hazard_rig.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vector3;
using Direction = PipeSlide::SLIDE_DIRECTION;

class MovementModifiers : public HazardRig {};

// Drops the vertical part, so the checks compare only movement along the floor.
Vector3 Horizontal(const Vector3& v) { return Vector3(v.x, 0.f, v.z); }

TEST_F(MovementModifiers, ASlidePushesAlongItsAxisAndLeavingItLocksThatAxis) {
  struct Case {
    const char* prefab;
    Vector3 push;  // added on stepping on
  };
  const std::vector<Case> cases = {
      {"prefabs/levels/slide_west_to_east.json", Vector3(24, 0, 0)},
      {"prefabs/levels/slide_east_to_west.json", Vector3(-24, 0, 0)},
      {"prefabs/levels/slide_south_to_north.json", Vector3(0, 0, 24)},
      {"prefabs/levels/slide_north_to_south.json", Vector3(0, 0, -24)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefab);
    // Starts each case from a new world and class-wide state, so no push or lock carries over from
    // the slide before.
    Rebuild();
    GameObject& slide = Place(c.prefab);
    // Both axes start at something other than zero, which tells adding from replacing: the first
    // slide turns (1, 0, 2) into (25, 0, 2), and leaving it gives (0, 0, 2).
    Player::velocity = Vector3(1, 0, 2);  // left from walking; the other axis keeps its part
    StepOn(slide);
    EXPECT_EQ(Horizontal(Player::velocity), Vector3(1, 0, 2) + c.push);
    StepOff(slide);
    // One frame more than the one that ends the touch, so the lock has taken effect when the
    // velocity is read.
    Step();
    const Vector3 kept = c.push.x != 0.f ? Vector3(0, 0, 2) : Vector3(1, 0, 0);
    EXPECT_EQ(Horizontal(Player::velocity), kept) << "only the slide's axis is locked to standstill";
  }
}

// Each slide adds 24 on entry, making 48 for two. Leaving does not take that 24 back but brings
// the whole axis to 0, so the other slide's share is lost as well.
TEST_F(MovementModifiers, TwoSlidesOfOneAxisAddUpAndLeavingEitherStopsThePlayer) {
  GameObject& first = Place("prefabs/levels/slide_west_to_east.json");
  GameObject& second = Place("prefabs/levels/slide_west_to_east.json");
  StepOn(first);
  StepOn(second);
  EXPECT_FLOAT_EQ(Player::velocity.x, 48.f);
  StepOff(first);
  Step();
  EXPECT_FLOAT_EQ(Player::velocity.x, 0.f) << "still on the second slide, yet stopped";
}

TEST_F(MovementModifiers, ASlideWithoutADirectionOnlySaysSoOnEnteringAndLeaving) {
  GameObject& slide = Place("prefabs/levels/slide_west_to_east.json");
  // The value 7 matches no direction. It is set on the placed copy, so the prefab keeps its own.
  slide.GetComponent<PipeSlide>()->slideDirection = static_cast<Direction>(7);
  // Started after the slide is placed, so lines logged while it loads are not counted.
  engine::LogCapture log;
  StepOn(slide);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("You have not set Slide Direction for this Slider"));
  EXPECT_FLOAT_EQ(Player::velocity.x, 0.f);
  StepOff(slide);
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines().back().text, "You have not set Slide Direction for this Slider");
}

TEST_F(MovementModifiers, TheSlideSurfaceScrollsOnItsOwnMaterialAndOnlyThePlayerIsPushed) {
  GameObject& slide = Place("prefabs/levels/slide_south_to_north.json");
  GameObject& other = Place("prefabs/levels/slide_south_to_north.json");
  auto* surface = slide.GetComponent<engine::MeshRenderer>();
  const PipeSlide& pipe = *slide.GetComponent<PipeSlide>();
  Step(30);
  const engine::Vector2 offset = surface->material().GetTextureOffset("_MainTex");
  EXPECT_FLOAT_EQ(offset.x, 0.3f);
  // The offset follows from the total time and not from the slide's own age, so slides of equal
  // speed keep in step even when placed in different frames.
  EXPECT_NEAR(offset.y, engine::Time::time() * pipe.scrollSpeed, 1e-5f);
  EXPECT_GT(offset.y, 0.f);
  const GameObject* original = engine::Prefabs::Load("prefabs/levels/slide_south_to_north.json");
  EXPECT_EQ(original->GetComponent<engine::MeshRenderer>()->sharedMaterial->GetTextureOffset("_MainTex"),
            engine::Vector2(0.f))
      << "the shared material stays as it was";
  EXPECT_NE(&surface->material(), &other.GetComponent<engine::MeshRenderer>()->material());

  // Carries the same tag as the player, so the tag alone must not lead to a push. The kinematic
  // body and trigger collider let it touch the slide without being moved by physics.
  GameObject& seeker = world->CreateGameObject("Head 1");
  seeker.tag = "Character";
  seeker.AddComponent<engine::BoxCollider>().isTrigger = true;
  seeker.AddComponent<engine::Rigidbody>().isKinematic = true;
  seeker.transform().SetPosition(slide.transform().position());
  Step();
  // z is the axis this slide pushes along; had the seeker counted as the player, 24 would show
  // here.
  EXPECT_FLOAT_EQ(Player::velocity.z, 0.f) << "a seeker on the slide pushes no one";
}

// Both kinds push outwards, to the side the player is on. On the x kind right is +x, so an offset
// of 0.5 in x gives +24; on the z kind right is south, so an offset of -0.5 in z gives -24. A
// player exactly in line is on neither side and gets no push.
TEST_F(MovementModifiers, ASlipperyFloorPushesToTheSideThePlayerStandsOnTheTwoKindsWithOppositeSigns) {
  struct Case {
    const char* name;
    const char* prefab;
    Vector3 offset;  // of the player from the floor's middle, in the floor's own frame
    Vector3 push;
  };
  // The along-x kind faces north; the along-z kind faces east (its right hand is south).
  const std::vector<Case> cases = {
      {"x kind, player on its right", "prefabs/levels/slippery_floor.json", Vector3(0.5f, 0, 0), Vector3(24, 0, 0)},
      {"x kind, player on its left", "prefabs/levels/slippery_floor.json", Vector3(-0.5f, 0, 0), Vector3(-24, 0, 0)},
      {"x kind, player in line", "prefabs/levels/slippery_floor.json", Vector3(0, 0, 0.5f), Vector3(0)},
      {"z kind, player on its right", "prefabs/levels/slippery_floor_vertical.json", Vector3(0, 0, -0.5f), Vector3(0, 0, -24)},
      {"z kind, player on its left", "prefabs/levels/slippery_floor_vertical.json", Vector3(0, 0, 0.5f), Vector3(0, 0, 24)},
      {"z kind, player in line", "prefabs/levels/slippery_floor_vertical.json", Vector3(-0.5f, 0, 0), Vector3(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild();
    GameObject& floor = Place(c.prefab);
    // The floor measures the side while the player is still outside it.
    floor.transform().SetPosition(player->transform().position() - c.offset * 3.f);
    // At three times the offset the player is 1.5 from the middle for this frame, on the same side
    // as in the step that follows.
    Step();
    StepOn(floor, c.offset);
    EXPECT_EQ(Horizontal(Player::velocity), c.push);
    StepOff(floor);
    Step();
    EXPECT_EQ(Horizontal(Player::velocity), Vector3(0)) << "stepping off locks the floor's axis";
  }
}

TEST_F(MovementModifiers, APuddleSlowsOnlyAHidingPlayerAndGivesTheSpeedBackWhenSwitchedOff) {
  struct Case {
    const char* name;
    bool hider;
    float inPuddle;
  };
  const std::vector<Case> cases = {{"hider", true, kSpeed - 6.f}, {"seeker", false, kSpeed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild();
    // Set after Rebuild, which puts class-wide state back to its start and would undo it.
    LevelsManager::isPlayerHider = c.hider;
    GameObject& puddle = Place("prefabs/levels/puddle.json");
    StepOn(puddle);
    // For a hider the puddle takes 6 off the speed; a seeker keeps all of it.
    EXPECT_FLOAT_EQ(Player::speed, c.inPuddle);
    EXPECT_EQ(Player::isSlowed, c.hider);
    StepOff(puddle);
    EXPECT_FLOAT_EQ(Player::speed, kSpeed);
  }
  // Switched off under a slowed player, even one that has become a seeker meanwhile.
  Rebuild();
  LevelsManager::isPlayerHider = true;
  GameObject& puddle = Place("prefabs/levels/puddle.json");
  auto* splash = puddle.GetComponentInChildren<engine::ParticleSystem>();
  ASSERT_NE(splash, nullptr);
  EXPECT_FALSE(splash->isPlaying()) << "no splash before anyone steps in";
  StepOn(puddle);
  EXPECT_TRUE(splash->isPlaying());
  // The role changes while the slowing is on. Giving the speed back must therefore not depend on
  // the role, or a player turned seeker would stay 6 too slow.
  LevelsManager::isPlayerHider = false;
  // No frame is stepped after this, so the speed must come back while the puddle is being switched
  // off, without waiting for the touch to end.
  puddle.SetActive(false);
  EXPECT_FALSE(Player::isSlowed);
  EXPECT_FLOAT_EQ(Player::speed, kSpeed);
}

TEST_F(MovementModifiers, AJumpPadPumpsAndKeepsThePlayerBouncingUntilSteppedOff) {
  GameObject& pad = Place("prefabs/levels/jump_pad.json");
  // The animator is on the pad's first child and not on the pad; the pad's own reference must lead
  // to this same one.
  auto* animator = pad.transform().GetChild(0)->gameObject().GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(pad.GetComponent<JumpBase>()->anim.get(), animator);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  StepOn(pad);
  EXPECT_TRUE(Player::doJump);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("PumpUp"));
  StepOff(pad);
  // The flag is class-wide and must be cleared on leaving, or the player would go on jumping away
  // from the pad.
  EXPECT_FALSE(Player::doJump);
}

TEST_F(MovementModifiers, ThePKeyPumpsAPadOnlyWithTheDevelopmentShortcuts) {
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "--dev" : "normal play");
    Rebuild();
    // Set in both passes and after Rebuild, so neither pass depends on a setting left from before.
    engine::Input::SetDevShortcuts(dev);
    GameObject& pad = Place("prefabs/levels/jump_pad.json");
    auto* animator = pad.transform().GetChild(0)->gameObject().GetComponent<engine::Animator>();
    // The pad is still at kAway, out of the player's reach, so a pump can only come from the key.
    // The event is queued first and takes effect in the next step.
    engine::Input::QueueEvent(engine::KeyEvent{engine::KeyCode::P, true});
    Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).IsName("PumpUp"), dev);
    EXPECT_FALSE(Player::doJump) << "the key only shows the pump";
  }
}

}  // namespace
}  // namespace game::testing
