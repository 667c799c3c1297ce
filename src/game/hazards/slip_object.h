#pragma once
// Slippery floors. Each frame a floor notes on which side of its forward axis the player stands;
// when the player steps on, the floor pushes the player along one world axis, away to that
// side's push, and stepping off locks that axis back to standstill. Only the player's own
// stepping on and off counts.
//   SlipObject          pushes along x: the right-hand side + , the left-hand side -
//   SlipObjectVertical  pushes along z, the signs the other way round
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class SlipFloor : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;  // the scene's "Player"
  float dirNum = 0.f;  // +1 the player is on the right-hand side, -1 on the left, 0 in line

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  struct Pushes {
    void (*rightHandSide)();
    void (*leftHandSide)();
    void (*leave)();
  };
  explicit SlipFloor(const Pushes& pushes) : pushes_(pushes) {}
  SlipFloor(const SlipFloor& other) = default;

 private:
  Pushes pushes_;
};

class SlipObject : public SlipFloor {
 public:
  SlipObject();
};

class SlipObjectVertical : public SlipFloor {
 public:
  SlipObjectVertical();
};

}  // namespace game
