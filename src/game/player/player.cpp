#include "game/player/player.h"

#include <vector>

#include "engine/core/statics.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace game {

ENGINE_COMPONENT(Player) {}
ENGINE_STATICS(Player);

void Player::Released() {
  if (!isCaught) return;
  isCaught = false;
  engine::GameObject* container = cageContainerStatic.get();
  if (!container) return;
  for (engine::Transform* child : std::vector<engine::Transform*>(container->transform().children())) {
    if (child->gameObject().CompareTag("Cage")) engine::Destroy(child->gameObject());
  }
}

void Player::ResetStatics() {
  Instance = nullptr;
  playMode = PlayMode::NORMAL;
  cageStatic = nullptr;
  cageContainerStatic = nullptr;
  controller = nullptr;
  thisTransform = nullptr;
  controllable = false;
  speed = 0.f;
  gravity = -19.6f;
  jumpHeight = 0.f;
  isCaught = false;
  isChasing = false;
  velocity = engine::Vector3(0.f);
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
  lockSlip = false;
  lockSlipVertical = false;
}

}  // namespace game
