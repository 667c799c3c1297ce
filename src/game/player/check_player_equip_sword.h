#pragma once
// Shows the sword in the hider's hand while the punch power-up runs, and hides it otherwise.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace game {

class CheckPlayerEquipSword : public engine::Component {
 public:
  engine::Ref<engine::GameObject> sword;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Touches the sword only when its state has to change.
  void Show(bool on);
};

}  // namespace game
