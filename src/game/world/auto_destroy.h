#pragma once
// Ends a short-lived object (an effect) once it has lived `timeOut` seconds of game time since it
// came on: hides it, gives it back to its pool, or destroys it. The game keeps no object pools,
// so an object set to go back to one is hidden where it is, ready to be switched on again.
#include "game/core/enums.h"
#include "game/core/qd_monobehavior.h"

namespace game {

class AutoDestroy : public QdMonobehavior {
 public:
  float timeOut = 0.5f;
  TYPE_DESTROY typeDestroy = TYPE_DESTROY::DISABLE;
  POOL Pool = POOL::NONE;
  float timeStart = 0.f;

  void OnEnable() override;
  void OnSpawned() override;
  void Update() override;
};

}  // namespace game
