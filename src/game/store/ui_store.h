#pragma once
// The store screen: two tabs (skins, pets), a grid of item cells per tab, and a live preview of
// the item in use, rendered by the item's render set-up (a camera drawing its model into a
// render target). Opening it marks the base skin as worn on a fresh install; closing it shows an
// interstitial the first time after each enabling of the in-round advertisement manager.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
}  // namespace engine

namespace game {

// The tab headers and grids both the screen and its tab buttons switch.
struct StoreTabParts {
  engine::GameObject* tabOffSkin;
  engine::GameObject* tabOnSkin;
  engine::GameObject* tabOffPet;
  engine::GameObject* tabOnPet;
  engine::Button* buttonSkinTab;
  engine::Button* buttonPetTab;
  engine::GameObject* skinTab;
  engine::GameObject* petTab;
};
// The skin tab on, the pet tab off (`skinOn`), or the mirror image.
void ShowStoreTab(const StoreTabParts& parts, bool skinOn);

class UIStore : public engine::Component {
 public:
  static constexpr const char* kAfterShoppingPlacement = "KLV_after_shopping";

  engine::Ref<engine::GameObject> tabOffSkin, tabOnSkin, tabOffPet, tabOnPet;
  engine::Ref<engine::Button> buttonSkinTab, buttonPetTab;
  engine::Ref<engine::GameObject> skinTab, petTab;
  // The grid the screen opens on; unset opens the skins.
  inline static engine::Ref<engine::GameObject> currentTab;
  engine::Ref<engine::GameObject> petRenderTexture, skinRenderTexture;
  engine::Ref<engine::GameObject> playerPetModelPreview, playerSkinHiderModelPreview;
  engine::Ref<engine::RawImage> skinPreview, petPreview;
  bool didPlayerHavePetFollowing = false;
  // The player's skin and pet roots. The cells' buttons take these and the screen's other
  // shared parts from here when their own fields are left unset, so a cell template needs no
  // paths outside itself.
  engine::Ref<engine::GameObject> playerSkinHiderModel, petModel;

  void OnEnable() override;
  void OnDisable() override;

  void InitializeSkinTab();
  void InitializePetTab();

  static void ResetStatics();

 private:
  StoreTabParts Parts() const;
  void BuildPreviews();
};

// The main menu's store buttons, and the store's close button.
class ButtonStore : public engine::Component {
 public:
  engine::Ref<engine::GameObject> storeUI;
  engine::Ref<engine::GameObject> skinTab;
  engine::Ref<engine::GameObject> petTab;

  void OpenSkinStore();
  void OpenPetStore();
  void CloseStore();

 private:
  void Open(const engine::Ref<engine::GameObject>& tab);
};

// The two tab headers.
class UITabButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> tabOffSkin, tabOnSkin, tabOffPet, tabOnPet;
  engine::Ref<engine::Button> buttonSkinTab, buttonPetTab;
  engine::Ref<engine::GameObject> tabSkin, tabPet;
  engine::Ref<engine::GameObject> petRenderTexture, skinRenderTexture;

  void SwitchToSkinTab();
  void SwitchToPetTab();

 private:
  StoreTabParts Parts() const;
};

// The wallet as the store shows it: the stored total, followed as it changes. The menu's counter
// behind the store stays the wallet's counter, so it has counted the payment when the store
// closes.
class StoreWallet : public engine::Component {
 public:
  void OnEnable() override;
  void Update() override;

 private:
  void Show(int total);

  int shown_ = 0;
};

// The grids' own markers: they hold the preview references the editor set and do nothing.
class UITabSkin : public engine::Component {
 public:
  engine::Ref<engine::RawImage> skinPreview;
};
class UITabPet : public engine::Component {
 public:
  engine::Ref<engine::RawImage> petPreview;
};

}  // namespace game
