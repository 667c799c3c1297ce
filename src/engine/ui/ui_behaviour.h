#pragma once
// Base of the canvas's components. The layout walk asks each one what it is once per object and
// frame (one cast per component), instead of probing every component for every kind.
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectTransform;
class Selectable;
class UiLayoutHook;

// What one object contributes to the canvas, in component order.
struct UiParts {
  RectTransform* rectTransform = nullptr;
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  std::vector<Selectable*> selectables;
  std::vector<UiLayoutHook*> hooks;
  std::vector<Graphic*> graphics;

  void Clear() {
    rectTransform = nullptr;
    canvas = nullptr;
    group = nullptr;
    selectables.clear();
    hooks.clear();
    graphics.clear();
  }
};

class UiBehaviour : public Component {
 public:
  virtual void CollectInto(UiParts& parts) = 0;

 protected:
  UiBehaviour() = default;
  UiBehaviour(const UiBehaviour&) = default;
  // Showing or hiding a canvas element changes the layout before the next draw. Subclasses that
  // override these call them.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
