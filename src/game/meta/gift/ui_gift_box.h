#pragma once
// The gift screen: the countdown panel until the gift is due, then the gift panel with a drawn
// amount of gold. The countdown panel gives way to the gift by itself when the time comes.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class UIGiftBox : public engine::Component {
 public:
  inline static engine::Ref<UIGiftBox> Instance;

  engine::Ref<engine::GameObject> giftBoxAvailableUI;
  engine::Ref<engine::GameObject> giftBoxNotAvailableUI;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void ResetStatics();
};

class UIGiftBoxAvailable : public engine::Component {
 public:
  engine::Ref<engine::GameObject> buttonSkip;
  engine::Ref<engine::Text> goldAmount;
  int minGold = 50;
  int maxGold = 150;  // exclusive

  void OnEnable() override;
};

class UIGiftBoxNotAvailable : public engine::Component {
 public:
  engine::Ref<engine::Text> giftTimer;

  void OnEnable() override;
  void Update() override;

 private:
  void Refresh();
};

}  // namespace game
