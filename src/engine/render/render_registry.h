/*
 * Keeps one list of plain pointers for each kind of drawable. Components add themselves when
 * enabled and remove themselves when disabled, and the accessors hand the lists out read-only. The
 * lists own nothing, so a member has to be removed before it is destroyed.
 */
#pragma once
// Everything drawable in one world, kept up to date by the components as they are enabled and
// disabled, so preparing a frame never walks the object tree.
#include <vector>

#include "engine/core/world.h"

namespace engine {

class Renderer;
class Camera;
class Light;
class ParticleSystem;
class BlobShadow;
class RenderSettings;
class ShadowArea;
class Atmosphere;

class RenderRegistry : public Service {
 public:
  explicit RenderRegistry(World& world);
  ~RenderRegistry() override;

  // Enabled and active members, in the order they were enabled.
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  const std::vector<BlobShadow*>& shadows() const { return shadows_; }
  const std::vector<RenderSettings*>& settings() const { return settings_; }
  const std::vector<ShadowArea*>& shadowAreas() const { return shadowAreas_; }
  const std::vector<Atmosphere*>& atmospheres() const { return atmospheres_; }

  // The pointer's static type picks the list at compile time, through the ListFor overloads.
  // Nothing checks for duplicates: a member added twice is listed twice.
  template <class T>
  void Add(T* member) {
    ListFor(member).push_back(member);
  }
  // Erases every occurrence and keeps the others in order; a member that is not listed changes
  // nothing.
  template <class T>
  void Remove(T* member) {
    std::erase(ListFor(member), member);
  }

 private:
  // The argument serves only to select the overload; its value is not read. A new kind needs a
  // list, an overload here and an accessor.
  std::vector<Renderer*>& ListFor(Renderer*) { return renderers_; }
  std::vector<Camera*>& ListFor(Camera*) { return cameras_; }
  std::vector<Light*>& ListFor(Light*) { return lights_; }
  std::vector<ParticleSystem*>& ListFor(ParticleSystem*) { return particles_; }
  std::vector<BlobShadow*>& ListFor(BlobShadow*) { return shadows_; }
  std::vector<RenderSettings*>& ListFor(RenderSettings*) { return settings_; }
  std::vector<ShadowArea*>& ListFor(ShadowArea*) { return shadowAreas_; }
  std::vector<Atmosphere*>& ListFor(Atmosphere*) { return atmospheres_; }

  World& world_;
  // Handle the destructor needs to unregister the particle step.
  int advanceCallback_ = 0;
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<ParticleSystem*> particles_;
  std::vector<BlobShadow*> shadows_;
  std::vector<RenderSettings*> settings_;
  std::vector<ShadowArea*> shadowAreas_;
  std::vector<Atmosphere*> atmospheres_;
};

}  // namespace engine
