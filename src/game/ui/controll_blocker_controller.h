#pragma once
// The control blocker's HUD dimmer: while the blocker is on (camera sequences, catches) the
// round HUD's elements are hidden, and they come back when it goes off.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class ControllBlockerController : public engine::Component {
 public:
  inline static engine::Ref<ControllBlockerController> Instance;

  engine::Ref<engine::CanvasGroup> elementHidersRemain;
  engine::Ref<engine::CanvasGroup> elementBuffManager;
  engine::Ref<engine::CanvasGroup> elementButtonSetting;
  engine::Ref<engine::CanvasGroup> elementButtonBuff;
  engine::Ref<engine::CanvasGroup> elementTimerContainer;

  void BlurUI();
  void UnblurUI();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void ResetStatics();

 private:
  void SetElementsAlpha(float alpha);
};

}  // namespace game
