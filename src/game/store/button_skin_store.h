#pragma once
// The buttons of a skin cell (select, buy with gold, buy with advertisements, equip, go to the
// wheel) and the store's back button. Each finds its cell's skin by the select button's "Value"
// text; the skin's model, render set-up and picture are the same-named children of the player's
// skin root, the render set-up root and the picture root.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class RawImage;
}  // namespace engine

namespace game {

class ButtonSkinStore : public engine::Component {
 public:
  static constexpr const char* kBuyByAdPlacement = "KLV_buy_skin_hider_by_ad";
  static constexpr const char* kBuySound = "KLV_SFXBuySkin";

  engine::Ref<engine::GameObject> playerSkinHiderModel;  // the player's skins, one child each
  engine::Ref<engine::GameObject> buttonSelectSkin, buttonBuySkinByAds, buttonBuySkinByGold;
  engine::Ref<engine::RawImage> skinPreview;
  std::string selectedSkin;
  engine::Ref<engine::GameObject> selectSkinFrame;  // the cell's highlight
  inline static engine::Ref<engine::GameObject> currentSelectSkinFrame;
  engine::Ref<engine::GameObject> playerSkinHiderModelPreview;  // the pictures, one child each
  engine::Ref<engine::GameObject> storeUI;
  engine::Ref<engine::GameObject> skinRenderTexture;  // the render set-ups, one child each
  engine::Ref<engine::GameObject> notEnoughGoldNote;

  void OnEnable() override;

  // The cell's skin, read from the select button (also before this button was enabled).
  std::string CellSkin() const;

  void SelectSkinHider();
  void SelectSkinHiderToEquip();
  // An item in use stays in use until another one is equipped.
  void MakeSkinHiderUnequip() {}
  void BuySkinHiderByGold();
  void BuySkinHiderByAds();
  void BuySkinHiderByAdsReal(int adResult);
  void GoToSpinner();
  void BackToMainMenu();

  static void ResetStatics();
};

// The label of a skin's advertisement button, "Get 1/2", and the count of advertisements
// watched towards it, kept under the skin's name followed by "AdsWatchedCount".
class UIButtonBuySkinByAds : public engine::Component {
 public:
  int adsWatchedCount = 0;
  int adsToWatchToPurchase = 2;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  // One more advertisement watched: kept at once, so a watched advertisement is never lost.
  void CountOne();

 private:
  std::string Skin() const;
  void ShowLabel();

  int shownCount_ = -1;  // the count the label shows
};

}  // namespace game
