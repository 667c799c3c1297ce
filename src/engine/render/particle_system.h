#pragma once
// A particle effect: particles are emitted at a rate and in bursts from a cone along the
// object's +z, fly under gravity, and fade from the start colour to the end colour over their
// lifetime. Simulated in world space during the frame's advance step; drawn as camera-facing
// quads. Each system draws its random numbers from its own seeded stream, so runs repeat.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace engine {

struct ParticleBurst {
  float time = 0.f;  // seconds into each cycle
  int count = 10;
};

struct Particle {
  Vector3 position{0.f};
  Vector3 velocity{0.f};
  float age = 0.f;
  float lifetime = 1.f;
  float size = 1.f;
};

class ParticleSystem : public Component {
 public:
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.f;  // one emission cycle
  float rateOverTime = 10.f;
  std::vector<ParticleBurst> bursts;
  float startLifetime = 1.f;
  float startSpeed = 5.f;
  float startSize = 0.3f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float gravityModifier = 0.f;  // times 9.81 downwards
  float shapeAngle = 25.f;      // cone half-angle, degrees
  float shapeRadius = 0.1f;
  int maxParticles = 1000;
  bool additive = false;
  int randomSeed = 1;

  void Play();
  void Stop();   // stops emitting; live particles finish their lives
  void Clear();  // removes live particles
  void Emit(int count);
  bool isPlaying() const { return run_.playing; }
  bool IsAlive() const { return run_.playing || !run_.particles.empty(); }
  int particleCount() const { return static_cast<int>(run_.particles.size()); }
  const std::vector<Particle>& particles() const { return run_.particles; }
  Color ColorAt(const Particle& particle) const;

  void Simulate(float deltaSeconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float Random01();
  void Spawn();

  // What a run has produced. A copy of the system (Instantiate) starts with none of it.
  struct Run {
    Run() = default;
    Run(const Run&) {}
    Run& operator=(const Run&) { return *this; }
    std::vector<Particle> particles;
    bool playing = false;
    float cycleTime = 0.f;
    float emitCarry = 0.f;
    uint32_t rng = 0;
  };
  Run run_;
};

}  // namespace engine
