#pragma once
// Radio-style toggles: selecting one switches it on and every other toggle of its group off.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/persistent_event.h"

namespace engine {
class GameObject;
}

namespace game {

class UIToggleGroup;

class UIToggle : public engine::Component {
 public:
  engine::Ref<UIToggleGroup> group;
  std::vector<engine::Ref<engine::GameObject>> toggleObj;  // shown while on
  engine::PersistentEvent OnToggleEvent;

  void Select();
  void Toggle(bool on);
};

class UIToggleGroup : public engine::Component {
 public:
  std::vector<engine::Ref<UIToggle>> listToggle;
  bool ScaleDiff = false;  // the selected toggle at full size, the others smaller

  void Select(const UIToggle* selected);
};

}  // namespace game
