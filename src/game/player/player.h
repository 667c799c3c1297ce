#pragma once
// The player character. Its class-wide state is the blackboard the rest of the game reads: the
// role, capture, movement and power-up flags.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace engine {
class CharacterController;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Player : public engine::Component {
 public:
  enum class PlayMode { NORMAL = 0, BONUS = 1 };
  enum class HiderAnimationState { IDLE = 0, RUN = 1, PRISONIDLE = 2, VICTORY = 3, JUMP = 4, PUNCH = 5, DIE = 6 };
  enum class SeekerAnimationState { IDLE = 0, VICTORY = 1 };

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

  static void ResetStatics();

 private:
  inline static bool lockSlip = false;
  inline static bool lockSlipVertical = false;
};

}  // namespace game
