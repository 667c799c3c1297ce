/*
 * Computes the scale of a canvas and keeps it listed with the UiSystem while it is enabled:
 * OnEnable adds it, OnDisable removes it. ForceUpdateCanvases runs the layout of the current
 * world's UiSystem at once.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/type_registry.h"
#include "engine/ui/ui_system.h"

namespace engine {

ENGINE_ENUM(CanvasScaleMode, {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});

ENGINE_COMPONENT(Canvas) {
  t.field("scaleMode", &Canvas::scaleMode)
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("scaleFactor", &Canvas::scaleFactor)
      .field("sortingOrder", &Canvas::sortingOrder);
}

ENGINE_COMPONENT(CanvasGroup) {
  t.field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

float Canvas::ScaleFor(int screenWidth, int screenHeight) const {
  // A zero or negative factor counts as 1.
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
  // Guards the divisions and logarithms below, which need positive sizes.
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screenWidth <= 0 ||
      screenHeight <= 0) {
    return 1.f;
  }
  // Geometric blend, so halving one side and doubling the other cancels out.
  const float byWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
  const float byHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  // Example: 3840x1080 on a 1920x1080 reference gives logs 1 and 0; a match of 0.5 gives 2^0.5,
  // about 1.41.
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void Canvas::ForceUpdateCanvases() { World::current().service<UiSystem>().Layout(); }

void Canvas::OnEnable() {
  UiBehaviour::OnEnable();
  world().service<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
  UiBehaviour::OnDisable();
  // There may be no UiSystem any more, and then nothing to leave.
  if (UiSystem* ui = world().findService<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace engine
