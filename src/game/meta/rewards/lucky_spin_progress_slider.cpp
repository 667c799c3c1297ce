/*
 * Counts wheel spins in a static and shows the count on a slider. Each spin counted goes to the
 * preference store, and opening the bar reads it back from there. Reaching a milestone raises a
 * flag in SpinLuckyWheel.
 */
#include "game/meta/rewards/lucky_spin_progress_slider.h"

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/ui/slider.h"
#include "game/core/stored_prefs.h"
#include "game/meta/rewards/spin_lucky_wheel.h"

namespace game {

ENGINE_COMPONENT(LuckySpinProgressSlider) {}
ENGINE_STATICS(LuckySpinProgressSlider);

void LuckySpinProgressSlider::ResetStatics() { luckySpinProgress = 0; }

void LuckySpinProgressSlider::UpdateLuckySpinProgress() {
  ++luckySpinProgress;
  // Compares for equality, so a milestone raises the flag on its own spin only: the 15th does, the
  // 16th does not.
  if (luckySpinProgress == kFirstGift || luckySpinProgress == kSecondGift || luckySpinProgress == kThirdGift) {
    SpinLuckyWheel::reachedGiftCheckPoint = true;
  }
  // Kept at once, so a spin counted survives the app ending while the wheel is open.
  StoredPrefs::Write(Keys::LuckySpinProgress, luckySpinProgress);
}

void LuckySpinProgressSlider::OnEnable() {
  slider = gameObject().GetComponent<engine::Slider>();
  // The stored count replaces the one in memory, so a change has to be written before the bar is
  // enabled again.
  luckySpinProgress = StoredPrefs::Read(Keys::LuckySpinProgress);
  Update();
}

void LuckySpinProgressSlider::Update() {
  // With developer shortcuts on, R clears the count; OnDisable stores the zero.
  if (engine::Input::devShortcuts() && engine::Input::GetKeyDown(engine::KeyCode::R)) luckySpinProgress = 0;
  if (slider) slider->SetValueWithoutNotify(static_cast<float>(luckySpinProgress));
}

void LuckySpinProgressSlider::OnDisable() {
  StoredPrefs::Write(Keys::LuckySpinProgress, luckySpinProgress);
  StoredPrefs::Save();
}

}  // namespace game
