#pragma once
// The specter: a short-lived apparition in front of the player. It plays its sound, glides
// towards a far random point and vanishes after `existTime` seconds, as soon as its probe rays
// meet anything, or when a box-shaped collider of the player enters its volume (the player's
// capsules do not count). It never harms the player; its vanishing lets the bonus run start the
// next specter cycle.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace engine {
class Animator;
}

namespace game {

class TheSpecter : public engine::Component {
 public:
  static constexpr const char* kSound = "KLV_SFXBackroomSpectre";
  static constexpr const char* kPlayerWord = "Player";
  static constexpr float kTargetRange = 150.f;  // the glide target is drawn in [-150, 150] on x and z

  int existTime = 2;
  float timer = 0.f;
  bool isActive = false;
  float speed = 3.f;
  float positionX = 0.f;
  float positionZ = 0.f;
  engine::Vector3 newPos{0.f};
  float friction = 0.5f;
  float heightMultiplierGround = 1.36f;
  float sightDist = 3.f;

  // Makes the specter vanish at the end of the frame; a second call does nothing.
  void DestroySpectre();
  // True (and the specter vanishes) when one of the five probe rays meets a collider.
  bool DectectWall();

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

// The specter model's animation. With --dev, M cross-fades it to "Move".
class TheSpecterAnimation : public engine::Component {
 public:
  engine::Ref<engine::Animator> _animator;  // of the model's child 0

  void OnEnable() override;
  void Update() override;
};

}  // namespace game
