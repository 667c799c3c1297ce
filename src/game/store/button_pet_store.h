#pragma once
// The buttons of a pet cell (preview, buy with gold, buy with an advertisement, follow, go to the
// wheel) and the pet tab's back button, keyed like the skin cells by the select button's "Value".
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class RawImage;
}  // namespace engine

namespace game {

class ButtonPetStore : public engine::Component {
 public:
  static constexpr const char* kBuyByAdPlacement = "KLV_buy_pet_by_ad";

  engine::Ref<engine::GameObject> petModel;  // the player's pets, one child each
  engine::Ref<engine::GameObject> buttonSelectPet, buttonBuyPetByAds, buttonBuyPetByGold;
  engine::Ref<engine::RawImage> petPreview;
  std::string selectedPet;
  engine::Ref<engine::GameObject> selectPetFrame;
  inline static engine::Ref<engine::GameObject> currentSelectPetFrame;
  engine::Ref<engine::GameObject> storeUI;
  engine::Ref<engine::GameObject> petModelPreview;   // the pictures, one child each
  engine::Ref<engine::GameObject> petRenderTexture;  // the render set-ups, one child each
  engine::Ref<engine::GameObject> exclusivePetNote;

  void OnEnable() override;

  void SelectPetToPreview();
  void SelectPetToFollow();
  // A pet that follows keeps following until another one is chosen.
  void MakePetToUnfollow() {}
  void BuyPetByGold();
  void BuyPetByAds();
  void BuyPetByAdsReal(int adResult);
  void GoToSpinner();
  void BackToMainMenu();

  static void ResetStatics();
};

}  // namespace game
