/*
 * Lets the buttons of a skin cell select, buy and equip its skin, and counts the advertisements
 * watched towards it. OnEnable works out the skin's name and the shared store objects, and the
 * click handlers then act on that name. Both ways of buying mark the skin owned and go on to
 * SelectSkinHiderToEquip, which puts it in use and previews it through SelectSkinHider. The
 * advertisement path needs a UIButtonBuySkinByAds on the same object, which keeps the count in
 * StoredPrefs. The current highlight is shared by the whole class, so selecting one cell clears
 * the frame of the one before.
 */
#include "game/store/button_skin_store.h"

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/core/stored_prefs.h"
#include "game/meta/screen_services.h"
#include "game/store/store_items.h"
#include "game/store/ui_store.h"

namespace game {
namespace {

constexpr std::string_view kBackButtonWord = "Back";

void ShowPicture(const engine::GameObject* pictures, const std::string& item, engine::RawImage* shown) {
  const engine::RawImage* picture = PictureOf(pictures, item);
  // An item without a picture leaves the previous texture in place.
  if (picture && shown) shown->texture = picture->texture;
}

}  // namespace

ENGINE_COMPONENT(ButtonSkinStore) {
  t.field("playerSkinHiderModel", &ButtonSkinStore::playerSkinHiderModel)
      .field("buttonSelectSkin", &ButtonSkinStore::buttonSelectSkin)
      .field("buttonBuySkinByAds", &ButtonSkinStore::buttonBuySkinByAds)
      .field("buttonBuySkinByGold", &ButtonSkinStore::buttonBuySkinByGold)
      .field("skinPreview", &ButtonSkinStore::skinPreview)
      .field("selectedSkin", &ButtonSkinStore::selectedSkin)
      .field("selectSkinFrame", &ButtonSkinStore::selectSkinFrame)
      .field("playerSkinHiderModelPreview", &ButtonSkinStore::playerSkinHiderModelPreview)
      .field("storeUI", &ButtonSkinStore::storeUI)
      .field("skinRenderTexture", &ButtonSkinStore::skinRenderTexture)
      .field("notEnoughGoldNote", &ButtonSkinStore::notEnoughGoldNote)
      .method("SelectSkinHider", &ButtonSkinStore::SelectSkinHider)
      .method("SelectSkinHiderToEquip", &ButtonSkinStore::SelectSkinHiderToEquip)
      .method("MakeSkinHiderUnequip", &ButtonSkinStore::MakeSkinHiderUnequip)
      .method("BuySkinHiderByGold", &ButtonSkinStore::BuySkinHiderByGold)
      .method("BuySkinHiderByAds", &ButtonSkinStore::BuySkinHiderByAds)
      .method("GoToSpinner", &ButtonSkinStore::GoToSpinner)
      .method("BackToMainMenu", &ButtonSkinStore::BackToMainMenu);
}
ENGINE_COMPONENT(UIButtonBuySkinByAds) {
  t.field("adsWatchedCount", &UIButtonBuySkinByAds::adsWatchedCount)
      .field("adsToWatchToPurchase", &UIButtonBuySkinByAds::adsToWatchToPurchase);
}
ENGINE_STATICS(ButtonSkinStore);

void ButtonSkinStore::ResetStatics() { currentSelectSkinFrame = nullptr; }

std::string ButtonSkinStore::CellSkin() const { return ValueText(buttonSelectSkin.get()); }

void ButtonSkinStore::OnEnable() {
  if (const UIStore* store = StoreAbove(*this)) {
    // Only unset references are taken from the store, so one already set on the button wins.
    DefaultTo(storeUI, engine::Ref<engine::GameObject>(&store->gameObject()));
    DefaultTo(playerSkinHiderModel, store->playerSkinHiderModel);
    DefaultTo(skinRenderTexture, store->skinRenderTexture);
    DefaultTo(playerSkinHiderModelPreview, store->playerSkinHiderModelPreview);
    DefaultTo(skinPreview, store->skinPreview);
  }
  // The note is looked up again on every enable and hidden, so a refusal from an earlier visit
  // does not stay on screen.
  notEnoughGoldNote = storeUI ? ChildAtPath(storeUI->transform(), {0, 0, 0, 3}) : nullptr;
  SetShown(notEnoughGoldNote.get(), false);
  // A button with "Back" anywhere in its object's name belongs to no cell, so no highlight frame
  // is looked up for it.
  if (gameObject().name.find(kBackButtonWord) == std::string::npos) selectSkinFrame = CellFrame(transform());
  selectedSkin = CellSkin();
  if (!buttonSelectSkin) return;
  if (engine::GameObject* image = ChildNamed(buttonSelectSkin->transform(), "Image")) {
    ShowPicture(playerSkinHiderModelPreview.get(), selectedSkin, image->GetComponent<engine::RawImage>());
  }
}

void ButtonSkinStore::SelectSkinHider() {
  // The highlight moves to this cell, then the render set-up and the large preview follow, all by
  // the same skin name.
  MoveHighlight(currentSelectSkinFrame, selectSkinFrame.get());
  ShowOnlyChild(skinRenderTexture.get(), selectedSkin);
  ShowPicture(playerSkinHiderModelPreview.get(), selectedSkin, skinPreview.get());
}

void ButtonSkinStore::SelectSkinHiderToEquip() {
  if (playerSkinHiderModel) {
    ItemState::Equip(playerSkinHiderModel->transform(), selectedSkin);
  } else {
    ItemState::Write(selectedSkin, ItemState::kInUse);
  }
  SelectSkinHider();
}

void ButtonSkinStore::BuySkinHiderByGold() {
  const std::optional<int> price = PriceOnButton(gameObject());
  if (!price) return;
  // A wallet of 500 pays a price of 500, while 499 shows the note and leaves both wallet and skin
  // untouched.
  if (WalletTotal() < *price) {
    SetShown(notEnoughGoldNote.get(), true);
    return;
  }
  PlaySfx(kBuySound);
  // Owned is a passing state here: equipping below turns it into in use.
  ItemState::Write(selectedSkin, ItemState::kOwned);
  PayFromWallet(*price);
  SelectSkinHiderToEquip();
}

void ButtonSkinStore::BuySkinHiderByAds() {
  const engine::Ref<ButtonSkinStore> self(this);
  // The advertisement ends later, when this button may be gone, so the callback holds a handle and
  // tests it instead of keeping a bare pointer.
  GrantAfterRewardedAd(kBuyByAdPlacement, [self] {
    if (self) self->BuySkinHiderByAdsReal(0);
  });
}

void ButtonSkinStore::BuySkinHiderByAdsReal(int /*adResult*/) {
  PlaySfx(kBuySound);
  UIButtonBuySkinByAds* counter = GetComponent<UIButtonBuySkinByAds>();
  if (!counter) return;
  counter->CountOne();
  // With a target of 2, the first advertisement leaves the count at 1 and grants nothing; the
  // second reaches 2 and equips the skin.
  if (counter->adsWatchedCount >= counter->adsToWatchToPurchase) {
    ItemState::Write(selectedSkin, ItemState::kOwned);
    SelectSkinHiderToEquip();
  }
}

void ButtonSkinStore::GoToSpinner() { GoToLuckyWheel(); }

void ButtonSkinStore::BackToMainMenu() { SetShown(storeUI.get(), false); }

std::string UIButtonBuySkinByAds::Skin() const {
  const ButtonSkinStore* cell = GetComponent<ButtonSkinStore>();
  return cell ? cell->CellSkin() : std::string();
}

void UIButtonBuySkinByAds::OnEnable() {
  adsWatchedCount = StoredPrefs::Read(Keys::AdsWatchedCount(Skin()));
  ShowLabel();
}

void UIButtonBuySkinByAds::Update() {
  // The count is a public field, so a change made outside CountOne reaches the label here, on the
  // next update.
  if (adsWatchedCount != shownCount_) ShowLabel();
}

void UIButtonBuySkinByAds::OnDisable() {
  StoredPrefs::Write(Keys::AdsWatchedCount(Skin()), adsWatchedCount);
}

void UIButtonBuySkinByAds::CountOne() {
  ++adsWatchedCount;
  StoredPrefs::Write(Keys::AdsWatchedCount(Skin()), adsWatchedCount);
  StoredPrefs::Save();
  ShowLabel();
}

void UIButtonBuySkinByAds::ShowLabel() {
  // Recording the count first stops Update from rebuilding the label until the number changes
  // again.
  shownCount_ = adsWatchedCount;
  if (engine::Text* label = TextOnChild(&gameObject(), 0)) {
    label->text = "Get " + std::to_string(adsWatchedCount) + "/" + std::to_string(adsToWatchToPurchase);
  }
}

}  // namespace game
