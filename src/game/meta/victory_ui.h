#pragma once
// The victory screen of a normal round: the multiplied reward is offered at once, the plain one
// ("Just " and the amount) only after `skipDuration`; the titles and the progress strip show
// while it is open.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace game {

class VictoryUI : public engine::Component {
 public:
  static constexpr const char* kWinSound = "KLV_SFXWin";

  float skipTimer = 0.f;
  float skipDuration = 2.f;
  engine::Ref<engine::GameObject> progressRewardController;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
};

// The defeated screen: the give-up button shows only after `skipDuration`.
class UIDefeated : public engine::Component {
 public:
  static constexpr const char* kLoseSound = "KLV_SFXLose";

  float skipTimer = 0.f;
  float skipDuration = 2.f;

  void OnEnable() override;
  void Update() override;
};

}  // namespace game
