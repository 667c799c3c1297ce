/*
 * Runs the particles of one effect on the CPU. Play opens a cycle, and Simulate moves and retires
 * live particles before it emits the ones due from bursts and the steady rate. Both sources go
 * through Emit to Spawn, which applies the cap and draws from the random stream in run_. The order
 * of those draws is part of the result: adding or moving one changes every later particle of a
 * seeded run.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979f;
constexpr int kParticleCap = 100000;
}  // namespace

void ParticleSystem::Awake() {
  // Seed 0 is replaced by 1 because xorshift never leaves a state of zero.
  run_.rng = randomSeed != 0 ? static_cast<uint32_t>(randomSeed) : 1u;
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { world().service<RenderRegistry>().Add(this); }
void ParticleSystem::OnDisable() { world().service<RenderRegistry>().Remove(this); }

void ParticleSystem::Play() {
  // Playing again while already playing does nothing; the cycle is not restarted.
  if (run_.playing) return;
  run_.playing = true;
  run_.cycleTime = 0.f;
  run_.emitCarry = 0.f;
  // Bursts at time 0 fire at once, so a replayed effect shows on its first frame.
  for (const ParticleBurst& burst : bursts) {
    if (burst.time <= 0.f) Emit(burst.count);
  }
}

void ParticleSystem::Stop() { run_.playing = false; }

// Leaves the playing state alone, so a system that is playing fills up again.
void ParticleSystem::Clear() { run_.particles.clear(); }

// Works whether or not the system is playing; a count of zero or less adds nothing.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

float ParticleSystem::Random01() {
  // xorshift32: tiny, fast and the same on every platform.
  run_.rng ^= run_.rng << 13;
  run_.rng ^= run_.rng >> 17;
  run_.rng ^= run_.rng << 5;
  // The top 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
  return static_cast<float>(run_.rng >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Spawn() {
  // At the cap a new particle is dropped, not queued. A maxParticles of 250000 still stops at
  // 100000, and a negative one allows none.
  if (static_cast<int>(run_.particles.size()) >= std::clamp(maxParticles, 0, kParticleCap)) return;
  // Emit may run before Awake has seeded the stream, which is then still zero.
  if (run_.rng == 0) run_.rng = randomSeed != 0 ? static_cast<uint32_t>(randomSeed) : 1u;
  // A direction inside the cone around local +z, and a start point on its base disc.
  const float spread = glm::radians(std::clamp(shapeAngle, 0.f, 90.f)) * std::sqrt(Random01());
  const float around = 2.f * kPi * Random01();
  const Vector3 localDirection(std::sin(spread) * std::cos(around),
                               std::sin(spread) * std::sin(around), std::cos(spread));
  // A disc of half the radius has a quarter of the area, so a draw of 0.25 must land at half the
  // radius for even cover.
  const float r = std::max(shapeRadius, 0.f) * std::sqrt(Random01());
  const float at = 2.f * kPi * Random01();
  const Vector3 localOffset(r * std::cos(at), r * std::sin(at), 0.f);
  const Transform& t = transform();
  const Quaternion rotation = t.rotation();
  Particle p;
  p.position = t.position() + rotation * localOffset;
  p.velocity = rotation * localDirection * startSpeed;
  // The floor keeps ColorAt from dividing by zero.
  p.lifetime = std::max(startLifetime, 1e-3f);
  p.size = startSize;
  run_.particles.push_back(p);
}

Color ParticleSystem::ColorAt(const Particle& particle) const {
  const float k = std::clamp(particle.age / particle.lifetime, 0.f, 1.f);
  return {startColor.r + (endColor.r - startColor.r) * k,
          startColor.g + (endColor.g - startColor.g) * k,
          startColor.b + (endColor.b - startColor.b) * k,
          startColor.a + (endColor.a - startColor.a) * k};
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.f) return;
  const Vector3 gravity(0.f, -kGravity * gravityModifier, 0.f);
  for (Particle& p : run_.particles) {
    p.age += dt;
    // Velocity changes first and the position uses the new value (semi-implicit Euler); swapping
    // the two lines would change every path.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before anything is emitted, which makes room under the cap within the
  // same step.
  std::erase_if(run_.particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!run_.playing) return;

  const float cycle = std::max(duration, 1e-3f);
  const float before = run_.cycleTime;
  float after = run_.cycleTime + dt;
  for (const ParticleBurst& burst : bursts) {
    // Open at the start and closed at the end, so a burst that falls on the border of two steps
    // fires once. Time 0 is left to Play and to the wrap below.
    if (burst.time > before && burst.time <= after) Emit(burst.count);
  }
  run_.emitCarry += std::max(rateOverTime, 0.f) * dt;
  // Only whole particles are emitted and the fraction is carried on. At rate 10 and steps of 0.016
  // s each step adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
  const int due = static_cast<int>(run_.emitCarry);
  run_.emitCarry -= static_cast<float>(due);
  Emit(due);
  if (after >= cycle) {
    if (!looping) {
      run_.playing = false;
      return;
    }
    // Keeps the overshoot so cycles do not drift: with a duration of 5, a time of 5.01 goes on at
    // 0.01.
    after = std::fmod(after, cycle);
    for (const ParticleBurst& burst : bursts) {
      if (burst.time <= after) Emit(burst.count);  // bursts at the start of the next cycle
    }
  }
  run_.cycleTime = after;
}

ENGINE_STRUCT(ParticleBurst) {
  s.field("time", &ParticleBurst::time).field("count", &ParticleBurst::count);
}

ENGINE_COMPONENT(ParticleSystem) {
  t.field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("looping", &ParticleSystem::looping)
      .field("duration", &ParticleSystem::duration)
      .field("rateOverTime", &ParticleSystem::rateOverTime)
      .field("bursts", &ParticleSystem::bursts)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("startSize", &ParticleSystem::startSize)
      .field("startColor", &ParticleSystem::startColor)
      .field("endColor", &ParticleSystem::endColor)
      .field("gravityModifier", &ParticleSystem::gravityModifier)
      .field("shapeAngle", &ParticleSystem::shapeAngle)
      .field("shapeRadius", &ParticleSystem::shapeRadius)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("additive", &ParticleSystem::additive)
      .field("randomSeed", &ParticleSystem::randomSeed)
      .method("Play", &ParticleSystem::Play)
      .method("Stop", &ParticleSystem::Stop)
      .method("Clear", &ParticleSystem::Clear)
      .method("Emit", &ParticleSystem::Emit);
}

}  // namespace engine
