/*
 * Runs the store screen: opening it, its skin and pet tabs, the previews of the items in use, and
 * the wallet label. ButtonStore records the wanted tab in the static UIStore::currentTab and
 * switches the store on; UIStore::OnEnable then builds the previews and shows that tab.
 * UITabButton changes tabs while the store is open, using the same ShowStoreTab as UIStore but its
 * own references. StoreWallet works apart from the rest and follows the stored gold total.
 */
#include "game/store/ui_store.h"

#include "engine/core/game_object.h"
#include "engine/core/statics.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/stored_prefs.h"
#include "game/meta/screen_services.h"
#include "game/services/ingame_ad_manager.h"
#include "game/store/store_items.h"

namespace game {
namespace {

// Only the image component is switched, not the header object, so the header stays active in both
// states.
void SetImageEnabled(engine::GameObject* header, bool on) {
  if (!header) return;
  if (auto* image = header->GetComponent<engine::Image>()) image->SetEnabled(on);
}

// The "on" header's icon (its child 0).
void SetIconShown(engine::GameObject* header, bool on) {
  if (header && header->transform().childCount() > 0) {
    SetShown(&header->transform().GetChild(0)->gameObject(), on);
  }
}

void SetClickable(engine::Button* button, bool on) {
  if (button) button->interactable = on;
}

void SetAlpha(engine::RawImage* image, float alpha) {
  if (image) image->color.a = alpha;
}

// Shows the setup of the family's item in use (and its picture on `preview`); hides the others.
// True when one is in use.
bool ShowItemInUse(engine::GameObject* setups, engine::GameObject* pictures, engine::RawImage* preview) {
  // Without set-ups nothing counts as in use, and the preview keeps its texture.
  if (!setups) return false;
  bool found = false;
  for (engine::Transform* child : setups->transform().children()) {
    engine::GameObject& setup = child->gameObject();
    const bool inUse = ItemState::Read(setup.name) == ItemState::kInUse;
    // Set-ups are matched to stored states by their object names, so renaming one cuts it off from
    // its item.
    SetShown(&setup, inUse);
    if (!inUse) continue;
    found = true;
    const engine::RawImage* picture = PictureOf(pictures, setup.name);
    // If two items were stored as in use, both set-ups would show and the later child's picture
    // would end up on the preview.
    if (picture && preview) preview->texture = picture->texture;
  }
  return found;
}

}  // namespace

// Puts every part in a definite state for the chosen tab, so it can be called whatever was shown
// before. With `skinOn` true, the skin header's image and icon and the skin page show, along with
// the pet tab's "off" header. Only the pet button can then be clicked, because the open tab's own
// button is disabled.
void ShowStoreTab(const StoreTabParts& parts, bool skinOn) {
  SetImageEnabled(parts.tabOnSkin, skinOn);
  SetIconShown(parts.tabOnSkin, skinOn);
  SetShown(parts.tabOffSkin, !skinOn);
  SetImageEnabled(parts.tabOnPet, !skinOn);
  SetIconShown(parts.tabOnPet, !skinOn);
  SetShown(parts.tabOffPet, skinOn);
  SetShown(parts.skinTab, skinOn);
  SetShown(parts.petTab, !skinOn);
  SetClickable(parts.buttonSkinTab, !skinOn);
  SetClickable(parts.buttonPetTab, skinOn);
}

ENGINE_COMPONENT(UIStore) {
  t.field("tabOffSkin", &UIStore::tabOffSkin)
      .field("tabOnSkin", &UIStore::tabOnSkin)
      .field("tabOffPet", &UIStore::tabOffPet)
      .field("tabOnPet", &UIStore::tabOnPet)
      .field("buttonSkinTab", &UIStore::buttonSkinTab)
      .field("buttonPetTab", &UIStore::buttonPetTab)
      .field("skinTab", &UIStore::skinTab)
      .field("petTab", &UIStore::petTab)
      .field("petRenderTexture", &UIStore::petRenderTexture)
      .field("skinRenderTexture", &UIStore::skinRenderTexture)
      .field("playerPetModelPreview", &UIStore::playerPetModelPreview)
      .field("playerSkinHiderModelPreview", &UIStore::playerSkinHiderModelPreview)
      .field("skinPreview", &UIStore::skinPreview)
      .field("petPreview", &UIStore::petPreview)
      .field("didPlayerHavePetFollowing", &UIStore::didPlayerHavePetFollowing)
      .field("playerSkinHiderModel", &UIStore::playerSkinHiderModel)
      .field("petModel", &UIStore::petModel);
}
ENGINE_COMPONENT(ButtonStore) {
  t.field("storeUI", &ButtonStore::storeUI)
      .field("skinTab", &ButtonStore::skinTab)
      .field("petTab", &ButtonStore::petTab)
      .method("OpenSkinStore", &ButtonStore::OpenSkinStore)
      .method("OpenPetStore", &ButtonStore::OpenPetStore)
      .method("CloseStore", &ButtonStore::CloseStore);
}
ENGINE_COMPONENT(UITabButton) {
  t.field("tabOffSkin", &UITabButton::tabOffSkin)
      .field("tabOnSkin", &UITabButton::tabOnSkin)
      .field("tabOffPet", &UITabButton::tabOffPet)
      .field("tabOnPet", &UITabButton::tabOnPet)
      .field("buttonSkinTab", &UITabButton::buttonSkinTab)
      .field("buttonPetTab", &UITabButton::buttonPetTab)
      .field("tabSkin", &UITabButton::tabSkin)
      .field("tabPet", &UITabButton::tabPet)
      .field("petRenderTexture", &UITabButton::petRenderTexture)
      .field("skinRenderTexture", &UITabButton::skinRenderTexture)
      .method("SwitchToSkinTab", &UITabButton::SwitchToSkinTab)
      .method("SwitchToPetTab", &UITabButton::SwitchToPetTab);
}
ENGINE_COMPONENT(StoreWallet) {}
ENGINE_COMPONENT(UITabSkin) { t.field("skinPreview", &UITabSkin::skinPreview); }
ENGINE_COMPONENT(UITabPet) { t.field("petPreview", &UITabPet::petPreview); }
ENGINE_STATICS(UIStore);

// The tab choice is static and would otherwise carry over. Null makes the next opening start on
// the skin tab.
void UIStore::ResetStatics() { currentTab = nullptr; }

void UIStore::OnEnable() {
  if (GameManager::EnableAds()) ShowBanner();
  // Guarantees the base skin is at least usable: a state of not owned becomes in use, while owned
  // or in use is left alone. This must precede BuildPreviews, which looks for the skin in use.
  if (StoredPrefs::Read(Keys::SkinHiderBase) == ItemState::kNotOwned) {
    StoredPrefs::Write(Keys::SkinHiderBase, ItemState::kInUse);
  }
  // Cleared first because BuildPreviews only ever sets it to true.
  didPlayerHavePetFollowing = false;
  // OnDisable switches both render roots off, so they have to come back on before their children
  // can draw.
  SetShown(petRenderTexture.get(), true);
  SetShown(skinRenderTexture.get(), true);
  BuildPreviews();
  // The first test keeps an unset currentTab from matching an unset petTab; null belongs to the
  // skin branch. A tab that is neither of this store's two leaves the tabs as they are.
  if (currentTab && currentTab == petTab) {
    InitializePetTab();
  } else if (!currentTab || currentTab == skinTab) {
    InitializeSkinTab();
  }
}

void UIStore::BuildPreviews() {
  ShowItemInUse(skinRenderTexture.get(), playerSkinHiderModelPreview.get(), skinPreview.get());
  if (ShowItemInUse(petRenderTexture.get(), playerPetModelPreview.get(), petPreview.get())) {
    didPlayerHavePetFollowing = true;
  } else {
    SetAlpha(petPreview.get(), 0.f);
  }
}

StoreTabParts UIStore::Parts() const {
  // The order must follow the fields of StoreTabParts, since they are filled by position.
  return {tabOffSkin.get(), tabOnSkin.get(), tabOffPet.get(), tabOnPet.get(),
          buttonSkinTab.get(), buttonPetTab.get(), skinTab.get(), petTab.get()};
}

void UIStore::InitializeSkinTab() { ShowStoreTab(Parts(), true); }
void UIStore::InitializePetTab() { ShowStoreTab(Parts(), false); }

void UIStore::OnDisable() {
  IngameAdManager* ads = IngameAdManager::Instance.get();
  // The flag lives on the ad manager rather than on the store, so the interstitial is requested on
  // the first close with ads enabled and not again while the flag stays set.
  if (GameManager::EnableAds() && ads && !ads->hasPlayerOpenedStoreOnce) {
    ShowInterstitial(kAfterShoppingPlacement);
    ads->hasPlayerOpenedStoreOnce = true;
  }
  // The render roots are referenced separately from the store, so they are switched off here to
  // stop their set-ups drawing once it closes.
  if (petRenderTexture && skinRenderTexture) {
    petRenderTexture->SetActive(false);
    skinRenderTexture->SetActive(false);
  }
}

void ButtonStore::Open(const engine::Ref<engine::GameObject>& tab) {
  PlayButtonSound();
  // The tab must be set before the store is switched on, because UIStore::OnEnable reads it to
  // choose what to show.
  UIStore::currentTab = tab;
  if (storeUI) storeUI->SetActive(true);
}

void ButtonStore::OpenSkinStore() { Open(skinTab); }
void ButtonStore::OpenPetStore() { Open(petTab); }

void ButtonStore::CloseStore() {
  PlayButtonSound();
  if (storeUI) storeUI->SetActive(false);
}

StoreTabParts UITabButton::Parts() const {
  // Same positional order as UIStore::Parts, with this component's tabSkin and tabPet in the
  // places of the two pages.
  return {tabOffSkin.get(), tabOnSkin.get(), tabOffPet.get(), tabOnPet.get(),
          buttonSkinTab.get(), buttonPetTab.get(), tabSkin.get(), tabPet.get()};
}

void UITabButton::SwitchToSkinTab() { ShowStoreTab(Parts(), true); }
void UITabButton::SwitchToPetTab() { ShowStoreTab(Parts(), false); }

// Shows the total without comparing, as the gold may have changed while the label was off.
void StoreWallet::OnEnable() { Show(StoredPrefs::Read(Keys::CurrentGoldCollected)); }

void StoreWallet::Update() {
  const int total = StoredPrefs::Read(Keys::CurrentGoldCollected);
  // The stored total is polled, so a payment made by any button appears on the next update, and
  // the text is rebuilt only when the number differs.
  if (total != shown_) Show(total);
}

void StoreWallet::Show(int total) {
  // Remembered even when there is no text component, so Update does not retry the same total every
  // frame.
  shown_ = total;
  if (auto* text = GetComponent<engine::Text>()) text->text = std::to_string(total);
}

}  // namespace game
