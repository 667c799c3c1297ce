#pragma once
// The item cells' buttons by the item's stored state: buy (with gold, advertisements or on the
// wheel), equip, or the in-use mark. A cell's purchase type picks which of its state components
// runs.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

enum class SkinPurchaseType { NORMAL = 0, SPIN = 1 };
enum class PetPurchaseType { NORMAL = 0, SPIN = 1, CHEST = 2 };

// The item state a cell's buttons show. The state is read every frame (the wheel and other
// screens may change it while the store is open); the buttons are switched only when it changes.
class ShownItemState {
 public:
  // True (and remembered) when `state` is not the one shown.
  bool Changes(int state) {
    if (valid_ && state_ == state) return false;
    state_ = state;
    valid_ = true;
    return true;
  }
  void Forget() { valid_ = false; }

 private:
  int state_ = 0;
  bool valid_ = false;
};

// A skin cell sold for gold or advertisements (or, of type SPIN, won on the wheel).
class UIItemPurchase : public engine::Component {
 public:
  SkinPurchaseType skinPurchaseType = SkinPurchaseType::NORMAL;
  engine::Ref<engine::GameObject> buttonSelectSkin, buttonBuySkinByGold, buttonGoToSpin, buttonBuySkinByAds,
      buttonSelectSkinToEquip, buttonMakeSkinToUnequip;
  std::string selectedSkin;
  int skinPrice = 1000;

  void OnEnable() override;
  void Update() override;

 private:
  ShownItemState shownState_;
};

// A skin cell won on the wheel or bought with advertisements.
class UIItemPurchaseSpin : public engine::Component {
 public:
  engine::Ref<engine::GameObject> buttonSelectSkin, buttonGoToSpin, buttonBuySkinByAds, buttonSelectSkinToEquip,
      buttonMakeSkinToUnequip;
  std::string selectedSkin;
  int skinPrice = 1000;

  void OnEnable() override;
  void Update() override;

 private:
  ShownItemState shownState_;
};

class UISkinPurchaseTypeController : public engine::Component {
 public:
  SkinPurchaseType skinPurchaseType = SkinPurchaseType::NORMAL;

  void OnEnable() override;
  void OnDisable() override;
};

class UIPetPurchase : public engine::Component {
 public:
  PetPurchaseType petPurchaseType = PetPurchaseType::NORMAL;
  engine::Ref<engine::GameObject> buttonSelectPet, buttonGoToSpin, buttonBuyPetByGold, buttonBuyPetByAds,
      buttonSelectPetToFollow, buttonMakePetToUnfollow;
  std::string selectedPet;
  int petPrice = 1000;

  void OnEnable() override;
  void Update() override;

 private:
  ShownItemState shownState_;
};

// Switched on for pets won on the wheel or found in chests: those cells need nothing more.
class UIPetPurchaseSpin : public engine::Component {};
class UIPetPurchaseChest : public engine::Component {};

class UIPetPurchaseTypeController : public engine::Component {
 public:
  PetPurchaseType petPurchaseType = PetPurchaseType::NORMAL;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
