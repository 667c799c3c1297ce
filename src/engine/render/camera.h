#pragma once
// A view of the world. Cameras with a target texture render into it (before the screen); the
// others render to the screen in order of `depth`, each over the last.
#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/render/texture.h"

namespace engine {

enum class CameraClearFlags { SolidColor = 0, Depth = 1, Nothing = 2 };

struct Ray {
  Vector3 origin{0.f};
  Vector3 direction{0, 0, 1};
};

class Camera : public Component {
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  bool orthographic = false;
  float orthographicSize = 5.f;  // half the view height
  Color backgroundColor{0.53f, 0.71f, 0.86f, 1.f};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float depth = 0.f;
  int cullingMask = -1;  // layers drawn
  TexturePtr targetTexture;

  // The first enabled camera tagged "MainCamera" (null when none).
  static Camera* main();

  // Left-handed: the camera looks along its +z.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix(float aspect) const;
  bool Sees(int layer) const { return (cullingMask & (1 << (layer & 31))) != 0; }

  // Screen points are in pixels of a screen of that size, origin bottom-left, z the distance in
  // front of the camera (the usual engine convention).
  Vector3 WorldToScreenPoint(const Vector3& world, int screenWidth, int screenHeight) const;
  Ray ScreenPointToRay(const Vector2& screen, int screenWidth, int screenHeight) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
