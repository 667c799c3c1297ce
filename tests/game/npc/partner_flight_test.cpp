// How a computer hider reacts to seekers and walls: it remembers the seeker it has seen for
// good, wanders while that seeker is far, runs from it when near, and freezes in panic when the
// walls corner it.
#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "partner_fixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

float Flat(const Vector3& a, const Vector3& b) {
  return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

class PartnerFlight : public PartnerFixture {};

TEST_F(PartnerFlight, AHiderThatHasSeenASeekerNeverForgetsIt) {
  Partner& hider = MakeHider("Partner 1", {0, 0, -8});
  engine::GameObject& seeker = MakeSeeker("Head 1", {0, 0, 10});  // straight ahead, 18 away
  Step(2);
  ASSERT_EQ(hider.chaser.get(), &seeker) << "seen along the forward ray";
  EXPECT_FALSE(hider.isChaserNearby);
  EXPECT_EQ(hider.state, Partner::State::WANDER);

  // Behind the hider, out of every sight ray, and within reach: it runs all the same.
  seeker.transform().SetPosition({0, 0, -12});
  Step();
  EXPECT_TRUE(hider.isChaserNearby);
  EXPECT_EQ(hider.state, Partner::State::RUN);
  const Vector3 from = hider.transform().position();
  Step(60);
  EXPECT_GT(hider.transform().position().z, from.z + 2.f) << "it runs away from the seeker";

  // Far away again, unseen: back to wandering, the seeker still remembered.
  seeker.transform().SetPosition({15, 0, 15});
  Step();
  EXPECT_EQ(hider.chaser.get(), &seeker);
  EXPECT_FALSE(hider.isChaserNearby);
  EXPECT_EQ(hider.state, Partner::State::WANDER);
}

TEST_F(PartnerFlight, TheLastSeekerSeenInAFrameIsTheOneItRemembers) {
  Partner& hider = MakeHider("Partner 1", {0, 0, 0});
  MakeSeeker("Head 1", {0, 0, 12});                                   // the first ray
  engine::GameObject& onTheRight = MakeSeeker("Head 2", {12, 0, 0});  // the fourth
  MakeSeeker("Head 3", {-12, 0, 0}, false);  // the last ray sees a seeker knocked out
  Step(2);
  EXPECT_EQ(hider.chaser.get(), &onTheRight);
}

TEST_F(PartnerFlight, ACorneredHiderPanicsAndKeepsWhereItWasRunning) {
  // A corner north-east of the hider, closed off to the floor's edges; the seeker comes from
  // the south-west.
  Wall({-8.25f, 1.25f, 3}, {23.5f, 2.5f, 1});
  Wall({3, 1.25f, -8.25f}, {1, 2.5f, 23.5f});
  Partner& hider = MakeHider("Partner 1", {1, 0, 1});
  hider.detectorRadius = 1.5f;  // the mesh keeps the hider about a unit off the walls
  engine::GameObject& seeker = MakeSeeker("Head 1", {-3, 0, -3});
  Step();
  hider.chaser = &seeker;
  Step(90);

  ASSERT_EQ(hider.state, Partner::State::PANIC);
  EXPECT_EQ(hider.currentAnimationState, Partner::AnimationState::PANIC);
  const Vector3 destination = hider.agent->destination();
  const Vector3 at = hider.transform().position();
  Step(60);
  EXPECT_EQ(hider.state, Partner::State::PANIC) << "the walls keep it cornered";
  EXPECT_EQ(hider.agent->destination(), destination);
  EXPECT_LT(Flat(hider.transform().position(), at), 0.3f);
  EXPECT_LT(hider.transform().forward().z, 0.f) << "it faces away from the north wall";

  seeker.transform().SetPosition({-15, 0, -15});
  Step();
  EXPECT_EQ(hider.state, Partner::State::WANDER) << "the seeker is gone: it calms down";
}

TEST_F(PartnerFlight, APanickingHiderInTheOpenStandsStillUntilTheSeekerLeaves) {
  Partner& hider = MakeHider("Partner 1", {0, 0, 0});
  engine::GameObject& seeker = MakeSeeker("Head 1", {0, 0, -4});
  Step();
  hider.chaser = &seeker;
  hider.state = Partner::State::PANIC;
  hider.isChaserNearby = true;
  Step(30);
  EXPECT_EQ(hider.state, Partner::State::PANIC);
  EXPECT_LT(Flat(hider.transform().position(), {0, 0, 0}), 0.05f);

  seeker.transform().SetPosition({0, 0, -9});
  Step();
  EXPECT_EQ(hider.state, Partner::State::WANDER);
}

TEST_F(PartnerFlight, AHiderAlongAWallTurnsAwayFromItAndThenWandersOn) {
  Wall({0, 1.25f, 1.2f}, {12, 2.5f, 1});  // its south face 0.7 in front of the hider
  Partner& hider = MakeHider("Partner 1", {0, 0, 0});
  hider.randomAvoidDistanceMin = hider.randomAvoidDistanceMax = 2.f;
  Step(20);
  ASSERT_EQ(hider.state, Partner::State::AVOIDWALL);
  EXPECT_NEAR(glm::length(hider.toBehind), 2.f, 1e-3f);
  EXPECT_LT(hider.toBehind.z, -1.f) << "pointing back from the wall";
  EXPECT_LT(hider.agent->destination().z, hider.transform().position().z - 0.5f);
  Step(40);
  EXPECT_EQ(hider.state, Partner::State::WANDER);
  EXPECT_EQ(hider.avoidingWallTimer, 0.f);
}

TEST_F(PartnerFlight, WhenNobodyActsAFreeHiderDancesAndStandsStill) {
  Partner& hider = MakeHider("Partner 1", {0, 0, 0});
  Step(2);
  Partner::isAction = false;
  Step(2);
  EXPECT_EQ(hider.previousAnimationState, Partner::AnimationState::VICTORY);
  const float dance = hider.anim->GetFloat("Victory");
  EXPECT_GE(dance, 0.f);
  EXPECT_LE(dance, 3.f);
  EXPECT_EQ(dance, static_cast<float>(static_cast<int>(dance))) << "one of four whole dances";
  EXPECT_LT(Flat(hider.agent->destination(), hider.transform().position()), 0.05f);
}

}  // namespace
}  // namespace game::testing
