/*
 * Keeps a wheel sector and a milestone marker in step with what the player owns, by reading the
 * label text as an item name. Both components run the same Update on enabling and afterwards, so
 * ownership gained while the wheel is open shows without anyone having to notify them.
 */
#include "game/meta/rewards/wheel_reward_init.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "game/store/store_items.h"

namespace game {
namespace {

bool Names(const std::string& label, const char* family) { return label.find(family) != std::string::npos; }

bool NamesAnItem(const std::string& label) { return Names(label, "Skin") || Names(label, "Pet"); }

}  // namespace

ENGINE_COMPONENT(WheelRewardInit) {
  t.field("rewardValue", &WheelRewardInit::rewardValue)
      .field("goldReward", &WheelRewardInit::goldReward)
      .field("itemReward", &WheelRewardInit::itemReward);
}
ENGINE_COMPONENT(WheelRewardMarkInit) {
  t.field("rewardValue", &WheelRewardMarkInit::rewardValue).field("rewardRecvCheck", &WheelRewardMarkInit::rewardRecvCheck);
}

void WheelRewardInit::Update() {
  if (!rewardValue) return;
  std::string& label = rewardValue->text;
  const bool itemToWin = NamesAnItem(label) && ItemState::Read(label) == ItemState::kNotOwned;
  SetShown(itemReward.get(), itemToWin);
  SetShown(goldReward.get(), !itemToWin);
  // Overwriting the label drops the item's name, so NamesAnItem turns false and the sector stays
  // gold until something writes a new label.
  if (!itemToWin && label != kGoldInstead) label = kGoldInstead;
}

void WheelRewardMarkInit::Update() {
  if (!rewardValue || !NamesAnItem(rewardValue->text)) return;
  SetShown(rewardRecvCheck.get(), ItemState::Read(rewardValue->text) != ItemState::kNotOwned);
}

}  // namespace game
