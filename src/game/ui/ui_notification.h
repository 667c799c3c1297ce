#pragma once
// The timed message box of the gameplay canvas. Callers set the next message and its lifetime,
// then switch the box on; it shows the message and switches itself off when the time is up.
// Its text element sits at the fixed child path 0/0/1/0 below the box.
#include <string>

#include "engine/core/component.h"

namespace game {

class UINotification : public engine::Component {
 public:
  inline static std::string message;
  inline static float duration = 0.f;  // seconds of game time

  float existTimer = -1.f;  // seconds shown so far; negative while switched off

  static void InitNotification(const std::string& mess, float dur);

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  static void ResetStatics();
};

}  // namespace game
