#pragma once
// The no-internet overlay's buttons and its "waiting" text with dots that come and go.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ButtonNoInternet : public engine::Component {
 public:
  engine::Ref<engine::GameObject> noInternetUI;

  void OpenNoInternetUI();
  void CloseNoInternetUI();
  // Closes the overlay; no system settings are opened.
  void GoToWifiSettings();
};

class WaitingForInternet : public engine::Component {
 public:
  engine::Ref<engine::Text> currentText;
  std::string oneDot = "Waiting for connection.";
  std::string twoDot = "Waiting for connection..";
  std::string threeDot = "Waiting for connection...";
  float resetTimer = 0.f;
  float timeDistance = 0.5f;  // seconds per step

  void OnEnable() override;
  void Update() override;
};

}  // namespace game
