/*
 * Turns a camera's transform and lens settings into matrices, and uses those to convert between
 * world points and screen pixels. Both conversions multiply the same projection and view matrices,
 * so they agree with what frame planning draws at the same size. Enabling adds the camera to the
 * RenderRegistry, which is where main() and frame planning find it.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_textures.h"

namespace engine {

Camera* Camera::main() {
  if (!World::exists()) return nullptr;
  RenderRegistry* registry = World::current().findService<RenderRegistry>();
  if (!registry) return nullptr;
  for (Camera* camera : registry->cameras()) {
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

// Inverts the camera's placement: the move is undone first, then the rotation, whose conjugate is
// its inverse for a unit quaternion. Scale is left out. An unrotated camera at z = -10 sees the
// world origin at z = 10.
Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  return glm::toMat4(glm::conjugate(t.rotation())) * glm::translate(Matrix4x4(1.f), -t.position());
}

// The limits keep the matrix finite and invertible: planes stay positive and apart, and no extent
// reaches zero. Depth maps to -1..1. An orthographic size of 5 at aspect 2 shows 20 by 10 units.
Matrix4x4 Camera::projectionMatrix(float aspect) const {
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
  aspect = std::max(aspect, 1e-4f);
  if (orthographic) {
    const float h = std::max(orthographicSize, 1e-4f);
    return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
  }
  const float fov = std::clamp(fieldOfView, 0.1f, 179.f);
  return glm::perspectiveLH_NO(glm::radians(fov), aspect, nearPlane, farPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, int screenWidth, int screenHeight) const {
  const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.f);
  const float aspect = static_cast<float>(screenWidth) / static_cast<float>(std::max(screenHeight, 1));
  const Vector4 clip = projectionMatrix(aspect) * view;
  // Keeps the division finite for a point level with the camera. Behind a perspective camera w is
  // negative and x and y come out mirrored, so check that the returned z is positive before using
  // them.
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  return {(clip.x / w * 0.5f + 0.5f) * static_cast<float>(screenWidth),
          (clip.y / w * 0.5f + 0.5f) * static_cast<float>(screenHeight), view.z};
}

Ray Camera::ScreenPointToRay(const Vector2& screen, int screenWidth, int screenHeight) const {
  const float aspect = static_cast<float>(screenWidth) / static_cast<float>(std::max(screenHeight, 1));
  const Matrix4x4 inverse = glm::inverse(projectionMatrix(aspect) * worldToCameraMatrix());
  // Maps pixels to -1..1, the reverse of WorldToScreenPoint: x = 600 of 800 gives 0.5.
  const float x = screen.x / static_cast<float>(std::max(screenWidth, 1)) * 2.f - 1.f;
  const float y = screen.y / static_cast<float>(std::max(screenHeight, 1)) * 2.f - 1.f;
  // Depths -1 and 1 are the near and far planes, so the ray starts on the near plane, not at the
  // camera's position.
  Vector4 nearPoint = inverse * Vector4(x, y, -1.f, 1.f);
  Vector4 farPoint = inverse * Vector4(x, y, 1.f, 1.f);
  // Unprojected points are homogeneous; only after dividing by w can they be subtracted to get a
  // direction.
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return {Vector3(nearPoint), glm::normalize(Vector3(farPoint - nearPoint))};
}

void Camera::OnEnable() { world().service<RenderRegistry>().Add(this); }
void Camera::OnDisable() { world().service<RenderRegistry>().Remove(this); }

// These numbers must match the enumerators' values in the header.
ENGINE_ENUM(CameraClearFlags, {{"SolidColor", 0}, {"Depth", 1}, {"Nothing", 2}});

ENGINE_COMPONENT(Camera) {
  t.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("clearFlags", &Camera::clearFlags)
      .field("depth", &Camera::depth)
      .field("cullingMask", &Camera::cullingMask)
      .customField("targetTexture", &Camera::targetTexture,
                   std::function<std::string(TexturePtr&, const nlohmann::json&)>(
                       &ReadRenderTextureField));
}

}  // namespace engine
