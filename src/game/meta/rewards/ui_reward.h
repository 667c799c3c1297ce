#pragma once
// The reward boxes: a grid of closed boxes opened one key each. All hold gold but one, which
// holds the best prize, a pet not owned yet, pictured at the top. Once the keys run out the
// player may leave or watch an advertisement for three more keys; leaving takes the keys left.
//
// The boxes are the children named "...Box..." at child path 0 -> 2 -> 0 of the screen; each has
// child 0 "Content" and child 1 "Cover" (the lid). A content has child 1, the gold icon; child 2,
// the item picture; child 3 "Value", the prize's text (a gold amount, or the pet's name).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class RawImage;
}  // namespace engine

namespace game {

class UIReward : public engine::Component {
 public:
  static constexpr int kPrizeCount = 9;

  std::string bestPrizeName;
  engine::Ref<engine::RawImage> bestPrizeImage;
  engine::Ref<engine::GameObject> petModelPreview;  // one picture per pet, named by the pet
  // The pets' render set-ups: on while the screen is open, so the pictures hold their pets.
  engine::Ref<engine::GameObject> petRenderTexture;
  engine::Ref<engine::GameObject> buttonDone, buttonX3Key;
  std::vector<std::string> prizesList;  // the gold amounts, one per box
  inline static bool didPlayerUnboxTheFirstTime = false;
  inline static bool didPlayerWatchAds = false;
  int minGold = 10, maxGold = 50;  // gold prizes are in [minGold, maxGold)
  int randomPivot = 0;             // the box drawn for the best prize
  // The boxes' contents in box order; the grid's boxes when left empty.
  std::vector<engine::Ref<engine::GameObject>> prizesContentList;
  // Every closed box of every opening so far (never cleared, so the draw's weights follow it).
  std::vector<engine::Ref<engine::GameObject>> boxListToBringSkinOrPet;

  static void ActivateBringingSkinOrPetToBox() { didPlayerWatchAds = true; }
  static void ActivateButtonAppear() { didPlayerUnboxTheFirstTime = true; }
  void CheckBringingSkinOrPetToBox();

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  static void ResetStatics();

 private:
  std::vector<engine::GameObject*> Boxes() const;
  void CloseEveryBox();
  void DrawPrizes();
  void FillBoxes();
  void PlaceBestPrize();
};

// On each box (BoxOnClick) and on the screen's buttons.
class ButtonReward : public engine::Component {
 public:
  static constexpr const char* kOpenSound = "KLV_SFXBuySkin";
  static constexpr const char* kMoreKeysPlacement = "KLV_x3_keys";

  engine::Ref<engine::GameObject> rewardUI;
  std::string rewardValue;  // what the opened box holds

  void BoxOnClick();
  void ButtonX3KeysOnClick();
  void X3Keys(int adResult);
  void ButtonRecoverKey();
  void OpenRewardUI();
  void CloseRewardUI();

  void OnDisable() override;

 private:
  void CheckKindOfRewards(const std::string& text);
};

}  // namespace game
