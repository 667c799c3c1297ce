/*
 * Hides five HUD elements while this component is enabled and shows them again when it is
 * disabled. Enabling and disabling lead through BlurUI and UnblurUI to one setter of the canvas
 * groups' alpha.
 */
#include "game/ui/controll_blocker_controller.h"

#include "engine/core/statics.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas.h"

namespace game {

ENGINE_COMPONENT(ControllBlockerController) {
  t.field("elementHidersRemain", &ControllBlockerController::elementHidersRemain)
      .field("elementBuffManager", &ControllBlockerController::elementBuffManager)
      .field("elementButtonSetting", &ControllBlockerController::elementButtonSetting)
      .field("elementButtonBuff", &ControllBlockerController::elementButtonBuff)
      .field("elementTimerContainer", &ControllBlockerController::elementTimerContainer)
      .method("BlurUI", &ControllBlockerController::BlurUI)
      .method("UnblurUI", &ControllBlockerController::UnblurUI);
}
ENGINE_STATICS(ControllBlockerController);

void ControllBlockerController::ResetStatics() { Instance = nullptr; }

void ControllBlockerController::Awake() { Instance = this; }

void ControllBlockerController::OnEnable() { BlurUI(); }

void ControllBlockerController::OnDisable() { UnblurUI(); }

void ControllBlockerController::BlurUI() { SetElementsAlpha(0.f); }

// Alpha goes back to 1, not to an earlier value: an element that stood at 0.5 before the blur
// returns at 1.
void ControllBlockerController::UnblurUI() { SetElementsAlpha(1.f); }

// Only the alpha changes; the objects stay active, so their components keep running. References
// left unset are skipped.
void ControllBlockerController::SetElementsAlpha(float alpha) {
  for (const engine::Ref<engine::CanvasGroup>& element :
       {elementHidersRemain, elementBuffManager, elementButtonSetting, elementButtonBuff,
        elementTimerContainer}) {
    if (element) element->alpha = alpha;
  }
}

}  // namespace game
