/*
 * Switches the buttons of skin and pet cells to match the item's stored state. A type controller
 * enables the one state component that fits the cell's purchase type and disables the rest. The
 * enabled component takes the item's name from the select button, then reads that item's state on
 * every update. A pure table function turns the state into a set of visible buttons, and
 * ShownItemState lets the switching happen only when the state has changed. Nothing here buys or
 * equips: a state written elsewhere is simply picked up on the next update.
 */
#include "game/store/item_purchase.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/store/store_items.h"

namespace game {
namespace {

// Child indices start at 0, so a cell needs at least six children to have a wheel button.
constexpr int kWheelButtonChild = 5;

// Which of a cell's buttons a state shows.
struct CellButtons {
  // The tables below fill these by position, so reordering the fields would silently show the
  // wrong buttons. For example, {true, false, true, false, false} means gold and advertisements.
  bool gold, wheel, ads, equip, inUse;
};

// A skin sold for gold: unknown states sell it as if not owned.
CellButtons SkinForGold(int state, SkinPurchaseType type) {
  switch (state) {
    case ItemState::kOwned: return {false, false, false, true, false};
    case ItemState::kInUse: return {false, false, false, false, true};
    case ItemState::kNotOwned:
      // A wheel skin that is not owned offers the wheel alone; a NORMAL one falls through to gold
      // and advertisements.
      if (type == SkinPurchaseType::SPIN) return {false, true, false, false, false};
      [[fallthrough]];
    default: return {true, false, true, false, false};
  }
}

// A skin of the wheel: never sold for gold.
CellButtons SkinOfTheWheel(int state) {
  switch (state) {
    case ItemState::kOwned: return {false, false, false, true, false};
    case ItemState::kInUse: return {false, false, false, false, true};
    // Anything but owned or in use offers the wheel and the advertisement button together.
    default: return {false, true, true, false, false};
  }
}

CellButtons Pet(int state, PetPurchaseType type) {
  switch (state) {
    case ItemState::kOwned: return {false, false, false, true, false};
    case ItemState::kInUse: return {false, false, false, false, true};
    case ItemState::kNotOwned:
      if (type == PetPurchaseType::SPIN) return {false, true, false, false, false};
      // A chest pet that is not owned shows no button at all, since the store has no way to sell
      // it.
      if (type == PetPurchaseType::CHEST) return {false, false, false, false, false};
      [[fallthrough]];
    default: return {true, false, true, false, false};
  }
}

engine::GameObject* WheelButtonOf(engine::Component& cell) {
  // A cell with too few children gives null, which SetShown later ignores.
  return cell.transform().childCount() > kWheelButtonChild
             ? &cell.transform().GetChild(kWheelButtonChild)->gameObject()
             : nullptr;
}

void WritePrice(const engine::Ref<engine::GameObject>& goldButton, int price) {
  // The price goes on the button's first child; a missing button or text is skipped.
  if (engine::Text* text = TextOnChild(goldButton.get(), 0)) text->text = std::to_string(price);
}

void EnableOnly(engine::Component* on, std::initializer_list<engine::Component*> all) {
  for (engine::Component* component : all) {
    // The others go off before the chosen one comes on, so two state components are not left
    // enabled together, both switching the cell's buttons. A component the cell lacks arrives as
    // null and is passed over.
    if (component && component != on) component->SetEnabled(false);
  }
  // With null for `on`, the whole list ends up disabled, which is how the controllers' OnDisable
  // uses it.
  if (on) on->SetEnabled(true);
}

}  // namespace

// The numbers must match the values of the enum in the header, and likewise for the pet types
// below.
ENGINE_ENUM(SkinPurchaseType, {{"NORMAL", 0}, {"SPIN", 1}});
ENGINE_ENUM(PetPurchaseType, {{"NORMAL", 0}, {"SPIN", 1}, {"CHEST", 2}});

ENGINE_COMPONENT(UIItemPurchase) {
  t.field("skinPurchaseType", &UIItemPurchase::skinPurchaseType)
      .field("buttonSelectSkin", &UIItemPurchase::buttonSelectSkin)
      .field("buttonBuySkinByGold", &UIItemPurchase::buttonBuySkinByGold)
      .field("buttonGoToSpin", &UIItemPurchase::buttonGoToSpin)
      .field("buttonBuySkinByAds", &UIItemPurchase::buttonBuySkinByAds)
      .field("buttonSelectSkinToEquip", &UIItemPurchase::buttonSelectSkinToEquip)
      .field("buttonMakeSkinToUnequip", &UIItemPurchase::buttonMakeSkinToUnequip)
      .field("selectedSkin", &UIItemPurchase::selectedSkin)
      .field("skinPrice", &UIItemPurchase::skinPrice);
}
ENGINE_COMPONENT(UIItemPurchaseSpin) {
  t.field("buttonSelectSkin", &UIItemPurchaseSpin::buttonSelectSkin)
      .field("buttonGoToSpin", &UIItemPurchaseSpin::buttonGoToSpin)
      .field("buttonBuySkinByAds", &UIItemPurchaseSpin::buttonBuySkinByAds)
      .field("buttonSelectSkinToEquip", &UIItemPurchaseSpin::buttonSelectSkinToEquip)
      .field("buttonMakeSkinToUnequip", &UIItemPurchaseSpin::buttonMakeSkinToUnequip)
      .field("selectedSkin", &UIItemPurchaseSpin::selectedSkin)
      .field("skinPrice", &UIItemPurchaseSpin::skinPrice);
}
ENGINE_COMPONENT(UISkinPurchaseTypeController) {
  t.field("skinPurchaseType", &UISkinPurchaseTypeController::skinPurchaseType);
}
ENGINE_COMPONENT(UIPetPurchase) {
  t.field("petPurchaseType", &UIPetPurchase::petPurchaseType)
      .field("buttonSelectPet", &UIPetPurchase::buttonSelectPet)
      .field("buttonGoToSpin", &UIPetPurchase::buttonGoToSpin)
      .field("buttonBuyPetByGold", &UIPetPurchase::buttonBuyPetByGold)
      .field("buttonBuyPetByAds", &UIPetPurchase::buttonBuyPetByAds)
      .field("buttonSelectPetToFollow", &UIPetPurchase::buttonSelectPetToFollow)
      .field("buttonMakePetToUnfollow", &UIPetPurchase::buttonMakePetToUnfollow)
      .field("selectedPet", &UIPetPurchase::selectedPet)
      .field("petPrice", &UIPetPurchase::petPrice);
}
ENGINE_COMPONENT(UIPetPurchaseSpin) {}
ENGINE_COMPONENT(UIPetPurchaseChest) {}
ENGINE_COMPONENT(UIPetPurchaseTypeController) {
  t.field("petPurchaseType", &UIPetPurchaseTypeController::petPurchaseType);
}

void UIItemPurchase::OnEnable() {
  // The lookup replaces whatever reference was set on the component before.
  buttonGoToSpin = WheelButtonOf(*this);
  SetShown(buttonSelectSkin.get(), true);
  // The name must be known before Update runs below, because it is the key the state is read by.
  selectedSkin = ValueText(buttonSelectSkin.get());
  if (skinPurchaseType == SkinPurchaseType::NORMAL) WritePrice(buttonBuySkinByGold, skinPrice);
  // Without forgetting, a cell enabled again with the same state would return early from Update
  // and leave its buttons as they were found.
  shownState_.Forget();
  Update();
}

void UIItemPurchase::Update() {
  const int state = ItemState::Read(selectedSkin);
  // Changes also remembers the new state. Going from owned (-1) to in use (1) passes once and
  // swaps the equip button for the in-use mark; the next update with 1 stops here.
  if (!shownState_.Changes(state)) return;
  const CellButtons b = SkinForGold(state, skinPurchaseType);
  SetShown(buttonBuySkinByGold.get(), b.gold);
  SetShown(buttonGoToSpin.get(), b.wheel);
  SetShown(buttonBuySkinByAds.get(), b.ads);
  SetShown(buttonSelectSkinToEquip.get(), b.equip);
  SetShown(buttonMakeSkinToUnequip.get(), b.inUse);
}

void UIItemPurchaseSpin::OnEnable() {
  SetShown(buttonSelectSkin.get(), true);
  selectedSkin = ValueText(buttonSelectSkin.get());
  // As in UIItemPurchase, the forced first pass lays out the buttons even when the state is the
  // same as before.
  shownState_.Forget();
  Update();
}

void UIItemPurchaseSpin::Update() {
  const int state = ItemState::Read(selectedSkin);
  if (!shownState_.Changes(state)) return;
  // The table's gold entry is false in every case and this component has no gold button, so only
  // four buttons are switched.
  const CellButtons b = SkinOfTheWheel(state);
  SetShown(buttonGoToSpin.get(), b.wheel);
  SetShown(buttonBuySkinByAds.get(), b.ads);
  SetShown(buttonSelectSkinToEquip.get(), b.equip);
  SetShown(buttonMakeSkinToUnequip.get(), b.inUse);
}

void UISkinPurchaseTypeController::OnEnable() {
  auto* forGold = GetComponent<UIItemPurchase>();
  auto* ofTheWheel = GetComponent<UIItemPurchaseSpin>();
  // The cast gives both branches of the conditional a common type; the two component classes are
  // unrelated pointers otherwise.
  EnableOnly(skinPurchaseType == SkinPurchaseType::NORMAL ? static_cast<engine::Component*>(forGold)
                                                                         : ofTheWheel,
             {forGold, ofTheWheel});
}

void UISkinPurchaseTypeController::OnDisable() {
  // The state components are separate from this controller, so they have to be switched off
  // explicitly when it goes off.
  EnableOnly(nullptr, {GetComponent<UIItemPurchase>(), GetComponent<UIItemPurchaseSpin>()});
}

void UIPetPurchase::OnEnable() {
  buttonGoToSpin = WheelButtonOf(*this);
  selectedPet = ValueText(buttonSelectPet.get());
  if (petPurchaseType == PetPurchaseType::NORMAL) WritePrice(buttonBuyPetByGold, petPrice);
  shownState_.Forget();
  Update();
}

void UIPetPurchase::Update() {
  // This comes before the early return below because the wallet can change while the pet's state
  // does not. With a price of 1000, the button becomes clickable at exactly 1000 and greys out
  // again at 999.
  if (petPurchaseType == PetPurchaseType::NORMAL && buttonBuyPetByGold) {
    if (auto* button = buttonBuyPetByGold->GetComponent<engine::Button>()) {
      button->interactable = WalletTotal() >= petPrice;
    }
  }
  const int state = ItemState::Read(selectedPet);
  if (!shownState_.Changes(state)) return;
  const CellButtons b = Pet(state, petPurchaseType);
  // The lock over the picture: full while the pet is not owned.
  if (engine::GameObject* lock = ChildAtPath(transform(), {0, 2, 0})) {
    if (auto* image = lock->GetComponent<engine::Image>()) {
      image->fillAmount = state == ItemState::kOwned || state == ItemState::kInUse ? 0.f : 1.f;
    }
  }
  SetShown(buttonBuyPetByGold.get(), b.gold);
  SetShown(buttonGoToSpin.get(), b.wheel);
  SetShown(buttonBuyPetByAds.get(), b.ads);
  SetShown(buttonSelectPetToFollow.get(), b.equip);
  SetShown(buttonMakePetToUnfollow.get(), b.inUse);
}

void UIPetPurchaseTypeController::OnEnable() {
  auto* forGold = GetComponent<UIPetPurchase>();
  auto* ofTheWheel = GetComponent<UIPetPurchaseSpin>();
  auto* ofAChest = GetComponent<UIPetPurchaseChest>();
  // Any type other than NORMAL or SPIN takes the chest component. If the cell lacks the chosen
  // component, `on` is null and the others are still disabled.
  engine::Component* on = petPurchaseType == PetPurchaseType::NORMAL ? static_cast<engine::Component*>(forGold)
                          : petPurchaseType == PetPurchaseType::SPIN ? static_cast<engine::Component*>(ofTheWheel)
                                                                     : ofAChest;
  EnableOnly(on, {forGold, ofTheWheel, ofAChest});
}

void UIPetPurchaseTypeController::OnDisable() {
  EnableOnly(nullptr,
             {GetComponent<UIPetPurchase>(), GetComponent<UIPetPurchaseSpin>(), GetComponent<UIPetPurchaseChest>()});
}

}  // namespace game
