#pragma once
// The one gameplay camera. It runs three scripted moves and otherwise rides on the player as the
// first child of the player's camera holder, with no follow logic of its own:
//   1. set-up: at each level start it jumps to the level's viewpoint, detached from the player;
//   2. fly-in: after the role banner it travels to the holder with its orientation frozen, then
//      turns in place, attaches on the frame both orientations agree and hands control over;
//   3. watching: at the round's end it moves and turns together to the player's watching point,
//      so the player's model is seen, and the player stays uncontrollable.
// Other components start and stop the moves through the class-wide operations; the work happens
// in the camera's next update, phases in that order (all three may run in one frame).
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CameraFusion : public engine::Component {
 public:
  // How far above the player's feet the wall probe's rays start, along the world's up axis.
  static constexpr float kWallProbeHeight = 1.36f;

  // Class-wide requests: the watching move runs, the fly-in runs, a set-up is pending.
  inline static bool goWatchingPlayer = false;
  inline static bool isGameStarting = false;
  inline static bool isLevelTransition = false;

  engine::Ref<engine::Transform> player;
  // The player's child "CameraHolder"; while attached the camera is its first child.
  engine::Ref<engine::Transform> cameraHolder;
  bool didGoToCameraHolderPosition = false;
  // While true the fly-in does not turn towards the holder's orientation.
  bool lockRotateToCameraHolderRotation = true;
  bool didGoToPlayerWatchingPointPosition = false;
  bool didGoToPlayerWatchingPointRotation = false;
  // The player's direct child "WatchingPoint", looked up every frame of the watching move.
  engine::Ref<engine::Transform> watchingPoint;
  // The holder's world position, refreshed every frame of the fly-in.
  engine::Vector3 finalDestination{0.f};
  // Editor values: the camera moves at moveSpeed x 0.5 units per second and turns at
  // rotateSpeed degrees per second; the wall probes are checkWallDistance long.
  float moveSpeed = 0.f;
  float rotateSpeed = 0.f;
  float checkWallDistance = 0.f;
  // The level object the last set-up used.
  engine::Ref<engine::GameObject> currentLevel;

  // Set-up requests, served by the next update.
  static void UnlockSetUpCamera() { isLevelTransition = true; }
  static void LockSetUpCamera() { isLevelTransition = false; }
  // Starts the fly-in: the player loses control and the control blocker is shown.
  static void UnlockMoveCamera();
  // Ends the fly-in: control goes back to the player and the blocker is hidden.
  static void LockMoveCamera();
  // Starts the watching move: the player loses control and the blocker is shown.
  static void MakeCameraWatchPlayer();
  // Ends the watching move and hides the blocker; the player stays uncontrollable.
  static void MakeCameraEndWatchPlayer();

  void LockRotateCamera() { lockRotateToCameraHolderRotation = true; }
  void UnlockRotateCamera() { lockRotateToCameraHolderRotation = false; }

  // Set-up: detached, on the current level's first child whose name contains "Camera" (or where
  // it stands when the level has none).
  void SetUpCamera();
  // Fly-in steps, in this order each frame.
  void UpdateDestination();
  void CheckPosition();
  void GoToPlayerPosition();
  // Attaches to the holder once the orientations agree: role models to their in-play spot,
  // control to the player, and the tutorial or the round's HUD shown (starting the round when
  // none is playing yet).
  void CheckRotation();
  void RotateToPlayerAngle();
  // Watching steps, in this order each frame.
  void UpdatePlayerWatchingPoint();
  void CheckPlayerWatchingPoint();
  void GoToPlayerWatchingPoint();
  // Probes for walls in front and to the sides of the player and turns the player away from the
  // blocked sides, so the watching point in front of it stays in the open.
  void MakePlayerAvoidWall();
  // The role models (player children 0 and 1) to the in-play spot (child 4) or the end-of-round
  // spot (child 5).
  void InitPlayerSkinOnLevelStart();
  void InitPlayerSkinOnLevelEnd();

  void Start() override;
  void Update() override;

  static void ResetStatics();

 private:
  // The sum of the player's axes pointing away from each blocked side; zero when none is.
  engine::Vector3 PushAwayFromWalls() const;
  void ShowAfterAttach();
  void PlaceRoleModelsAt(int spotChild);
};

}  // namespace game
