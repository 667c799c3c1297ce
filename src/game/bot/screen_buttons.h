#pragma once
// What a person sees to press: the buttons on the screen now, each where a click lands on it.
// A button counts only when it is shown, interactable, inside the screen, and the top-most
// control under its centre (not covered by another screen or an advertisement).
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game::bot {

struct ScreenButton {
  std::string name;    // the button's object name ("ButtonPlay")
  std::string parent;  // its parent's name ("CardHider"): tells apart buttons of one name
  engine::Vector2 center{0.f};  // screen pixels, bottom-left origin
  engine::Ref<engine::GameObject> object;

  // "parent/name"
  std::string label() const { return parent + "/" + name; }
};

// Every pressable button of the current world, in hierarchy order.
std::vector<ScreenButton> PressableButtons();

// Whether an object of this name is shown now (anywhere in the loaded scenes).
bool IsShown(const engine::Ref<engine::GameObject>& object);

}  // namespace game::bot
