#include "engine/render/frame_plan.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/render/atmosphere.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_registry.h"
#include "engine/render/renderer.h"
#include "engine/render/shadow_area.h"
#include "engine/render/shadow_fit.h"

namespace engine {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
  auto row = [&m](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  Frustum f;
  f.planes[0] = row(3) + row(0);
  f.planes[1] = row(3) - row(0);
  f.planes[2] = row(3) + row(1);
  f.planes[3] = row(3) - row(1);
  f.planes[4] = row(3) + row(2);
  f.planes[5] = row(3) - row(2);
  return f;
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const Vector4& p : planes) {
    const float reach = std::abs(p.x) * box.extents.x + std::abs(p.y) * box.extents.y +
                        std::abs(p.z) * box.extents.z;
    if (p.x * box.center.x + p.y * box.center.y + p.z * box.center.z + p.w + reach < 0.f) {
      return false;
    }
  }
  return true;
}

namespace {

Color Scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

void GatherLighting(const RenderRegistry& registry, Lighting& lighting) {
  lighting.hasSun = false;
  lighting.pointLights.clear();
  float brightest = -1.f;
  for (const Light* light : registry.lights()) {
    if (light->type == LightType::Directional) {
      const float power = light->intensity * (light->color.r + light->color.g + light->color.b);
      if (power > brightest) {
        brightest = power;
        lighting.hasSun = true;
        lighting.sunDirection = light->transform().forward();
        lighting.sunColor = Scaled(light->color, light->intensity);
      }
    } else if (lighting.pointLights.size() < Lighting::kMaxPointLights) {
      lighting.pointLights.push_back({light->transform().position(),
                                      Scaled(light->color, light->intensity),
                                      std::max(light->range, 1e-3f)});
    }
  }
  RenderSettings defaults;
  const RenderSettings* settings =
      registry.settings().empty() ? &defaults : registry.settings().front();
  lighting.ambientSky = Scaled(settings->ambientSkyColor, settings->ambientIntensity);
  lighting.ambientGround = Scaled(settings->ambientGroundColor, settings->ambientIntensity);
  lighting.hasSky = !registry.atmospheres().empty();
  if (lighting.hasSky) {
    const Atmosphere& air = *registry.atmospheres().back();
    lighting.zenithColor = air.zenithColor;
    lighting.horizonColor = air.horizonColor;
    lighting.fogColor = air.fogColor;
    lighting.fogStart = air.fogStart;
    lighting.fogEnd = std::max(air.fogEnd, air.fogStart + 1e-3f);
    lighting.fogDensity = std::clamp(air.fogDensity, 0.f, 1.f);
  } else {
    lighting.fogDensity = 0.f;
  }
}

// Round parts drawn with their coarse stand-in: under this many pixels from the centre to the
// edge of their box on screen, or this many texels in the shadow map. At that size a facet
// strays from the true outline by under half a pixel (texel).
constexpr float kCoarsePixels = 10.f;
constexpr float kCoarseCasterTexels = 10.f;

// The most recently enabled shadow area, fitted to the sun; casters are the opaque meshes in it.
void GatherSunShadow(const RenderRegistry& registry, const Lighting& lighting, SunShadow& shadow) {
  shadow.casters.clear();
  shadow.enabled = lighting.hasSun && !registry.shadowAreas().empty();
  if (!shadow.enabled) return;
  const ShadowArea& source = *registry.shadowAreas().back();
  shadow.area = source.area();
  shadow.mapSize = std::clamp(source.mapSize, 256, 4096);
  shadow.viewProjection = FitSunShadow(shadow.area, lighting.sunDirection);
  const Renderer* ground = source.ground();
  // Parts a few texels across (eyes, buttons) cast nothing the map could show.
  const float texel = 2.f * std::max(shadow.area.extents.x, shadow.area.extents.z) /
                      static_cast<float>(shadow.mapSize);
  const float smallest = 2.f * texel;
  uint32_t order = 0;
  for (Renderer* renderer : registry.renderers()) {
    ++order;
    if (renderer == ground) continue;
    const Mesh* mesh = renderer->renderMesh();
    if (!mesh || mesh->triangles().empty()) continue;
    const Material* material = renderer->sharedMaterial.get();
    if (material && (material->renderQueue() > render_queue::kLastOpaque || material->state().blends())) {
      continue;
    }
    const Bounds box = renderer->bounds();
    if (!box.Intersects(shadow.area)) continue;
    const float extent = std::max({box.extents.x, box.extents.y, box.extents.z});
    if (extent < smallest) continue;
    DrawItem item;
    item.mesh = mesh;
    // A round part less than a few dozen texels across casts the same shadow with few facets.
    if (extent < kCoarseCasterTexels * texel) {
      if (const Mesh* coarse = CoarseStandIn(mesh)) item.mesh = coarse;
    }
    item.model = renderer->transform().localToWorldMatrix();
    item.order = order;
    shadow.casters.push_back(item);
  }
  std::sort(shadow.casters.begin(), shadow.casters.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.mesh->id() != b.mesh->id() ? a.mesh->id() < b.mesh->id() : a.order < b.order;
  });
}

bool SameState(const DrawItem& a, const DrawItem& b) {
  return a.queue == b.queue && a.material == b.material && a.mesh == b.mesh;
}

bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
  if (a.queue != b.queue) return a.queue < b.queue;
  if (a.queue <= render_queue::kLastOpaque) {
    // Group identical state so the submitter can batch; groups and the items inside them near
    // first, so what stands in front hides what is behind before it is shaded.
    if (a.groupDepth != b.groupDepth) return a.groupDepth < b.groupDepth;
    const uint64_t am = a.material ? a.material->id() : 0, bm = b.material ? b.material->id() : 0;
    if (am != bm) return am < bm;
    const uint64_t ah = a.mesh ? a.mesh->id() : 0, bh = b.mesh ? b.mesh->id() : 0;
    if (ah != bh) return ah < bh;
    if (a.depth != b.depth) return a.depth < b.depth;
  } else if (a.depth != b.depth) {
    return a.depth > b.depth;  // back to front
  }
  return a.order < b.order;
}

// Draw order: the first sort gathers each group (its nearest item first), whose depth then
// places the whole group. A floor under everything is one group as deep as its middle, so the
// walls and characters nearer than that cover it first.
void SortItems(std::vector<DrawItem>& items) {
  for (DrawItem& item : items) item.groupDepth = 0.f;
  std::sort(items.begin(), items.end(), DrawsBefore);
  for (size_t first = 0; first < items.size();) {
    size_t end = first + 1;
    while (end < items.size() && SameState(items[end], items[first])) ++end;
    for (size_t i = first; i < end; ++i) items[i].groupDepth = items[first].depth;
    first = end;
  }
  std::sort(items.begin(), items.end(), DrawsBefore);
}

void FillPass(const RenderRegistry& registry, const SunShadow& sun, CameraPass& pass) {
  const Camera& camera = *pass.camera;
  const Transform& t = camera.transform();
  pass.view = camera.worldToCameraMatrix();
  pass.projection =
      camera.projectionMatrix(static_cast<float>(pass.width) / static_cast<float>(pass.height));
  pass.position = t.position();
  pass.right = t.right();
  pass.up = t.up();
  const Vector3 forward = t.forward();
  const Frustum frustum = Frustum::FromMatrix(pass.projection * pass.view);
  pass.items.clear();
  // Pixels across per unit at distance 1 (perspective) or anywhere (orthographic).
  const bool perspective = pass.projection[2][3] != 0.f;
  const float pixelsPerUnit = pass.projection[1][1] * static_cast<float>(pass.height) * 0.5f;

  uint32_t order = 0;
  for (Renderer* renderer : registry.renderers()) {
    ++order;
    if (!camera.Sees(renderer->gameObject().layer)) continue;
    const Mesh* mesh = renderer->renderMesh();
    if (!mesh || mesh->triangles().empty()) continue;
    const Bounds box = renderer->bounds();
    if (!frustum.Intersects(box)) continue;
    static const Material kDefaultMaterial;
    const Material* material =
        renderer->sharedMaterial ? renderer->sharedMaterial.get() : &kDefaultMaterial;
    DrawItem item;
    item.kind = DrawKind::Mesh;
    item.queue = material->renderQueue();
    item.depth = glm::dot(box.center - pass.position, forward);
    item.mesh = mesh;
    // A round part a few pixels across (an eye far off) looks the same with few facets.
    const float extent = std::max({box.extents.x, box.extents.y, box.extents.z});
    if (extent * pixelsPerUnit < kCoarsePixels * (perspective ? std::max(item.depth, 1e-3f) : 1.f)) {
      if (const Mesh* coarse = CoarseStandIn(mesh)) item.mesh = coarse;
    }
    item.material = material;
    item.model = renderer->transform().localToWorldMatrix();
    item.order = order;
    pass.items.push_back(item);
  }
  for (BlobShadow* shadow : registry.shadows()) {
    ++order;
    if (!camera.Sees(shadow->gameObject().layer) || shadow->opacity <= 0.f) continue;
    const Vector3 centre = shadow->transform().position() + Vector3(0, shadow->heightOffset, 0);
    // The shadow map shows where a character stands; the blob is for places it does not cover.
    if (sun.enabled && sun.area.Contains(centre)) continue;
    const float r = std::max(shadow->radius, 0.f);
    if (!frustum.Intersects({centre, Vector3(r, 0.01f, r)})) continue;
    DrawItem item;
    item.kind = DrawKind::Shadow;
    item.queue = render_queue::kShadows;
    item.depth = glm::dot(centre - pass.position, forward);
    item.model = glm::scale(glm::translate(Matrix4x4(1.f), centre), Vector3(r, 1.f, r));
    item.opacity = std::min(shadow->opacity, 1.f);
    item.order = order;
    pass.items.push_back(item);
  }
  for (ParticleSystem* system : registry.particleSystems()) {
    ++order;
    if (system->particleCount() == 0 || !camera.Sees(system->gameObject().layer)) continue;
    DrawItem item;
    item.kind = DrawKind::Particles;
    item.queue = render_queue::kTransparent;
    item.depth = glm::dot(system->transform().position() - pass.position, forward);
    item.particles = system;
    item.order = order;
    pass.items.push_back(item);
  }
  SortItems(pass.items);
}

}  // namespace

void PrepareFrame(World& world, int screenWidth, int screenHeight, FramePlan& plan) {
  plan.screenWidth = std::max(screenWidth, 1);
  plan.screenHeight = std::max(screenHeight, 1);
  plan.passCount = 0;
  const RenderRegistry& registry = world.service<RenderRegistry>();
  GatherLighting(registry, plan.lighting);
  GatherSunShadow(registry, plan.lighting, plan.shadow);

  std::vector<const Camera*> cameras(registry.cameras().begin(), registry.cameras().end());
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    const bool aTarget = a->targetTexture != nullptr, bTarget = b->targetTexture != nullptr;
    if (aTarget != bTarget) return aTarget;
    return a->depth < b->depth;
  });
  if (plan.passes.size() < cameras.size()) plan.passes.resize(cameras.size());
  for (const Camera* camera : cameras) {
    const Texture* target = camera->targetTexture.get();
    if (target && (target->width() <= 0 || target->height() <= 0)) continue;
    CameraPass& pass = plan.passes[plan.passCount++];
    pass.camera = camera;
    pass.target = target;
    pass.width = target ? target->width() : plan.screenWidth;
    pass.height = target ? target->height() : plan.screenHeight;
    FillPass(registry, plan.shadow, pass);
  }
}

}  // namespace engine
