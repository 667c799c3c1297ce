#include "game/player/player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/vector_math.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/ui/joystick.h"
#include "game/bonus/bonus_level_manager.h"
#include "game/levels/levels_manager.h"
#include "game/npc/enemy.h"
#include "game/npc/partner.h"
#include "game/services/sfx_manager.h"

namespace game {
namespace {

using engine::Vector3;

constexpr const char* kJumpSound = "KLV_SFXJump";
constexpr const char* kVictoryVariant = "Victory";
constexpr int kVictoryVariants = 4;
// Every animation request is a cross-fade over a fifth of the state it leaves, on the base
// layer, starting the new state from its beginning.
constexpr float kCrossFade = 0.2f;
constexpr int kBaseLayer = 0;

const Vector3 kWorldUp(0.f, 1.f, 0.f);

// The development key shift: each key pulls the player along one of its own axes.
struct KeyShift {
  engine::KeyCode key;
  Vector3 (engine::Transform::*axis)() const;
  float sign;
};
constexpr std::array<KeyShift, 4> kShifts = {{
    {engine::KeyCode::W, &engine::Transform::forward, 1.f},
    {engine::KeyCode::S, &engine::Transform::forward, -1.f},
    {engine::KeyCode::D, &engine::Transform::right, 1.f},
    {engine::KeyCode::A, &engine::Transform::right, -1.f},
}};

bool ShiftKeyHeld() {
  return engine::Input::devShortcuts() &&
         std::any_of(kShifts.begin(), kShifts.end(),
                     [](const KeyShift& shift) { return engine::Input::GetKey(shift.key); });
}

void CrossFade(const char* state) {
  if (engine::Animator* animator = Player::anim.get()) animator->CrossFade(state, kCrossFade, kBaseLayer);
}

}  // namespace

ENGINE_COMPONENT(Player) {
  t.field("isOnCreativeBranch", &Player::isOnCreativeBranch)
      .field("cage", &Player::cage)
      .field("cageContainer", &Player::cageContainer)
      .field("moveJoystick", &Player::moveJoystick)
      .field("playerCamera", &Player::playerCamera)
      .field("groundCheck", &Player::groundCheck)
      .field("groundDistance", &Player::groundDistance)
      .customField<engine::LayerMask>("groundMask", &Player::groundMask, engine::ReadLayerMask)
      .field("speedBase", &Player::speedBase)
      .field("gravityBase", &Player::gravityBase)
      .field("angle", &Player::angle)
      .field("angleCreative", &Player::angleCreative)
      .field("angleVertical", &Player::angleVertical)
      .field("jumpHeightBase", &Player::jumpHeightBase)
      .field("growthScaleHider", &Player::growthScaleHider)
      .field("growthScaleSeeker", &Player::growthScaleSeeker)
      .field("buffEffect", &Player::buffEffect);
}
ENGINE_STATICS(Player);

void Player::ResetStatics() {
  Instance = nullptr;
  playMode = PlayMode::NORMAL;
  cageStatic = nullptr;
  cageContainerStatic = nullptr;
  lockSlip = false;
  lockSlipVertical = false;
  controller = nullptr;
  thisTransform = nullptr;
  controllable = false;
  speed = 0.f;
  gravity = -19.6f;
  jumpHeight = 0.f;
  isCaught = false;
  isChasing = false;
  velocity = Vector3(0.f);
  isGrounded = false;
  doJump = false;
  lockHider = true;
  lockSeeker = true;
  isGameStarting = false;
  isGameStarted = false;
  isSlowed = false;
  isSpeedUp = false;
  isInvisible = false;
  canSeeThroughWall = false;
  isPoweredUp = false;
  canJumpHigher = false;
  anim = nullptr;
}

// The player's sounds go through the scene's effects player; with effects switched off there is
// none and the player carries on silently.
void Player::PlaySfx(const char* clip) { SFXManager::Play(clip); }

// Each effect has a source of its own in the effects player, so any of them can be stopped.
void Player::PlayStoppableSfx(const char* clip) { SFXManager::Play(clip); }

void Player::StopPlayingSfx(const char* clip) { SFXManager::Stop(clip); }

void Player::Jump() {
  if (!isGrounded) return;
  PlaySfx(kJumpSound);
  // A positive gravity or a negative height from the data would ask for the root of a
  // negative number; such a jump is no jump.
  velocity.y = std::sqrt(std::max(jumpHeight * -2.f * gravity, 0.f));
}

void Player::SlipIncrease() {
  lockSlip = false;
  velocity.x += kSlipSpeed;
}

void Player::SlipDecrease() {
  lockSlip = false;
  velocity.x -= kSlipSpeed;
}

void Player::SlipVerticalIncrease() {
  lockSlipVertical = false;
  velocity.z += kSlipSpeed;
}

void Player::SlipVerticalDecrease() {
  lockSlipVertical = false;
  velocity.z -= kSlipSpeed;
}

void Player::Awake() {
  controller = GetComponent<engine::CharacterController>();
  if (controller) {
    controller->SetEnabled(false);
  } else {
    engine::log::Error("Player " + gameObject().name + ": no CharacterController; the player cannot move");
  }
  if (!groundCheck) {
    engine::log::Error("Player " + gameObject().name + ": no groundCheck; the player never stands on ground");
  }
  HideRoleModels();
  isCaught = false;
  jumpHeight = jumpHeightBase;
  gravity = gravityBase;
  speed = speedBase;
  thisTransform = &transform();
  cageContainerStatic = cageContainer;
  cageStatic = cage;
  isPoweredUp = false;
  isInvisible = false;
  canSeeThroughWall = false;
  canJumpHigher = false;
  isBuffed = false;
  didActivateAura = false;
  lockSeeker = true;
  lockHider = true;
  isGameStarting = false;
  isGameStarted = false;
  lastPosition = transform().position();
  Instance = this;
  controllable = false;
}

void Player::Update() {
  CheckPunchKey();
  if ((LevelsManager::isPlayerHider && LevelsManager::isLevelPlaying) || playMode == PlayMode::BONUS) {
    CheckHiderAnimation();
  } else if (isChasing) {
    CheckSeekerAnimation();
  }

  CheckGameStarting();
  CheckGameStarted();
  MakePlayerSeeker();
  MakePlayerHider();

  isBuffed = isSpeedUp || isInvisible || canJumpHigher || canSeeThroughWall || isPoweredUp;
  CheckBuffActivate();
  speedBase = speed;
  LockXAccelerate();
  LockZAccelerate();
  thisTransform = &transform();

  GroundTest();
  Fall();
  if (doJump) Jump();

  if (!InputAllowed()) return;
  // The shift keys also feed the stick's axes; while they shift, the stick would move the
  // player a second time.
  if (!ShiftKeyHeld()) MoveWithStick();
  MoveWithKeys();
}

void Player::LockXAccelerate() {
  if (lockSlip) velocity.x = 0.f;
}

void Player::LockZAccelerate() {
  if (lockSlipVertical) velocity.z = 0.f;
}

// Ground is what the feet touch on the ground layers, or whatever the mover came to rest on in
// its last move: raised pieces (a bridge, a floor about to collapse, a wall top) hold the
// player up too, and a player held up must not keep gathering fall speed.
void Player::GroundTest() {
  const engine::GameObject* feet = groundCheck.get();
  const engine::CharacterController* mover = controller.get();
  isGrounded = (feet && engine::Physics::CheckSphere(feet->transform().position(), groundDistance, groundMask)) ||
               (mover && mover->enabled() && mover->isGrounded());
}

void Player::Fall() {
  if (isGrounded && velocity.y < 0.f) velocity.y = kGroundedFallSpeed;
  // Gravity adds up even while the mover is off, so a player handed back its body in mid-air
  // falls at the speed it would have had.
  velocity.y += gravity * engine::Time::deltaTime();
  if (engine::CharacterController* mover = controller.get(); mover && mover->enabled()) {
    mover->Move(velocity * engine::Time::deltaTime());
  }
}

bool Player::InputAllowed() const {
  if (BonusLevelManager::isGameStarted) return true;
  const bool roleLetsMove = LevelsManager::isPlayerHider ? !isCaught : isChasing;
  return roleLetsMove && controllable;
}

void Player::MoveWithStick() {
  engine::CharacterController* mover = controller.get();
  if (!mover || !mover->enabled()) return;
  // Without an on-screen stick in the scene, the movement axes it would read steer directly.
  engine::Vector2 stick(0.f);
  if (const engine::Joystick* joystick = moveJoystick.get()) {
    stick = joystick->Direction();
  } else {
    stick = engine::Vector2(engine::Input::GetAxisRaw("Horizontal"), engine::Input::GetAxisRaw("Vertical"));
    if (glm::length(stick) > 1.f) stick = glm::normalize(stick);
  }
  const Vector3 move = transform().right() * stick.x + transform().forward() * stick.y;
  mover->Move(move * speed * engine::Time::deltaTime());
}

void Player::MoveWithKeys() {
  if (!engine::Input::devShortcuts()) return;
  engine::Transform& self = transform();
  for (const KeyShift& shift : kShifts) {
    if (!engine::Input::GetKey(shift.key)) continue;
    const Vector3 from = self.position();
    self.SetPosition(engine::math::Lerp(from, from + (self.*shift.axis)() * shift.sign,
                                        speed * engine::Time::deltaTime()));
  }
}

void Player::LateUpdate() {
  if (!controllable && !BonusLevelManager::isGameStarted) return;
  Look();
}

void Player::Look() {
  rotateHorizontal = engine::Input::GetAxisRaw("Horizontal1");
  rotateVertical = engine::Input::GetAxisRaw("Vertical1");
  const float dt = engine::Time::smoothDeltaTime();
  const float turnRate = isOnCreativeBranch ? angleCreative : angle;
  transform().Rotate(Vector3(0.f, rotateHorizontal * turnRate * dt, 0.f));
  TiltCamera(-(rotateVertical * angleVertical * dt));
}

void Player::TiltCamera(float degrees) {
  engine::GameObject* camera = playerCamera.get();
  if (!camera) return;
  engine::Transform& view = camera->transform();
  const Vector3 forward = view.forward();
  const Vector3 right = view.right();
  // Up to 45 degrees above the horizon (the forward-and-up diagonal reaching the sky's zenith)
  // and down to straight down. A camera already at a limit, or past it, may only come back:
  // the bounds never change sign, so rounding at the limit cannot open the way round.
  const float up = std::min(engine::math::SignedAngle(glm::normalize(forward + view.up()), kWorldUp, right), 0.f);
  const float down = std::max(engine::math::SignedAngle(forward, -kWorldUp, right), 0.f);
  view.Rotate(Vector3(std::clamp(degrees, up, down), 0.f, 0.f));
}

void Player::CheckHiderAnimation() {
  if (currentHiderAnimationState != previousHiderAnimationState) {
    PlayWantedHiderAnimation();
    return;
  }
  SampleHiderAnimation();
}

void Player::PlayWantedHiderAnimation() {
  // The wanted state waits until a role model has handed over its animator.
  engine::Animator* animator = anim.get();
  if (!animator) return;
  switch (currentHiderAnimationState) {
    case HiderAnimationState::IDLE: CrossFade("Idle"); break;
    case HiderAnimationState::RUN: CrossFade("Run"); break;
    case HiderAnimationState::PRISONIDLE: CrossFade("IdlePrison"); break;
    case HiderAnimationState::VICTORY:
      animator->SetFloat(kVictoryVariant, static_cast<float>(engine::Random::Range(0, kVictoryVariants)));
      CrossFade("Victory");
      break;
    case HiderAnimationState::JUMP: CrossFade("Jump"); break;
    case HiderAnimationState::PUNCH: CrossFade("Punch"); break;
    case HiderAnimationState::DIE: return;  // no dying animation: the request stays as it is
    default: CrossFade("Idle"); return;
  }
  previousHiderAnimationState = currentHiderAnimationState;
}

bool Player::MovedSinceLastSample() {
  const Vector3 position = transform().position();
  const bool moved = !engine::math::Approximately(position, lastPosition);
  lastPosition = position;
  return moved;
}

void Player::SampleHiderAnimation() {
  if (playMode != PlayMode::NORMAL) {
    if (isGrounded) {
      currentHiderAnimationState = MovedSinceLastSample() ? HiderAnimationState::RUN : HiderAnimationState::IDLE;
    }
    return;
  }
  if (!isCaught && Partner::isAction) {
    currentHiderAnimationState = MovedSinceLastSample() ? HiderAnimationState::RUN : HiderAnimationState::IDLE;
  }
  if (isCaught) currentHiderAnimationState = HiderAnimationState::PRISONIDLE;
  if (!Enemy::isAction && !Partner::isAction) currentHiderAnimationState = HiderAnimationState::VICTORY;
}

void Player::CheckSeekerAnimation() {
  if (currentSeekerAnimationState != previousSeekerAnimationState && anim) {
    CrossFade(currentSeekerAnimationState == SeekerAnimationState::VICTORY ? "CatchPlayer" : "Idle");
    previousSeekerAnimationState = currentSeekerAnimationState;
  }
  const bool roundOver = !Enemy::isAction && !Partner::isAction;
  currentSeekerAnimationState =
      roundOver && isChasing ? SeekerAnimationState::VICTORY : SeekerAnimationState::IDLE;
}

}  // namespace game
