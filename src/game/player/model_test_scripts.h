#pragma once
// Development test scripts for character models (live only with --dev). `HiderAnimation` drives
// a hider model's animator from the keyboard; `PinkModelBlendShapeExample` is a lunging model
// that opens its mouth (blend shape 0) as it jumps at the player and closes it afterwards.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
class GameObject;
class Mesh;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

class HiderAnimation : public engine::Component {
 public:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Ref<engine::Animator> anim_;
};

class PinkModelBlendShapeExample : public engine::Component {
 public:
  engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
  const engine::Mesh* skinnedMesh = nullptr;  // the renderer's mesh, taken when enabled
  bool hasCaughtPlayer = true;
  float blendShapeProgress = 0.f;  // 0..100
  float blendSpeed = 5.f;          // added per frame while the mouth opens
  float backSpeed = 100.f;         // taken per frame while it closes
  bool lockBlendShape = true;
  float roarTimer = 0.f;
  float roarDurarion = 2.f;  // seconds the lunge lasts
  engine::Ref<engine::GameObject> player;

  void OnEnable() override;
  void Update() override;

  // Starts the lunge: the model pitches down and flies at the player.
  void StartJumpScare();
  // Ends the lunge once the roar has lasted; nothing calls it.
  void DeactivateJumpScare();

 private:
  void SetPitch(float degrees);
};

}  // namespace game
