/*
 * Checks that projecting world points to the screen and casting rays back through screen points
 * agree for a camera that is both moved and turned.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

TEST(Camera, ScreenPointsAndRaysAgree) {
  World world;
  GameObject& eye = world.CreateGameObject("Camera");
  eye.transform().SetPosition({1, 2, -5});
  eye.transform().SetEulerAngles({0, 30, 0});
  Camera& camera = eye.AddComponent<Camera>();
  // Ten units straight ahead must land in the middle of an 800 by 600 screen, with the distance as
  // z.
  const Vector3 ahead = eye.transform().position() + eye.transform().forward() * 10.f;
  const Vector3 centre = camera.WorldToScreenPoint(ahead, 800, 600);
  EXPECT_NEAR(centre.x, 400.f, 1e-3f);
  EXPECT_NEAR(centre.y, 300.f, 1e-3f);
  EXPECT_NEAR(centre.z, 10.f, 1e-4f);
  // Right of the camera lands right of centre, above it lands above (origin bottom-left).
  EXPECT_GT(camera.WorldToScreenPoint(ahead + eye.transform().right(), 800, 600).x, 400.f);
  EXPECT_GT(camera.WorldToScreenPoint(ahead + Vector3(0, 1, 0), 800, 600).y, 300.f);

  const Vector3 target(3, 1, 4);
  const Vector3 screen = camera.WorldToScreenPoint(target, 800, 600);
  const Ray ray = camera.ScreenPointToRay({screen.x, screen.y}, 800, 600);
  const Vector3 toTarget = glm::normalize(target - ray.origin);
  // Both vectors have unit length, so 0.99999 allows an angle of about a quarter of a degree.
  EXPECT_GT(glm::dot(toTarget, ray.direction), 0.99999f);
}

}  // namespace
}  // namespace engine
