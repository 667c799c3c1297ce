#pragma once
// What the store knows about an item: its stored state under the model's name, the one-in-use
// rule of a family (skins, pets), the price written on a button, and the object tree by name
// (a cell finds its model, its render set-up and its picture as same-named children).
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/handle.h"

namespace engine {
class Component;
class GameObject;
class RawImage;
class Text;
class Transform;
}  // namespace engine

namespace game {

namespace ItemState {
inline constexpr int kNotOwned = 0;
inline constexpr int kOwned = -1;
inline constexpr int kInUse = 1;

int Read(std::string_view item);
void Write(std::string_view item, int state);
// Every child of `family` in use goes back to owned; then `item` is the one in use.
void Equip(const engine::Transform& family, std::string_view item);
}  // namespace ItemState

// The price a button shows, or nothing when the text is no whole number of 0 or more (the
// purchase is refused then, never given away for 0).
std::optional<int> ParsePrice(std::string_view text);

// Direct child of `parent` named exactly `name`, or null.
engine::GameObject* ChildNamed(const engine::Transform& parent, std::string_view name);
// The object at the path of child indices below `root`, or null when one is missing.
engine::GameObject* ChildAtPath(const engine::Transform& root, std::initializer_list<int> path);
// The text of the child named "Value" of `button`, or empty.
std::string ValueText(const engine::GameObject* button);
// The text on child `index` of `object`, or null.
engine::Text* TextOnChild(const engine::GameObject* object, int index);
// The picture of the item: the raw image on the child of `pictures` named `item`, or null.
engine::RawImage* PictureOf(const engine::GameObject* pictures, std::string_view item);

// Shows exactly the children of `setups` named `item`; the others go off.
void ShowOnlyChild(engine::GameObject* setups, std::string_view item);

// The wallet's stored total, and a payment out of it (through the counter on screen, if any).
int WalletTotal();
void PayFromWallet(int price);
// The price on the "Value" child of a gold button; logs "Error" and gives nothing when that text
// is not a price, so a broken cell refuses the purchase instead of giving the item away.
std::optional<int> PriceOnButton(const engine::GameObject& button);

// A cell's highlight frame (child 3 of the cell's child 0), seen from one of the cell's buttons.
engine::GameObject* CellFrame(const engine::Transform& button);
// Moves the class-wide highlight to `frame`: the old one goes off, the new one on.
void MoveHighlight(engine::Ref<engine::GameObject>& current, engine::GameObject* frame);
// From the store to the lucky wheel.
void GoToLuckyWheel();

class UIStore;
// The store screen a cell's button sits in: the first UIStore above it, or null.
UIStore* StoreAbove(const engine::Component& button);
// `field` = `fallback` when it is unset.
template <class T>
void DefaultTo(engine::Ref<T>& field, const engine::Ref<T>& fallback) {
  if (!field) field = fallback;
}

// Switches `object` (when there is one) only if it is not so already.
void SetShown(engine::GameObject* object, bool shown);

}  // namespace game
