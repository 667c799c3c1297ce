#pragma once
// The player character. Its class-wide state is the blackboard the rest of the game reads: the
// role, capture, movement and power-up flags. Each frame it falls, walks where the stick
// points and plays its role model's animations; after every other update it turns and tilts
// its camera.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layer_mask.h"
#include "engine/math/types.h"

namespace engine {
class Animator;
class CharacterController;
class GameObject;
class Joystick;
class Transform;
}  // namespace engine

namespace game {

class Player : public engine::Component {
 public:
  enum class PlayMode { NORMAL = 0, BONUS = 1 };
  enum class HiderAnimationState { IDLE = 0, RUN = 1, PRISONIDLE = 2, VICTORY = 3, JUMP = 4, PUNCH = 5, DIE = 6 };
  enum class SeekerAnimationState { IDLE = 0, VICTORY = 1 };

  // What slides and slippery floors add to the speed along their axis, units per second.
  static constexpr float kSlipSpeed = 24.f;
  // While grounded the fall speed is held here rather than at 0, so the mover keeps pressing
  // the character onto the floor and down slopes.
  static constexpr float kGroundedFallSpeed = -2.f;

  inline static engine::Ref<Player> Instance;
  inline static PlayMode playMode = PlayMode::NORMAL;
  inline static engine::Ref<engine::GameObject> cageStatic;
  inline static engine::Ref<engine::GameObject> cageContainerStatic;
  inline static engine::Ref<engine::CharacterController> controller;
  inline static engine::Ref<engine::Transform> thisTransform;
  inline static bool controllable = false;
  inline static float speed = 0.f;
  inline static float gravity = -19.6f;
  inline static float jumpHeight = 0.f;
  inline static bool isCaught = false;
  inline static bool isChasing = false;
  inline static engine::Vector3 velocity{0.f};
  inline static bool isGrounded = false;
  inline static bool doJump = false;
  inline static bool lockHider = true;
  inline static bool lockSeeker = true;
  inline static bool isGameStarting = false;
  inline static bool isGameStarted = false;
  inline static bool isSlowed = false;
  inline static bool isSpeedUp = false;
  inline static bool isInvisible = false;
  inline static bool canSeeThroughWall = false;
  inline static bool isPoweredUp = false;
  inline static bool canJumpHigher = false;
  // The shown role model's animator; the model containers register it when they come on.
  inline static engine::Ref<engine::Animator> anim;

  // Editor values.
  bool isOnCreativeBranch = false;
  engine::Ref<engine::GameObject> cage;
  engine::Ref<engine::GameObject> cageContainer;
  engine::Ref<engine::Joystick> moveJoystick;
  engine::Ref<engine::GameObject> playerCamera;
  engine::Ref<engine::GameObject> groundCheck;
  float groundDistance = 0.4f;
  engine::LayerMask groundMask;
  float speedBase = 0.f;
  float gravityBase = -19.6f;
  float angle = 0.f;
  float angleCreative = 0.f;
  float angleVertical = 0.f;
  float jumpHeightBase = 0.f;
  float growthScaleHider = 1.f;
  float growthScaleSeeker = 1.5f;

  // Power-up aura.
  bool isBuffed = false;
  bool didActivateAura = false;
  engine::Ref<engine::GameObject> buffEffect;

  HiderAnimationState currentHiderAnimationState = HiderAnimationState::IDLE;
  HiderAnimationState previousHiderAnimationState = HiderAnimationState::IDLE;
  engine::Vector3 lastPosition{0.f};
  SeekerAnimationState currentSeekerAnimationState = SeekerAnimationState::IDLE;
  SeekerAnimationState previousSeekerAnimationState = SeekerAnimationState::IDLE;

  // Jumps (with its sound) when grounded; otherwise nothing.
  static void Jump();
  static void ActiveJump() { doJump = true; }
  static void DeactiveJump() { doJump = false; }
  // Slides add speed along x (west to east is +) or z (south to north is +); leaving one locks
  // that axis back to standstill from the next frame on, until a slide adds speed again.
  static void SlipIncrease();
  static void SlipDecrease();
  static void SlipVerticalIncrease();
  static void SlipVerticalDecrease();
  static void LockSlip() { lockSlip = true; }
  static void LockSlipVertical() { lockSlipVertical = true; }

  static void UnlockMakePlayerHider() { lockHider = false; }
  static void LockMakePlayerHider() { lockHider = true; }
  static void UnlockMakePlayerSeeker() { lockSeeker = false; }
  static void LockMakePlayerSeeker() { lockSeeker = true; }
  static void ActivateGameStarting() { isGameStarting = true; }
  static void ActivateGameStarted() { isGameStarted = true; }
  static void StartChasing() { isChasing = true; }
  static void EndChasing() { isChasing = false; }
  // Frees a caught player: the cages under the cage parent go.
  static void Released();

  // The role switches and the start requests, served by the per-frame step.
  void CheckGameStarting();
  void CheckGameStarted();
  void MakePlayerSeeker();
  void MakePlayerHider();

  void LockXAccelerate();
  void LockZAccelerate();
  void CheckHiderAnimation();
  void CheckSeekerAnimation();

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

  static void ResetStatics();

 private:
  inline static bool lockSlip = false;
  inline static bool lockSlipVertical = false;

  float rotateHorizontal = 0.f;
  float rotateVertical = 0.f;

  void PlayWantedHiderAnimation();
  void SampleHiderAnimation();
  // Whether the player has moved since the last sample; the sample point moves on.
  bool MovedSinceLastSample();
  // Every direct child whose name contains `role` ("HiderModel", "SeekerModel").
  void SetRoleModelsActive(std::string_view role, bool on);
  void HideRoleModels();
  void GroundTest();
  void Fall();
  bool InputAllowed() const;
  void MoveWithStick();
  // With the development shortcuts on, W/A/S/D shift the player's position directly, without
  // the mover, instead of steering.
  void MoveWithKeys();
  void Look();
  void TiltCamera(float degrees);
};

}  // namespace game
