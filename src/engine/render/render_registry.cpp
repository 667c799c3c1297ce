/*
 * Steps the listed particle systems in each Advance phase for as long as the registry lives.
 */
#include "engine/render/render_registry.h"

#include "engine/render/particle_system.h"

namespace engine {

namespace {
constexpr int kParticleAdvanceOrder = 200;  // after animators, before tweens
}

RenderRegistry::RenderRegistry(World& world) : world_(world) {
  advanceCallback_ = world_.AddPhaseCallback(FramePhase::Advance, kParticleAdvanceOrder, [this] {
    const float dt = world_.time().deltaTime;
    for (size_t i = 0; i < particles_.size(); ++i) particles_[i]->Simulate(dt);
  });
}

// The callback captures this object, so it must not outlive it.
RenderRegistry::~RenderRegistry() { world_.RemovePhaseCallback(advanceCallback_); }

}  // namespace engine
