#pragma once
// The CPU half of drawing a frame: which cameras render where, in what order, and for each the
// visible items sorted the way they must be drawn. Opaque queues (up to 2500) are grouped by
// material and mesh so identical objects batch, the groups near first (by their nearest item)
// so software GL's early depth test spares what is hidden; later queues go back to front so
// blending is right. No GPU calls here: the GL renderer only submits a plan, and tests read it.
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class ParticleSystem;

namespace render_queue {
inline constexpr int kShadows = 2900;  // after opaque and cut-out geometry, before transparency
}

enum class DrawKind : uint8_t { Mesh, Particles, Shadow };

struct DrawItem {
  DrawKind kind = DrawKind::Mesh;
  int queue = render_queue::kOpaque;
  float depth = 0.f;  // distance along the camera's view axis
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  const ParticleSystem* particles = nullptr;
  Matrix4x4 model{1.f};  // shadows: the disc's placement and size
  float opacity = 1.f;   // shadows
  uint32_t order = 0;    // registration order, the last tie-breaker
  float groupDepth = 0.f;  // opaque: the depth of the nearest item drawn with the same state
};

struct Frustum {
  Vector4 planes[6];
  static Frustum FromMatrix(const Matrix4x4& viewProjection);
  bool Intersects(const Bounds& box) const;
};

struct PointLightData {
  Vector3 position{0.f};
  Color color;  // times intensity
  float range = 10.f;
};

struct Lighting {
  bool hasSun = false;
  Vector3 sunDirection{0, -1, 0};  // the way the light travels
  Color sunColor{0, 0, 0, 1};      // times intensity
  Color ambientSky;
  Color ambientGround;
  std::vector<PointLightData> pointLights;  // at most kMaxPointLights
  static constexpr size_t kMaxPointLights = 4;
  // From the scene's Atmosphere; without one the sky is the camera's clear colour and no fog.
  bool hasSky = false;
  Color zenithColor;
  Color horizonColor;
  Color fogColor;
  float fogStart = 0.f;
  float fogEnd = 1.f;
  float fogDensity = 0.f;
};

// The sun's shadow map for this frame: opaque meshes inside the shadow area seen from the sun.
struct SunShadow {
  bool enabled = false;  // a sun and an enabled ShadowArea
  int mapSize = 2048;
  Bounds area;
  Matrix4x4 viewProjection{1.f};  // world -> the map's clip space
  std::vector<DrawItem> casters;  // grouped by mesh
};

struct CameraPass {
  const Camera* camera = nullptr;
  const Texture* target = nullptr;  // null: the screen
  int width = 0;
  int height = 0;
  Matrix4x4 view{1.f};
  Matrix4x4 projection{1.f};
  Vector3 position{0.f};
  Vector3 right{1, 0, 0};  // camera axes, for camera-facing quads
  Vector3 up{0, 1, 0};
  std::vector<DrawItem> items;  // in draw order
};

struct FramePlan {
  int screenWidth = 0;
  int screenHeight = 0;
  Lighting lighting;
  SunShadow shadow;
  // Cameras with a target texture first, then the screen's, each group by depth.
  std::vector<CameraPass> passes;
  size_t passCount = 0;  // passes beyond this are spare storage from earlier frames
};

// Fills `plan` for the world's current state; reuses the plan's storage from frame to frame.
void PrepareFrame(World& world, int screenWidth, int screenHeight, FramePlan& plan);

}  // namespace engine
