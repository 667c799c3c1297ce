/*
 * Steps a world at 60 frames a second and checks how many particles live, where they are and when
 * a system stops. Make creates a system that plays from the moment it is added, so its settings
 * are changed while it is already playing. Tests that depend on the start of a cycle stop it and
 * call Play again.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"

namespace engine {
namespace {

class ParticleTest : public ::testing::Test {
 protected:
  ParticleSystem& Make(float rate, bool looping = true) {
    GameObject& object = world.CreateGameObject("Effect");
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    system.rateOverTime = rate;
    system.looping = looping;
    // Long enough that no particle dies during these short runs, so counts show emission alone
    // unless a test shortens it.
    system.startLifetime = 10.f;
    return system;
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame; a product just under 36 would otherwise be cut to 35
    // steps.
    for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) world.Step(1.f / 60.f);
  }
  World world;
};

TEST_F(ParticleTest, EmitsAtItsRateWhilePlaying) {
  ParticleSystem& system = Make(30.f);
  EXPECT_TRUE(system.isPlaying()) << "plays on awake";
  Run(1.f);
  EXPECT_NEAR(system.particleCount(), 30, 1);
}

TEST_F(ParticleTest, BurstsFireOnPlayAndEachCycle) {
  ParticleSystem& system = Make(0.f);
  // The system began playing without bursts, so it is restarted once they are set, which lets the
  // burst at 0 fire.
  system.Stop();
  system.duration = 1.f;
  system.bursts = {{0.f, 5}, {0.5f, 2}};
  system.Play();
  EXPECT_EQ(system.particleCount(), 5) << "a burst at 0 shows on the first frame";
  Run(0.6f);
  EXPECT_EQ(system.particleCount(), 7);
  Run(0.5f);  // wraps into the second cycle
  // At 1.1 seconds the second cycle has fired its burst at 0 but not the one at 0.5: 7 + 5 = 12.
  EXPECT_EQ(system.particleCount(), 12);
}

TEST_F(ParticleTest, StopEndsEmissionAndParticlesLiveOut) {
  ParticleSystem& system = Make(60.f);
  system.startLifetime = 0.5f;
  Run(0.25f);
  system.Stop();
  EXPECT_FALSE(system.isPlaying());
  const int live = system.particleCount();
  EXPECT_GT(live, 0);
  Run(0.1f);
  EXPECT_LE(system.particleCount(), live);
  EXPECT_TRUE(system.IsAlive());
  // With the 0.1 above, 0.6 seconds have passed since Stop, longer than the 0.5 second lifetime of
  // the last particle.
  Run(0.5f);
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_FALSE(system.IsAlive());
  system.Play();
  EXPECT_TRUE(system.isPlaying());
}

TEST_F(ParticleTest, NonLoopingSystemStopsAfterItsDuration) {
  ParticleSystem& system = Make(10.f, false);
  system.duration = 0.5f;
  Run(1.f);
  EXPECT_FALSE(system.isPlaying());
  EXPECT_NEAR(system.particleCount(), 5, 1);
}

TEST_F(ParticleTest, MotionGravityColourAndCap) {
  ParticleSystem& system = Make(0.f);
  // No angle and no radius take the random spread out, so the path can be calculated.
  system.shapeAngle = 0.f;
  system.shapeRadius = 0.f;
  system.startSpeed = 2.f;
  system.gravityModifier = 1.f;
  system.startColor = {1, 0, 0, 1};
  system.endColor = {0, 0, 1, 0};
  system.gameObject().transform().SetEulerAngles({-90, 0, 0});  // emit straight up
  system.Emit(1);
  Run(0.5f);
  const Particle& p = system.particles().front();
  // Rise minus fall after half a second: 1 - 1.226 = -0.226, so the particle is already below its
  // start.
  EXPECT_NEAR(p.position.y, 2.f * 0.5f - 0.5f * 9.81f * 0.25f, 0.05f);
  EXPECT_NEAR(p.position.x, 0.f, 1e-4f);
  const Color c = system.ColorAt(p);
  // Half a second of a 10 second life is 5 percent, so red has gone from 1 to 0.95.
  EXPECT_NEAR(c.r, 0.95f, 0.01f);
  EXPECT_NEAR(c.a, 0.95f, 0.01f);
  system.maxParticles = 3;
  system.Emit(10);
  // One particle was alive, so just two of the ten requested fit under the cap.
  EXPECT_EQ(system.particleCount(), 3);
}

TEST_F(ParticleTest, SameSeedSameParticlesAndCopiesStartFresh) {
  ParticleSystem& a = Make(20.f);
  ParticleSystem& b = Make(20.f);
  Run(0.5f);
  ASSERT_EQ(a.particleCount(), b.particleCount());
  for (int i = 0; i < a.particleCount(); ++i) {
    EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
  }
  GameObject& copy = world.Instantiate(a.gameObject());
  auto* copied = copy.GetComponent<ParticleSystem>();
  EXPECT_EQ(copied->particleCount(), 0);
  EXPECT_TRUE(copied->isPlaying()) << "plays on awake like the original";
}

TEST_F(ParticleTest, InactiveSystemDoesNotAdvance) {
  ParticleSystem& system = Make(60.f);
  Run(0.2f);
  const int count = system.particleCount();
  system.gameObject().SetActive(false);
  // If it still ran, 0.5 seconds at a rate of 60 would add about 30 particles.
  Run(0.5f);
  EXPECT_EQ(system.particleCount(), count);
}

}  // namespace
}  // namespace engine
