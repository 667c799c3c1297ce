/*
 * Turns a requested spin into a reward across several frames. Update sees the static currentTime
 * at 0 and calls RotateNow, which draws the sector and works out the whole turn. LateUpdate then
 * moves the wheel until timeRotate has passed, and FinishSpin sets it on the sector, counts the
 * spin and passes the label's text to GetReward. A milestone item waits until both static flags,
 * receivedReward and reachedGiftCheckPoint, are true.
 */
#include "game/meta/rewards/spin_lucky_wheel.h"

#include <charconv>
#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/meta/rewards/button_item_recv.h"
#include "game/meta/rewards/lucky_spin_progress_slider.h"
#include "game/meta/screen_services.h"
#include "game/services/ingame_ad_manager.h"
#include "game/store/store_items.h"

namespace game {
namespace {

// The whole text must be one int: "250" passes, "250g" stops before the end and fails, and a
// number too large for an int fails with an error instead of wrapping.
bool IsInteger(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && stop == end;
}

std::string NameOf(const engine::Ref<engine::GameObject>& object) { return object ? object->name : std::string(); }

}  // namespace

ENGINE_COMPONENT(SpinLuckyWheel) {
  const std::function<std::string(engine::AnimationCurve&, const nlohmann::json&)> readCurve(&engine::ReadAnimationCurve);
  t.field("numberOfRewards", &SpinLuckyWheel::numberOfRewards)
      .field("timeRotate", &SpinLuckyWheel::timeRotate)
      .field("numberOfRotations", &SpinLuckyWheel::numberOfRotations)
      .field("rewardsList", &SpinLuckyWheel::rewardsList)
      .customField("curve", &SpinLuckyWheel::curve, readCurve)
      .field("skinRewardWhenReach4", &SpinLuckyWheel::skinRewardWhenReach4)
      .field("petRewardWhenReach15", &SpinLuckyWheel::petRewardWhenReach15)
      .field("skinRewardWhenReach35", &SpinLuckyWheel::skinRewardWhenReach35)
      .field("buttonSpinFree", &SpinLuckyWheel::buttonSpinFree)
      .field("buttonSpinByAds", &SpinLuckyWheel::buttonSpinByAds);
}
ENGINE_STATICS(SpinLuckyWheel);

void SpinLuckyWheel::ResetStatics() {
  receivedReward = false;
  reachedGiftCheckPoint = false;
  currentTime = -1.f;
}

int SpinLuckyWheel::DrawSector(int numberOfRewards) { return engine::Random::Range(1, numberOfRewards); }

void SpinLuckyWheel::OnEnable() {
  receivedReward = false;
  // Replaces the field's value, so the sector count alone sets the angle: 360 / 12 gives 30
  // degrees. The count must not be zero.
  angleOfOneReward = CIRCLE / static_cast<float>(numberOfRewards);
  IngameAdManager* manager = IngameAdManager::Instance.get();
  if (rewardsList && (!manager || !manager->hasPlayerOpenedLuckyWheelOnce)) {
    // Each label turns with the wheel from where it stands on it, so sector i's label comes
    // under the pointer when the wheel stands at i sectors (plus whole turns).
    int i = 0;
    // With 30-degree sectors the labels stand at 22.5, -7.5, -37.5 and so on; a wheel turned by 30
    // brings label 1 to 22.5, where label 0 stood.
    for (engine::Transform* label : rewardsList->transform().children()) {
      label->SetLocalEulerAngles({0.f, 0.f, kFirstLabelAngle - angleOfOneReward * static_cast<float>(i++)});
    }
    if (manager) manager->hasPlayerOpenedLuckyWheelOnce = true;
  }
  // Drops a request or an unfinished spin left from an earlier showing.
  currentTime = -1.f;
  spinning_ = false;
}

void SpinLuckyWheel::Update() {
  // The exact comparison works because a request assigns exactly 0. The spinning_ test stops a
  // second draw while currentTime is still 0, as when a frame adds no time.
  if (currentTime == 0.f && !spinning_) RotateNow();
  if (receivedReward && reachedGiftCheckPoint) {
    GrantMilestone(LuckySpinProgressSlider::luckySpinProgress);
    // Both flags are cleared together, so one checkpoint gives one item.
    receivedReward = false;
    reachedGiftCheckPoint = false;
  }
}

void SpinLuckyWheel::GrantMilestone(int progress) {
  switch (progress) {
    case LuckySpinProgressSlider::kThirdGift:
      ButtonItemRecv::Present(ItemCode::Skin, NameOf(skinRewardWhenReach35));
      break;
    case LuckySpinProgressSlider::kSecondGift:
      ButtonItemRecv::Present(ItemCode::Pet, NameOf(petRewardWhenReach15));
      break;
    case LuckySpinProgressSlider::kFirstGift:
      ButtonItemRecv::Present(ItemCode::Skin, NameOf(skinRewardWhenReach4));
      break;
    default:
      break;
  }
}

void SpinLuckyWheel::RotateNow() {
  currentTime = 0.f;
  spinning_ = true;
  startAngle_ = transform().localEulerAngles().z;
  index_ = DrawSector(numberOfRewards);
  engine::log::Info("Lucky wheel: sector " + std::to_string(index_));
  PlaySfx(kSpinSound);
  // The turn is relative to where the wheel stands. From 90 degrees to sector 4 it is 120 + 1800 -
  // 90 = 1830, ending at 1920, which is 120 after whole turns are removed. A fractional
  // numberOfRotations would miss the sector.
  angleWant_ = angleOfOneReward * static_cast<float>(index_) + numberOfRotations * CIRCLE - startAngle_;
}

void SpinLuckyWheel::LateUpdate() {
  if (!spinning_) return;
  currentTime += engine::Time::deltaTime();
  // Testing the time first lets a spin with timeRotate 0 finish at once without dividing by it.
  if (currentTime < timeRotate) {
    // Without a curve the wheel turns evenly: 1 second of 4 is a quarter of the turn.
    const float progress = curve.empty() ? currentTime / timeRotate : curve.Evaluate(currentTime / timeRotate);
    SetWheelAngle(startAngle_ + angleWant_ * progress);
    SetSpinButtonsClickable(false, false);
    return;
  }
  FinishSpin();
}

void SpinLuckyWheel::FinishSpin() {
  spinning_ = false;
  // The wheel comes to rest exactly on the drawn sector, whatever the curve's last key says.
  SetWheelAngle(std::fmod(startAngle_ + angleWant_, CIRCLE));
  LuckySpinProgressSlider::UpdateLuckySpinProgress();
  if (buttonSpinByAds) buttonSpinByAds->interactable = true;
  // The reward text sits on the first child of the sector's label. If it is absent, GetReward gets
  // an empty text and grants nothing.
  const engine::GameObject* label = rewardsList ? ChildAtPath(rewardsList->transform(), {index_, 0}) : nullptr;
  const engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
  GetReward(text ? text->text : std::string());
}

bool SpinLuckyWheel::GetReward(const std::string& text) {
  ItemCode code = ItemCode::Gold;
  if (IsInteger(text)) {
    code = ItemCode::Gold;
  } else if (text.starts_with('S')) {
    code = ItemCode::Skin;
  } else if (text.starts_with('P')) {
    code = ItemCode::Pet;
  } else {
    engine::log::Info("Reward Granted: Nothing");
    return false;
  }
  // IsInteger has already accepted the text, so stoi cannot throw here; the round trip also drops
  // leading zeros, "050" becoming "50".
  ButtonItemRecv::Present(code, code == ItemCode::Gold ? std::to_string(std::stoi(text)) : text);
  return true;
}

void SpinLuckyWheel::SetWheelAngle(float degrees) { transform().SetLocalEulerAngles({0.f, 0.f, degrees}); }

void SpinLuckyWheel::SetSpinButtonsClickable(bool free, bool byAds) {
  if (buttonSpinFree) buttonSpinFree->interactable = free;
  if (buttonSpinByAds) buttonSpinByAds->interactable = byAds;
}

}  // namespace game
