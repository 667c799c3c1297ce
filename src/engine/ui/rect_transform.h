#pragma once
// The rectangle of a canvas element, beside its Transform. The Transform keeps the local
// rotation and scale; the x and y of its local position follow from the anchors (writing them,
// as a move tween does, moves anchoredPosition to match at the next layout). Units are canvas
// units, y up; a canvas scales them to screen pixels.
#include "engine/math/types.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

struct Rect {
  float x = 0.f, y = 0.f, width = 0.f, height = 0.f;  // x, y: the bottom-left corner

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public UiBehaviour {
 public:
  // Fractions of the parent's rectangle the corners hang from; equal anchors pin a point.
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  // The point of this rectangle (fractions of its size) that anchoredPosition places.
  Vector2 pivot{0.5f, 0.5f};
  // The pivot's offset from the anchors' reference point.
  Vector2 anchoredPosition{0.f, 0.f};
  // The size beyond the anchors' span (the size itself when the anchors meet).
  Vector2 sizeDelta{100.f, 100.f};

  // In local space: the pivot is the origin. Computed by the canvas layout (forced first if the
  // layout is out of date because elements were shown since).
  const Rect& rect() const;
  // Local (pivot-relative) space to screen pixels (origin bottom-left, y up).
  const Matrix4x4& localToScreen() const;
  // Where a screen point falls in this element's local space.
  Vector2 ScreenToLocal(const Vector2& screenPoint) const;
  // The four corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  void GetScreenCorners(Vector2 corners[4]) const;

  void CollectInto(UiParts& parts) override { parts.rectTransform = this; }
  // A local position written after this element woke and before its first layout is kept, as
  // any later one is: the first layout does not put the element back.
  void Awake() override;

  // Layout step: places this rectangle in its parent's and updates the Transform to match.
  void Place(const Rect& parentRect, const Matrix4x4& parentToScreen);
  void SetLayoutResult(const Rect& rect, const Matrix4x4& toScreen);
  // The layout's result as it stands, without bringing it up to date (for the layout itself).
  const Rect& placedRect() const { return rect_; }
  const Matrix4x4& placedToScreen() const { return toScreen_; }

 private:
  Rect rect_;
  Matrix4x4 toScreen_{1.f};
  // The local x, y the layout last wrote (or found on waking); anything else there was written by
  // someone else.
  Vector2 placedPosition_{0.f};
  bool placed_ = false;
};

}  // namespace engine
