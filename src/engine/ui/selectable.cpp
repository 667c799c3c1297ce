/*
 * Works out a control's state and tints its target graphic to match. The pointer handlers only set
 * flags; the tint follows when ApplyState next runs in the layout.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace engine {

ENGINE_STRUCT(ColorBlock) {
  s.field("normalColor", &ColorBlock::normalColor)
      .field("highlightedColor", &ColorBlock::highlightedColor)
      .field("pressedColor", &ColorBlock::pressedColor)
      .field("disabledColor", &ColorBlock::disabledColor);
}

ENGINE_COMPONENT(Selectable) {
  t.field("interactable", &Selectable::interactable)
      .field("targetGraphic", &Selectable::targetGraphic)
      .field("colors", &Selectable::colors);
}

bool Selectable::IsInteractable() const { return interactable && groupsAllow_ && isActiveAndEnabled(); }

// The order of the tests is the priority: a control both pressed and hovered shows as pressed, and
// one that is not interactable shows as disabled whatever the pointer does.
SelectionState Selectable::currentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::ApplyState(bool groupsAllowInteraction) {
  // Stored before anything else because currentState() reads it through IsInteractable(), and kept
  // even when there is no graphic to tint.
  groupsAllow_ = groupsAllowInteraction;
  Graphic* target = targetGraphic.get();
  if (!target) return;
  switch (currentState()) {
    case SelectionState::Normal: target->SetTint(colors.normalColor); break;
    case SelectionState::Highlighted: target->SetTint(colors.highlightedColor); break;
    case SelectionState::Pressed: target->SetTint(colors.pressedColor); break;
    case SelectionState::Disabled: target->SetTint(colors.disabledColor); break;
  }
}

void Selectable::OnEnable() {
  UiBehaviour::OnEnable();
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  UiBehaviour::OnDisable();
  // Otherwise a release or exit missed while disabled would leave the control looking pressed or
  // hovered once enabled again.
  hovered_ = pressed_ = false;
}

}  // namespace engine
