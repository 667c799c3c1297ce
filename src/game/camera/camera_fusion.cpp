#include "game/camera/camera_fusion.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/math/quaternion_math.h"
#include "engine/math/vector_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/levels/level_manager.h"
#include "game/levels/level_start.h"
#include "game/levels/levels_manager.h"
#include "game/levels/tutorial_levels.h"
#include "game/player/player.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

using engine::Transform;
using engine::Vector3;

constexpr std::string_view kViewpointWord = "Camera";
constexpr const char* kWatchingPoint = "WatchingPoint";
constexpr std::string_view kWallWords[] = {"Wall", "Border"};
// The player's children by index: the two role models, then their in-play and end-of-round spots.
constexpr int kRoleModelChildren[] = {0, 1};
constexpr int kModelSpotPlay = 4;
constexpr int kModelSpotEnd = 5;
// The camera moves at half its editor speed.
constexpr float kMoveSpeedScale = 0.5f;

// A push this close to straight behind the player is taken as straight behind.
constexpr float kStraightBackDegrees = 179.f;

const Vector3 kWorldUp(0.f, 1.f, 0.f);

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

bool IsWall(const engine::GameObject& object) {
  for (std::string_view word : kWallWords) {
    if (object.name.find(word) != std::string::npos) return true;
  }
  return false;
}

// Whether the nearest thing along the ray is a wall; anything nearer leaves the side open.
bool WallAlong(const Vector3& origin, const Vector3& direction, float length) {
  engine::RaycastHit hit;
  return engine::Physics::Raycast(origin, direction, hit, length) && hit.collider &&
         IsWall(hit.collider->gameObject());
}

}  // namespace

ENGINE_COMPONENT(CameraFusion) {
  t.field("player", &CameraFusion::player)
      .field("cameraHolder", &CameraFusion::cameraHolder)
      .field("moveSpeed", &CameraFusion::moveSpeed)
      .field("rotateSpeed", &CameraFusion::rotateSpeed)
      .field("checkWallDistance", &CameraFusion::checkWallDistance);
}
ENGINE_STATICS(CameraFusion);

void CameraFusion::ResetStatics() {
  goWatchingPlayer = false;
  isGameStarting = false;
  isLevelTransition = false;
}

void CameraFusion::UnlockMoveCamera() {
  isGameStarting = true;
  Player::controllable = false;
  SetActive(UIController::controlBlockerStatic, true);
}

void CameraFusion::LockMoveCamera() {
  isGameStarting = false;
  Player::controllable = true;
  SetActive(UIController::controlBlockerStatic, false);
}

void CameraFusion::MakeCameraWatchPlayer() {
  goWatchingPlayer = true;
  Player::controllable = false;
  SetActive(UIController::controlBlockerStatic, true);
}

void CameraFusion::MakeCameraEndWatchPlayer() {
  goWatchingPlayer = false;
  SetActive(UIController::controlBlockerStatic, false);
}

void CameraFusion::Start() {
  // The requests stay as they are: a level may have asked for its set-up before the camera woke.
  didGoToCameraHolderPosition = false;
  didGoToPlayerWatchingPointPosition = false;
  didGoToPlayerWatchingPointRotation = false;
  goWatchingPlayer = false;
  lockRotateToCameraHolderRotation = true;
  if (!player) engine::log::Error("CameraFusion " + gameObject().name + ": no player; the camera cannot follow");
  if (!cameraHolder) {
    engine::log::Error("CameraFusion " + gameObject().name + ": no cameraHolder; the camera cannot fly to the player");
  }
}

void CameraFusion::Update() {
  if (isLevelTransition) {
    SetUpCamera();
    isLevelTransition = false;
  }
  if (isGameStarting && cameraHolder) {
    UpdateDestination();
    CheckPosition();
    GoToPlayerPosition();
    CheckRotation();
    RotateToPlayerAngle();
  }
  if (goWatchingPlayer && player) {
    UpdatePlayerWatchingPoint();
    CheckPlayerWatchingPoint();
    GoToPlayerWatchingPoint();
  }
}

void CameraFusion::SetUpCamera() {
  transform().SetParent(nullptr, true);
  currentLevel = LevelsManager::currentLevelStatic;
  const engine::GameObject* level = currentLevel.get();
  if (!level) return;
  for (const Transform* child : level->transform().children()) {
    if (child->gameObject().name.find(kViewpointWord) == std::string::npos) continue;
    transform().SetPositionAndRotation(child->position(), child->rotation());
    return;
  }
}

void CameraFusion::UpdateDestination() { finalDestination = cameraHolder->position(); }

void CameraFusion::CheckPosition() {
  didGoToCameraHolderPosition = engine::math::Approximately(transform().position(), finalDestination);
  // Once released, the turn stays released until the attach locks it again.
  if (didGoToCameraHolderPosition) lockRotateToCameraHolderRotation = false;
}

void CameraFusion::GoToPlayerPosition() {
  if (didGoToCameraHolderPosition) return;
  const float step = moveSpeed * kMoveSpeedScale * engine::Time::smoothDeltaTime();
  transform().SetPosition(engine::math::MoveTowards(transform().position(), finalDestination, step));
}

void CameraFusion::CheckRotation() {
  if (!engine::math::Approximately(transform().rotation(), cameraHolder->rotation())) return;
  transform().SetParent(cameraHolder.get(), true);
  // The seekers find the player's camera as the holder's first child.
  transform().SetAsFirstSibling();
  InitPlayerSkinOnLevelStart();
  lockRotateToCameraHolderRotation = true;
  LockMoveCamera();
  ShowAfterAttach();
}

void CameraFusion::ShowAfterAttach() {
  const engine::GameObject* level = LevelsManager::currentLevelStatic.get();
  const std::string_view levelName = level ? std::string_view(level->name) : std::string_view();
  if (!LevelsManager::isLevelPlaying && levelName == kFirstTutorialLevel) {
    SetActive(UIController::tutorial0UIStatic, true);
    return;
  }
  if (!LevelsManager::isLevelPlaying && levelName == kSecondTutorialLevel) {
    SetActive(UIController::tutorial2UIStatic, true);
    return;
  }
  // The tutorial panels start the round in the same way when they close.
  SetActive(UIController::inGameUIStatic, true);
  SetActive(UIController::maskStatic, true);
  if (LevelsManager::isLevelPlaying) return;
  LevelStart::UnlockLevelStart();
  LevelManager::UnlockResetCharacterList();
  LevelsManager::isLevelPlaying = true;
}

void CameraFusion::RotateToPlayerAngle() {
  if (lockRotateToCameraHolderRotation) return;
  const float step = rotateSpeed * engine::Time::smoothDeltaTime();
  transform().SetRotation(engine::math::RotateTowards(transform().rotation(), cameraHolder->rotation(), step));
}

void CameraFusion::UpdatePlayerWatchingPoint() {
  MakePlayerAvoidWall();
  watchingPoint = player->Find(kWatchingPoint);
  InitPlayerSkinOnLevelEnd();
}

void CameraFusion::CheckPlayerWatchingPoint() {
  const Transform* point = watchingPoint.get();
  if (!point) {
    // Without the point the move could never end and the blocker would stay up for good.
    engine::log::Error("CameraFusion: the player " + player->gameObject().name + " has no child \"" +
                       kWatchingPoint + "\"; the camera stays where it is");
    MakeCameraEndWatchPlayer();
    return;
  }
  didGoToPlayerWatchingPointPosition = engine::math::Approximately(transform().position(), point->position());
  didGoToPlayerWatchingPointRotation = engine::math::Approximately(transform().rotation(), point->rotation());
  if (didGoToPlayerWatchingPointPosition && didGoToPlayerWatchingPointRotation) MakeCameraEndWatchPlayer();
}

void CameraFusion::GoToPlayerWatchingPoint() {
  const Transform* point = watchingPoint.get();
  if (!point) return;
  const float dt = engine::Time::smoothDeltaTime();
  if (!didGoToPlayerWatchingPointPosition) {
    transform().SetPosition(
        engine::math::MoveTowards(transform().position(), point->position(), moveSpeed * kMoveSpeedScale * dt));
  }
  if (!didGoToPlayerWatchingPointRotation) {
    transform().SetRotation(engine::math::RotateTowards(transform().rotation(), point->rotation(), rotateSpeed * dt));
  }
}

Vector3 CameraFusion::PushAwayFromWalls() const {
  const Transform& body = *player;
  const Vector3 origin = body.position() + kWorldUp * kWallProbeHeight;
  const Vector3 forward = body.forward();
  const Vector3 right = body.right();
  Vector3 push(0.f);
  if (WallAlong(origin, forward, checkWallDistance)) push -= forward;
  if (WallAlong(origin, right, checkWallDistance)) push -= right;
  if (WallAlong(origin, -right, checkWallDistance)) push += right;
  return push;
}

void CameraFusion::MakePlayerAvoidWall() {
  // The watching point stands in front of the player: the player turns about the world's up
  // axis, at the camera's turn rate, towards the open side until nothing blocks the way ahead.
  // With nothing blocked (or blocks that cancel out) it keeps its facing.
  Transform& body = *player;
  Vector3 push = PushAwayFromWalls();
  push.y = 0.f;
  if (engine::math::Approximately(push, Vector3(0.f))) return;
  float degrees = engine::math::SignedAngle(body.forward(), push, kWorldUp);
  // Straight back either way round would do; the same way every frame, or it would dither.
  if (std::abs(degrees) > kStraightBackDegrees) degrees = 180.f;
  const float step = rotateSpeed * engine::Time::smoothDeltaTime();
  body.Rotate(kWorldUp, std::clamp(degrees, -step, step), engine::Space::World);
}

void CameraFusion::PlaceRoleModelsAt(int spotChild) {
  Transform* body = player.get();
  if (!body || body->childCount() <= spotChild) return;
  const Vector3 spot = body->GetChild(spotChild)->position();
  for (int model : kRoleModelChildren) body->GetChild(model)->SetPosition(spot);
}

void CameraFusion::InitPlayerSkinOnLevelStart() { PlaceRoleModelsAt(kModelSpotPlay); }

void CameraFusion::InitPlayerSkinOnLevelEnd() { PlaceRoleModelsAt(kModelSpotEnd); }

}  // namespace game
