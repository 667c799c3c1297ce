/*
 * Passes a selection up to the group and back down to its toggles. UIToggle::Select hands itself
 * to the group, which calls Toggle on each live entry; without a group, selecting does nothing.
 */
#include "game/ui/widgets/ui_toggle.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace game {
namespace {

constexpr float kUnselectedScale = 0.8f;

}  // namespace

ENGINE_COMPONENT(UIToggle) {
  t.field("group", &UIToggle::group)
      .field("toggleObj", &UIToggle::toggleObj)
      .field("OnToggleEvent", &UIToggle::OnToggleEvent)
      .method("Select", &UIToggle::Select);
}
ENGINE_COMPONENT(UIToggleGroup) {
  t.field("listToggle", &UIToggleGroup::listToggle).field("ScaleDiff", &UIToggleGroup::ScaleDiff);
}

void UIToggle::Select() {
  if (UIToggleGroup* owner = group.get()) owner->Select(this);
}

void UIToggle::Toggle(bool on) {
  for (const engine::Ref<engine::GameObject>& object : toggleObj) {
    if (engine::GameObject* shown = object.get()) shown->SetActive(on);
  }
  // Switching off raises no event, while selecting the current toggle again raises it once more.
  if (on) OnToggleEvent.Invoke();
  const UIToggleGroup* owner = group.get();
  if (owner && owner->ScaleDiff) transform().SetLocalScale(engine::Vector3(on ? 1.f : kUnselectedScale));
}

void UIToggleGroup::Select(const UIToggle* selected) {
  // Entries change in list order, so the event can fire while later toggles are still on. A null
  // selection switches them all off.
  for (const engine::Ref<UIToggle>& toggle : listToggle) {
    if (UIToggle* each = toggle.get()) each->Toggle(each == selected);
  }
}

}  // namespace game
