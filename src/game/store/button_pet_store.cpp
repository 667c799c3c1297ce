/*
 * Handles the buttons of a pet cell: previewing, buying and following a pet. OnEnable takes its
 * references from the store UI above and reads the pet's key from the select button; the other
 * handlers use that key for the item's state and its picture. Both ways of buying mark the pet as
 * owned and then go through SelectPetToFollow, which puts it in use and ends with the preview. The
 * highlighted frame is static, so all cells share it.
 */
#include "game/store/button_pet_store.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/ui/raw_image.h"
#include "game/meta/screen_services.h"
#include "game/store/button_skin_store.h"
#include "game/store/store_items.h"
#include "game/store/ui_store.h"

namespace game {
namespace {

constexpr std::string_view kBackButtonWord = "Back";

}  // namespace

ENGINE_COMPONENT(ButtonPetStore) {
  t.field("petModel", &ButtonPetStore::petModel)
      .field("buttonSelectPet", &ButtonPetStore::buttonSelectPet)
      .field("buttonBuyPetByAds", &ButtonPetStore::buttonBuyPetByAds)
      .field("buttonBuyPetByGold", &ButtonPetStore::buttonBuyPetByGold)
      .field("petPreview", &ButtonPetStore::petPreview)
      .field("selectedPet", &ButtonPetStore::selectedPet)
      .field("selectPetFrame", &ButtonPetStore::selectPetFrame)
      .field("storeUI", &ButtonPetStore::storeUI)
      .field("petModelPreview", &ButtonPetStore::petModelPreview)
      .field("petRenderTexture", &ButtonPetStore::petRenderTexture)
      .field("exclusivePetNote", &ButtonPetStore::exclusivePetNote)
      .method("SelectPetToPreview", &ButtonPetStore::SelectPetToPreview)
      .method("SelectPetToFollow", &ButtonPetStore::SelectPetToFollow)
      .method("MakePetToUnfollow", &ButtonPetStore::MakePetToUnfollow)
      .method("BuyPetByGold", &ButtonPetStore::BuyPetByGold)
      .method("BuyPetByAds", &ButtonPetStore::BuyPetByAds)
      .method("GoToSpinner", &ButtonPetStore::GoToSpinner)
      .method("BackToMainMenu", &ButtonPetStore::BackToMainMenu);
}
ENGINE_STATICS(ButtonPetStore);

void ButtonPetStore::ResetStatics() { currentSelectPetFrame = nullptr; }

void ButtonPetStore::OnEnable() {
  if (const UIStore* store = StoreAbove(*this)) {
    DefaultTo(storeUI, engine::Ref<engine::GameObject>(&store->gameObject()));
    DefaultTo(petModel, store->petModel);
    DefaultTo(petRenderTexture, store->petRenderTexture);
    DefaultTo(petModelPreview, store->playerPetModelPreview);
    DefaultTo(petPreview, store->petPreview);
  }
  // Looked up after storeUI has had its fallback, and by position, so reordering the children of
  // the store UI changes what is found here.
  exclusivePetNote = storeUI ? ChildAtPath(storeUI->transform(), {0, 0, 0, 2}) : nullptr;
  SetShown(exclusivePetNote.get(), false);
  selectPetFrame = CellFrame(transform());
  selectedPet = ValueText(buttonSelectPet.get());
  // What follows only puts the pet's picture on the select button, so a component without that
  // button is done.
  if (!buttonSelectPet) return;
  engine::GameObject* image = ChildNamed(buttonSelectPet->transform(), "Image");
  engine::RawImage* shown = image ? image->GetComponent<engine::RawImage>() : nullptr;
  const engine::RawImage* picture = PictureOf(petModelPreview.get(), selectedPet);
  if (shown && picture) shown->texture = picture->texture;
}

void ButtonPetStore::SelectPetToPreview() {
  MoveHighlight(currentSelectPetFrame, selectPetFrame.get());
  // The highlight moves for a back button too, but there is no pet to show. The word may stand
  // anywhere in the object's name and is case-sensitive.
  if (gameObject().name.find(kBackButtonWord) != std::string::npos) return;
  // A pet not yet owned brings up the note and leaves the previous preview in place.
  if (ItemState::Read(selectedPet) == ItemState::kNotOwned) {
    SetShown(exclusivePetNote.get(), true);
    return;
  }
  SetShown(exclusivePetNote.get(), false);
  ShowOnlyChild(petRenderTexture.get(), selectedPet);
  if (petPreview) {
    petPreview->color.a = 1.f;
    if (const engine::RawImage* picture = PictureOf(petModelPreview.get(), selectedPet)) {
      petPreview->texture = picture->texture;
    }
  }
}

void ButtonPetStore::SelectPetToFollow() {
  if (petModel) {
    ItemState::Equip(petModel->transform(), selectedPet);
  } else {
    ItemState::Write(selectedPet, ItemState::kInUse);
  }
  // Comes after the state change, because the preview stops at the note while the pet is still
  // marked as not owned.
  SelectPetToPreview();
}

// Without a price on the button nothing happens. A wallet equal to the price is enough: with a
// price of 500, a total of 500 buys and 499 only logs.
void ButtonPetStore::BuyPetByGold() {
  const std::optional<int> price = PriceOnButton(gameObject());
  if (!price) return;
  if (WalletTotal() < *price) {
    engine::log::Info("Not enough gold");
    return;
  }
  PlaySfx(ButtonSkinStore::kBuySound);
  ItemState::Write(selectedPet, ItemState::kOwned);
  PayFromWallet(*price);
  SelectPetToFollow();
}

void ButtonPetStore::BuyPetByAds() {
  // The reward callback may run after this cell is gone, so it holds a Ref and tests it, where a
  // bare `this` could dangle.
  const engine::Ref<ButtonPetStore> self(this);
  GrantAfterRewardedAd(kBuyByAdPlacement, [self] {
    if (self) self->BuyPetByAdsReal(0);
  });
}

// The result number is ignored; being called is what grants the pet.
void ButtonPetStore::BuyPetByAdsReal(int /*adResult*/) {
  PlaySfx(ButtonSkinStore::kBuySound);
  ItemState::Write(selectedPet, ItemState::kOwned);
  SelectPetToFollow();
}

void ButtonPetStore::GoToSpinner() { GoToLuckyWheel(); }

void ButtonPetStore::BackToMainMenu() { SetShown(storeUI.get(), false); }

}  // namespace game
