#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/math/euler.h"
#include "engine/render/shadow_fit.h"

namespace engine {
namespace {

struct FitCase {
  const char* what;
  Vector3 size;       // the level's floor and what stands on it
  Vector3 centre;
  Vector3 sunAngles;  // Euler degrees of the sun's object; it shines along its +z
};

// Every corner of the area lands in the map's clip box, and the map is not wasted: on both map
// axes and in depth some corner reaches the edge.
TEST(FitSunShadow, CoversTheWholeAreaAndTouchesTheMapsEdges) {
  const FitCase cases[] = {
      {"the first tutorial level", {26, 4.2f, 18}, {0, 2.1f, 0}, {52, -35, 0}},
      {"the largest maze", {54, 4.2f, 42}, {0, 2.1f, 0}, {52, -35, 0}},
      {"a long thin level", {80, 4.2f, 6}, {0, 2.1f, 0}, {40, 90, 0}},
      {"a level away from the origin", {30, 4.2f, 30}, {500, 2.1f, -300}, {60, 10, 0}},
      {"the sun straight overhead", {20, 4.2f, 20}, {0, 2.1f, 0}, {90, 0, 0}},
      {"a low evening sun", {40, 4.2f, 30}, {0, 2.1f, 0}, {12, 150, 0}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Bounds area{c.centre, c.size * 0.5f};
    const Vector3 sun = math::Euler(c.sunAngles.x, c.sunAngles.y, c.sunAngles.z) * Vector3(0, 0, 1);
    const Matrix4x4 fit = FitSunShadow(area, sun);
    Vector3 reach(0.f);
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 sign((corner & 1) ? 1.f : -1.f, (corner & 2) ? 1.f : -1.f, (corner & 4) ? 1.f : -1.f);
      const Vector4 clip = fit * Vector4(area.center + area.extents * sign, 1.f);
      EXPECT_NEAR(clip.w, 1.f, 1e-6f);
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LE(std::abs(clip[axis]), 1.f + 1e-4f) << "corner " << corner << " axis " << axis;
        reach[axis] = std::max(reach[axis], std::abs(clip[axis]));
      }
    }
    EXPECT_NEAR(reach.x, 1.f, 1e-4f);
    EXPECT_NEAR(reach.y, 1.f, 1e-4f);
    EXPECT_NEAR(reach.z, 1.f, 1e-4f);
  }
}

// Depth grows along the sun: a point further down the sun's path is deeper in the map.
TEST(FitSunShadow, DepthIncreasesAlongTheSunsPath) {
  const Bounds area{{0, 2, 0}, {20, 2, 15}};
  const Vector3 sun = glm::normalize(Vector3(0.3f, -0.8f, 0.5f));
  const Matrix4x4 fit = FitSunShadow(area, sun);
  const Vector3 start(1, 3, -2);
  const float nearDepth = (fit * Vector4(start, 1.f)).z;
  const float farDepth = (fit * Vector4(start + sun * 2.f, 1.f)).z;
  EXPECT_GT(farDepth, nearDepth);
  // ...and moving across the sun's path changes where in the map, not how deep.
  const Vector3 across = glm::normalize(glm::cross(sun, Vector3(0, 1, 0)));
  const Vector4 a = fit * Vector4(start, 1.f), b = fit * Vector4(start + across, 1.f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
  EXPECT_GT(std::abs(a.x - b.x) + std::abs(a.y - b.y), 0.01f);
}

}  // namespace
}  // namespace engine
