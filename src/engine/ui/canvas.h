#pragma once
// The root of a screen overlay: it lays its tree out over the whole screen, in canvas units that
// scale with the screen from a reference resolution, so a layout made for one window size keeps
// its proportions in every other. A canvas inside another canvas is an ordinary element; turning
// any canvas off hides its whole tree.
#include "engine/math/types.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public UiBehaviour {
 public:
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  // ScaleWithScreenSize: the screen size the layout was made for, and how far the scale follows
  // the width (0) or the height (1), geometrically between.
  Vector2 referenceResolution{1920.f, 1080.f};
  float matchWidthOrHeight = 0.5f;
  // ConstantPixelSize: screen pixels per canvas unit.
  float scaleFactor = 1.f;
  // Root canvases draw in this order (higher on top); equal orders keep hierarchy order.
  int sortingOrder = 0;

  // Screen pixels per canvas unit for a screen of this size.
  float ScaleFor(int screenWidth, int screenHeight) const;

  // Lays every canvas out now (rectangles are otherwise brought up to date once per frame).
  static void ForceUpdateCanvases();

  // Collected even when switched off: that hides the tree below.
  void CollectInto(UiParts& parts) override { parts.canvas = this; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class CanvasGroup : public UiBehaviour {
 public:
  float alpha = 1.f;  // multiplies the opacity of everything below, down the tree
  bool interactable = true;
  bool blocksRaycasts = true;  // false: pointers pass through everything below
  bool ignoreParentGroups = false;

  void CollectInto(UiParts& parts) override {
    if (enabled()) parts.group = this;
  }
};

}  // namespace engine
