#pragma once
// The player character. Its class-wide state is the blackboard the rest of the game reads: the
// role, capture, movement and power-up flags. Each frame it serves its role and start requests,
// falls, walks where the stick points and plays its role model's animations; after every other
// update it turns and tilts its camera. Its roles, capture and touch are in player_roles.cpp,
// its timed effects and their aura in player_power_ups.cpp.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layer_mask.h"
#include "engine/core/routine.h"
#include "engine/math/types.h"

namespace engine {
class Animator;
class CharacterController;
class Collider;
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
  // A seeker caught the player: the caught sound every time, the rest only once: off the free
  // targets, and the hider icons show one more prisoner.
  static void GotCaught();
  // Frees a caught player (nothing for a free one): back on the free targets, the round may go
  // on, and every cage under the cage parent goes.
  static void Released();

  // Timed effects. Each start has its end; they are not guarded, so a second start without an
  // end in between adds its modifier again, and the callers pair them.
  static constexpr float kSlowDown = 6.f;     // units per second off `speed` in a puddle
  static constexpr float kSpeedBoost = 9.f;   // units per second onto `speed`
  static constexpr float kJumpBoost = 6.f;    // units onto `jumpHeight`
  static void ActiveSlow();
  static void DeactiveSlow();
  static void SpeedUp();
  static void EndSpeedUp();
  static void JumpHigher();
  static void EndJumpHigher();
  static void SeeThroughWall();
  static void EndSeeThroughWall();
  // The punch for a hider; for a seeker, a speed-up.
  static void PowerUp();
  static void EndPowerUp();
  // Off the round's lists of its role, so no character sees the player, and back on at the end.
  static void BecomeInvisible();
  static void EndBecomeInvisible();

  // The role switches and the start requests, served by the per-frame step.
  void CheckGameStarting();
  void CheckGameStarted();
  void MakePlayerSeeker();
  void MakePlayerHider();
  // Puts a cage up over the caught player, under the cage parent; the cage follows the player.
  void CreateCage();
  // The aura around the player while any power-up runs: made on the first, then replayed.
  void CheckBuffActivate();

  void LockXAccelerate();
  void LockZAccelerate();
  void CheckHiderAnimation();
  void CheckSeekerAnimation();

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void ResetStatics();

 private:
  inline static bool lockSlip = false;
  inline static bool lockSlipVertical = false;

  float rotateHorizontal = 0.f;
  float rotateVertical = 0.f;

  // Sounds by name from the player's own audio source; nothing without a live player. A sound
  // that may have to stop early plays as the source's own clip, which StopPlayingSfx ends.
  static void PlaySfx(const char* clip);
  static void PlayStoppableSfx(const char* clip);
  static void StopPlayingSfx(const char* clip);

  // With the development shortcuts on, P punches the air.
  void CheckPunchKey();
  // The punch: the "Punch" state at once, and the seeker knocked out when it has played.
  void Punch(engine::GameObject* seeker);
  engine::Routine DelayedSeekerKill(float delayDuration, engine::Ref<engine::GameObject> seeker);
  void ShowTeleportEffect();
  // The player's first frame in the bonus level: the body and the hider model at once.
  void StartBonusLevel();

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
