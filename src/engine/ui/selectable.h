#pragma once
// Base of the controls a pointer works (button, toggle, slider): the interactable switch, and
// the colour its target graphic takes in each state, so a press shows.
#include "engine/core/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

struct ColorBlock {
  Color normalColor{1.f, 1.f, 1.f, 1.f};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public UiBehaviour, public PointerHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // left empty: the Graphic on the same object, taken when enabled
  ColorBlock colors;

  // Its own switch, every canvas group above it, and being active and enabled.
  bool IsInteractable() const;
  SelectionState currentState() const;

  void CollectInto(UiParts& parts) override {
    if (enabled()) parts.selectables.push_back(this);
  }
  // Layout step: whether the canvas groups above allow interaction; shows the state's look.
  virtual void ApplyState(bool groupsAllowInteraction);

  void OnPointerEnter() override { hovered_ = true; }
  void OnPointerExit() override { hovered_ = false; }
  void OnPointerDown(const PointerEventData&) override { pressed_ = true; }
  void OnPointerUp(const PointerEventData&) override { pressed_ = false; }

 protected:
  Selectable() = default;
  Selectable(const Selectable& other)
      : UiBehaviour(other), PointerHandler(), interactable(other.interactable),
        targetGraphic(other.targetGraphic), colors(other.colors) {}
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool hovered_ = false;
  bool pressed_ = false;
  bool groupsAllow_ = true;
};

}  // namespace engine
