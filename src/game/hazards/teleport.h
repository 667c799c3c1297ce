#pragma once
// A teleporter: a character that walks in is sent to the teleporter's destination (its rotation
// kept). One lock serves every teleporter: right after a character has been sent, no one
// teleports anywhere until the lock has run out, so a character arriving on the partner pad is
// not sent straight back. Every enabled teleporter counts the one shared countdown down, so
// with n of them enabled the lock lasts about 3 / n seconds.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class Teleport : public engine::Component {
 public:
  static constexpr float kLockSeconds = 3.f;

  inline static float timer = kLockSeconds;
  inline static bool teleportLock = false;

  // Editor value.
  engine::Ref<engine::GameObject> teleportDestination;

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Sends `object` on, unless the lock is set or it is not a character (tagged "Character").
  void TeleportObject(engine::GameObject& object);

  static void ResetStatics();
};

}  // namespace game
