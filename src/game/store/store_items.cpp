/*
 * Gives the store's screens their shared operations on items, prices and the object tree. An
 * item's name ties everything together: it forms the key of the stored state and also finds the
 * matching child under a model, set-up or picture root. The lookups answer null or empty when
 * something is missing, and SetShown accepts null, so callers can chain them without checks.
 * Purchases read a price, compare it with the stored wallet total, and only then pay.
 */
#include "game/store/store_items.h"

#include <charconv>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/core/stored_prefs.h"
#include "game/store/ui_store.h"
#include "game/ui/ui_controller.h"
#include "game/world/gold_collected_show.h"

namespace game {

namespace ItemState {

int Read(std::string_view item) { return StoredPrefs::Read(Keys::ItemOwnership(item)); }

void Write(std::string_view item, int state) {
  // This does not call Save; Equip does so once, after its whole group of writes.
  StoredPrefs::Write(Keys::ItemOwnership(item), state);
}

void Equip(const engine::Transform& family, std::string_view item) {
  for (engine::Transform* child : family.children()) {
    const std::string& name = child->gameObject().name;
    // Only the item in use is stepped down, so items not owned stay that way. With A owned, B in
    // use and C not owned, equipping A makes B owned and A in use, and leaves C alone.
    if (Read(name) == kInUse) Write(name, kOwned);
  }
  // Written after the loop, because the item may itself be a child already in use and would
  // otherwise be stepped down to owned.
  Write(item, kInUse);
  StoredPrefs::Save();
}

}  // namespace ItemState

std::optional<int> ParsePrice(std::string_view text) {
  int price = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, price);
  // The whole text must be consumed: "1000" gives 1000, but "1,000" stops at the comma and is
  // refused. So are empty text, "-5" and numbers too large for an int.
  if (error != std::errc() || stop != end || text.empty() || price < 0) return std::nullopt;
  return price;
}

engine::GameObject* ChildNamed(const engine::Transform& parent, std::string_view name) {
  for (engine::Transform* child : parent.children()) {
    if (child->gameObject().name == name) return &child->gameObject();
  }
  return nullptr;
}

engine::GameObject* ChildAtPath(const engine::Transform& root, std::initializer_list<int> path) {
  const engine::Transform* at = &root;
  for (int index : path) {
    if (index >= at->childCount()) return nullptr;
    at = at->GetChild(index);
  }
  // An empty path gives the root's own object.
  return &at->gameObject();
}

std::string ValueText(const engine::GameObject* button) {
  const engine::GameObject* value = button ? ChildNamed(button->transform(), "Value") : nullptr;
  const engine::Text* text = value ? value->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : std::string();
}

engine::Text* TextOnChild(const engine::GameObject* object, int index) {
  if (!object || index >= object->transform().childCount()) return nullptr;
  return object->transform().GetChild(index)->gameObject().GetComponent<engine::Text>();
}

engine::RawImage* PictureOf(const engine::GameObject* pictures, std::string_view item) {
  engine::GameObject* picture = pictures ? ChildNamed(pictures->transform(), item) : nullptr;
  return picture ? picture->GetComponent<engine::RawImage>() : nullptr;
}

void ShowOnlyChild(engine::GameObject* setups, std::string_view item) {
  if (!setups) return;
  for (engine::Transform* child : setups->transform().children()) {
    // If no child has the item's name, all of them go off.
    SetShown(&child->gameObject(), child->gameObject().name == item);
  }
}

// The stored total is the wallet itself; a counter's own copy may predate a change made while
// it was switched off.
int WalletTotal() { return StoredPrefs::Read(Keys::CurrentGoldCollected); }

// A price of 300 is added as -300. The balance is not checked here, so the caller compares it with
// WalletTotal first.
void PayFromWallet(int price) { GoldCollectedShow::AddToWallet(-price); }

std::optional<int> PriceOnButton(const engine::GameObject& button) {
  const std::string text = ValueText(&button);
  std::optional<int> price = ParsePrice(text);
  if (!price) {
    engine::log::Error("Error: store: the price \"" + text + "\" on " + button.name +
                       " is not a whole number; the purchase is refused");
  }
  return price;
}

engine::GameObject* CellFrame(const engine::Transform& button) {
  constexpr int kFrameChild = 3;
  // The button must be a direct child of the cell, because the path starts from its parent.
  const engine::Transform* cell = button.parent();
  return cell ? ChildAtPath(*cell, {0, kFrameChild}) : nullptr;
}

void MoveHighlight(engine::Ref<engine::GameObject>& current, engine::GameObject* frame) {
  // The old frame goes off first, so selecting the same cell twice still ends with its frame on.
  SetShown(current.get(), false);
  current = frame;
  SetShown(frame, true);
}

void GoToLuckyWheel() {
  SetShown(UIController::luckyWheelUIStatic.get(), true);
  SetShown(UIController::storeUIStatic.get(), false);
}

UIStore* StoreAbove(const engine::Component& button) {
  // The search starts at the parent, so a UIStore on the button's own object is not considered.
  for (const engine::Transform* at = button.transform().parent(); at; at = at->parent()) {
    if (auto* store = at->gameObject().GetComponent<UIStore>()) return store;
  }
  return nullptr;
}

void SetShown(engine::GameObject* object, bool shown) {
  // Skipping objects already in the wanted state avoids needless SetActive calls from code that
  // runs often.
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace game
