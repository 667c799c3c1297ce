/*
 * Opens and closes the shipped store through the main menu's own buttons and gives tests short
 * ways to its cells. Cells are found by path: a grid, the item's name and the part inside the
 * cell. Gold and item states are read and written in the stored preferences, so a test can prepare
 * them before the store opens.
 */
#pragma once
// The shipped store, opened from the shipped main menu, with helpers to reach its cells.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/core/stored_prefs.h"
#include "../meta/round_flow_fixture.h"
#include "game/store/button_pet_store.h"
#include "game/store/button_skin_store.h"
#include "game/store/store_items.h"
#include "game/store/ui_store.h"
#include "game/ui/ui_controller.h"

namespace game::store_testing {

class StoreTest : public flow_testing::RoundFlowTest {
 protected:
  static constexpr const char* kStore = "/Canvas/StoreUI";
  // The grid paths end in a slash because a cell's name is appended directly.
  static constexpr const char* kSkinGrid = "/Canvas/StoreUI/Layout/SkinTab/Grid/";
  static constexpr const char* kPetGrid = "/Canvas/StoreUI/Layout/PetTab/Grid/";

  void OpenSkins() {
    Component<ButtonStore>("/Canvas/MainMenuUI/ButtonStore")->OpenSkinStore();
    Frames(2);
  }
  void OpenPets() {
    Component<ButtonStore>("/Canvas/MainMenuUI/ButtonPets")->OpenPetStore();
    Frames(2);
  }
  // Closes the store whichever button opened it.
  void Close() {
    Component<ButtonStore>("/Canvas/MainMenuUI/ButtonStore")->CloseStore();
    Frames(1);
  }
  static void SetGold(int gold) { StoredPrefs::Write(Keys::CurrentGoldCollected, gold); }

  // A button of a cell: "ButtonSelect", "ButtonBuyGold", "ButtonBuyAds", "ButtonEquip", "InUse".
  static std::string SkinCell(const std::string& skin, const std::string& part) {
    // "SkinJock" and "InUse" give "/Canvas/StoreUI/Layout/SkinTab/Grid/SkinJock/InUse".
    return kSkinGrid + skin + "/" + part;
  }
  static std::string PetCell(const std::string& pet, const std::string& part) { return kPetGrid + pet + "/" + part; }
  ButtonSkinStore* SkinButton(const std::string& skin, const std::string& part) {
    return Component<ButtonSkinStore>(SkinCell(skin, part));
  }
  ButtonPetStore* PetButton(const std::string& pet, const std::string& part) {
    return Component<ButtonPetStore>(PetCell(pet, part));
  }
  static int State(const std::string& item) { return ItemState::Read(item); }
  std::string TextOf(const std::string& path) {
    engine::Text* text = Component<engine::Text>(path);
    // A missing text component reads as an empty text.
    return text ? text->text : "";
  }
  UIStore* Store() { return Component<UIStore>(kStore); }
};

}  // namespace game::store_testing
