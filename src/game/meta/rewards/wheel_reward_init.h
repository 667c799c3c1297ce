#pragma once
// A wheel sector's face, and a milestone marker's tick. A sector whose label names an item the
// player owns already (or names no item) becomes a 200-gold sector; a marker ticks once its
// item is owned.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class WheelRewardInit : public engine::Component {
 public:
  static constexpr const char* kGoldInstead = "200";

  engine::Ref<engine::Text> rewardValue;  // the sector's label
  engine::Ref<engine::GameObject> goldReward, itemReward;

  void OnEnable() override { Update(); }
  void Update() override;
};

class WheelRewardMarkInit : public engine::Component {
 public:
  engine::Ref<engine::Text> rewardValue;  // names the milestone item
  engine::Ref<engine::GameObject> rewardRecvCheck;

  void OnEnable() override { Update(); }
  void Update() override;
};

}  // namespace game
