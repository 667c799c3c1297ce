#pragma once
// The main menu's gift button: the countdown to the next gift, then "GIFT" and its ready mark.
// Only the menu's hourly-reward button counts; a copy elsewhere stays as it is.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class UIButtonGiftBox : public engine::Component {
 public:
  inline static const char* kButtonName = "ButtonHourlyReward";

  engine::Ref<engine::Text> giftTimer;  // the text of child 0
  engine::Ref<engine::GameObject> readyWarning;

  void OpenGiftBoxUI();

  void OnEnable() override;
  void Update() override;

 private:
  bool IsTheMenusButton() const;
  void Refresh();
};

// A gift button that does nothing.
class UIButtonGiftBox1 : public engine::Component {};

}  // namespace game
