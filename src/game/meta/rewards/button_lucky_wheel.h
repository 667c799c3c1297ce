#pragma once
// The wheel screen's buttons (and the menu's button that opens it), the free spin's cooldown on
// its button, the menu's "ready" mark, and the screen's item pictures.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/services/date_time.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ButtonLuckyWheel : public engine::Component {
 public:
  static constexpr const char* kSpinByAdPlacement = "KLV_spin_wheel_by_ad";

  engine::Ref<engine::GameObject> luckyWheelUI;
  engine::Ref<engine::GameObject> buttonStartSpinFree;
  double buttonStartSpinFreeLockTime = 240.0;  // minutes the free spin cools down

  void OpenLuckyWheel();
  void StartSpinning();
  void StartSpinningByAds();
  void StartSpinningByAdsReal(int adResult);
  void UnlockButton();
  void BackToMainMenu();
};

// "{hours}H : {minutes}M" of the time left until `unlock`, the hours within the day.
std::string CooldownText(const engine::DateTime& now, const engine::DateTime& unlock);

// On the free-spin button: clickable once the cooldown is over, showing the time left until then.
class ButtonStartSpinFree : public engine::Component {
 public:
  engine::Ref<engine::Text> buttonText;
  engine::Ref<engine::GameObject> spinTimer;
  engine::Ref<engine::Text> timer;

  void OnEnable() override { Update(); }
  void Update() override;
};

// On the main menu's wheel button: the "ready" mark while the free spin is available.
class UIButtonLuckyWheel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> readyWarning;

  void OnEnable() override { Update(); }
  void Update() override;
};

// On the wheel screen: the render set-ups drawing the sectors' item pictures run while it is open.
class UILuckyWheel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> petModelRT, hiderModelRT;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
