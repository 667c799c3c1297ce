// A cell's buttons follow its item's stored state and its purchase type, and a price text is
// read strictly.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../core/game_test_world.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/store/item_purchase.h"
#include "game/store/store_items.h"

namespace game::testing {
namespace {

// The order matters: Shown lists the visible parts in this order, and the expected lists are
// compared as vectors.
constexpr const char* kParts[] = {"ButtonBuyGold", "ButtonGoToSpin", "ButtonBuyAds", "ButtonEquip", "InUse"};

// Builds single cells from the shipped prefabs, without the store around them. Cell prepares one
// and switches it on, and Shown reads back which of its parts are visible.
class CellButtons : public GameTest {
 protected:
  // The shipped cell template for `item`, switched on after `configure` set its type.
  template <class Configure>
  engine::GameObject& Cell(const std::string& prefab, const std::string& item, Configure configure) {
    std::string error;
    engine::GameObject* original = engine::Prefabs::Load(prefab, &error);
    EXPECT_NE(original, nullptr) << error;
    engine::GameObject& holder = world().CreateGameObject("Grid");
    // Under an inactive holder the new cell is not enabled yet, so its components first wake when
    // the item name and the purchase type are in place.
    holder.SetActive(false);
    engine::GameObject& cell = engine::Instantiate(*original, &holder.transform());
    // The cell finds out which item it stands for from this text, so the name is written there and
    // not passed to a component.
    cell.transform().Find("ButtonSelect/Value")->gameObject().GetComponent<engine::Text>()->text = item;
    configure(cell);
    holder.SetActive(true);
    return cell;
  }
  static std::vector<std::string> Shown(const engine::GameObject& cell) {
    std::vector<std::string> shown;
    for (const char* part : kParts) {
      // Looks at each part's own switch, not at its parents', so the answer does not depend on
      // where the cell hangs.
      if (cell.transform().Find(part)->gameObject().activeSelf()) shown.push_back(part);
    }
    return shown;
  }
};

TEST_F(CellButtons, ASkinCellShowsWhatItsStateAndTypeAllow) {
  struct Case {
    SkinPurchaseType type;
    int state;
    std::vector<std::string> shown;
  };
  // State 0 is not owned, -1 is owned and 1 is in use. Any other number is treated like 0: a
  // normal skin in state 7 offers gold and advertisements again. For a spin skin the way to the
  // wheel takes the place of the gold button, while owned and in-use cells look the same for both
  // types.
  const std::vector<Case> cases = {
      {SkinPurchaseType::NORMAL, 0, {"ButtonBuyGold", "ButtonBuyAds"}},
      {SkinPurchaseType::NORMAL, -1, {"ButtonEquip"}},
      {SkinPurchaseType::NORMAL, 1, {"InUse"}},
      {SkinPurchaseType::NORMAL, 7, {"ButtonBuyGold", "ButtonBuyAds"}},
      {SkinPurchaseType::SPIN, 0, {"ButtonGoToSpin", "ButtonBuyAds"}},
      {SkinPurchaseType::SPIN, -1, {"ButtonEquip"}},
      {SkinPurchaseType::SPIN, 1, {"InUse"}},
      {SkinPurchaseType::SPIN, -3, {"ButtonGoToSpin", "ButtonBuyAds"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " in state " + std::to_string(c.state));
    Restart();
    // The state is stored before the cell is built, so the cell finds it when it is switched on.
    ItemState::Write("SkinJock", c.state);
    engine::GameObject& cell = Cell("prefabs/ui/store/skin_cell.json", "SkinJock", [&](engine::GameObject& cell) {
      // The type is kept in two components: the controller picks which purchase component runs,
      // and the purchase component has its own copy.
      cell.GetComponent<UISkinPurchaseTypeController>()->skinPurchaseType = c.type;
      cell.GetComponent<UIItemPurchase>()->skinPurchaseType = c.type;
    });
    Step();
    EXPECT_EQ(Shown(cell), c.shown);
    // Both purchase components sit on the same cell, and just the one matching the type may stay
    // enabled; otherwise two of them would set the same buttons.
    EXPECT_EQ(cell.GetComponent<UIItemPurchase>()->enabled(), c.type == SkinPurchaseType::NORMAL);
    EXPECT_EQ(cell.GetComponent<UIItemPurchaseSpin>()->enabled(), c.type == SkinPurchaseType::SPIN);
  }
}

TEST_F(CellButtons, APetCellShowsWhatItsStateAndTypeAllowAndLocksWhatIsNotOwned) {
  struct Case {
    PetPurchaseType type;
    int state;
    std::vector<std::string> shown;
    float lock;
  };
  // The lock image is filled, 1, as long as the pet is not owned and empty, 0, once it is owned or
  // in use. The unknown state 4 locks the pet just like 0.
  const std::vector<Case> cases = {
      {PetPurchaseType::NORMAL, 0, {"ButtonBuyGold", "ButtonBuyAds"}, 1.f},
      {PetPurchaseType::NORMAL, -1, {"ButtonEquip"}, 0.f},
      {PetPurchaseType::NORMAL, 1, {"InUse"}, 0.f},
      {PetPurchaseType::NORMAL, 4, {"ButtonBuyGold", "ButtonBuyAds"}, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Restart();
    ItemState::Write("PetFox", c.state);
    engine::GameObject& cell = Cell("prefabs/ui/store/pet_cell.json", "PetFox", [&](engine::GameObject& cell) {
      cell.GetComponent<UIPetPurchaseTypeController>()->petPurchaseType = c.type;
      cell.GetComponent<UIPetPurchase>()->petPurchaseType = c.type;
    });
    Step();
    EXPECT_EQ(Shown(cell), c.shown);
    EXPECT_FLOAT_EQ(cell.transform().Find("Card/LockHolder/Lock")->gameObject().GetComponent<engine::Image>()->fillAmount,
                    c.lock);
  }
  // The wheel's and the chests' pets switch the gold cell off for their placeholders.
  for (PetPurchaseType type : {PetPurchaseType::SPIN, PetPurchaseType::CHEST}) {
    Restart();
    engine::GameObject& cell = Cell("prefabs/ui/store/pet_cell.json", "PetFox", [&](engine::GameObject& cell) {
      // Only the controller gets the type here, since the checks are about which component it
      // leaves enabled. No frame is stepped before them, so the choice must already be made while
      // the cell is being switched on.
      cell.GetComponent<UIPetPurchaseTypeController>()->petPurchaseType = type;
    });
    EXPECT_FALSE(cell.GetComponent<UIPetPurchase>()->enabled());
    EXPECT_EQ(cell.GetComponent<UIPetPurchaseSpin>()->enabled(), type == PetPurchaseType::SPIN);
    EXPECT_EQ(cell.GetComponent<UIPetPurchaseChest>()->enabled(), type == PetPurchaseType::CHEST);
  }
}

// Needs no world: the parser works on the text alone.
TEST(StorePrice, OnlyAWholeNumberOfZeroOrMoreIsAPrice) {
  struct Case {
    std::string text;
    std::optional<int> price;
  };
  // No price is different from a price of 0, which is why the result is optional. Spaces, signs
  // and exponents are refused, "1O00" holds a letter O, and 99999999999 is more than a 32-bit int
  // can hold (2147483647).
  const std::vector<Case> cases = {
      {"1000", 1000}, {"0", 0},           {"", std::nullopt},     {" 5", std::nullopt},
      {"5 ", std::nullopt}, {"+5", std::nullopt}, {"-5", std::nullopt}, {"1e3", std::nullopt},
      {"1O00", std::nullopt}, {"99999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePrice(c.text), c.price) << "\"" << c.text << "\"";
}

}  // namespace
}  // namespace game::testing
