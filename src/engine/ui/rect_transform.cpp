/*
 * Places an element inside its parent's rectangle and keeps anchoredPosition and the Transform's
 * local position in agreement. Place does the work during layout and stores a rectangle and a
 * matrix; the public readers ask UiSystem to bring the layout up to date before returning them.
 */
#include "engine/ui/rect_transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_system.h"

namespace engine {

ENGINE_COMPONENT(RectTransform) {
  t.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta);
}

void RectTransform::Awake() {
  placedPosition_ = Vector2(transform().localPosition());
  placed_ = true;
}

const Rect& RectTransform::rect() const {
  world().service<UiSystem>().EnsureLayout();
  return rect_;
}

const Matrix4x4& RectTransform::localToScreen() const {
  world().service<UiSystem>().EnsureLayout();
  return toScreen_;
}

Vector2 RectTransform::ScreenToLocal(const Vector2& screenPoint) const {
  const Vector4 local = glm::inverse(localToScreen()) * Vector4(screenPoint, 0.f, 1.f);
  return {local.x, local.y};
}

void RectTransform::GetScreenCorners(Vector2 corners[4]) const {
  // Calling rect() first brings the layout up to date, which is why toScreen_ can be read directly
  // below.
  const Rect& r = rect();
  const Vector2 local[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) corners[i] = Vector2(toScreen_ * Vector4(local[i], 0.f, 1.f));
}

void RectTransform::Place(const Rect& parentRect, const Matrix4x4& parentToScreen) {
  const Vector2 lowAnchor = parentRect.min() + anchorMin * parentRect.size();
  const Vector2 highAnchor = parentRect.min() + anchorMax * parentRect.size();
  // With anchors 0 and 1 and pivot 0.5 in a parent spanning -100 to 100, the reference is 0; a
  // sizeDelta of -20 then gives a size of 180.
  const Vector2 reference = lowAnchor + (highAnchor - lowAnchor) * pivot;

  Transform& t = transform();
  const Vector3 local = t.localPosition();
  // An outside write must be turned into anchoredPosition before the position is computed, or the
  // write below would undo it.
  if (placed_ && Vector2(local) != placedPosition_) {
    anchoredPosition = Vector2(local) - reference;  // someone moved the Transform itself
  }
  const Vector2 position = reference + anchoredPosition;
  if (Vector2(local) != position) t.SetLocalPosition(Vector3(position, local.z));
  placedPosition_ = position;
  placed_ = true;

  const Vector2 size = highAnchor - lowAnchor + sizeDelta;
  // The pivot is the local origin: width 100 with pivot 0.5 starts at x = -50. Rotation and scale
  // in the matrix below therefore act around the pivot.
  rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  toScreen_ = parentToScreen * glm::translate(Matrix4x4(1.f), Vector3(position, local.z)) *
              glm::mat4_cast(t.localRotation()) * glm::scale(Matrix4x4(1.f), t.localScale());
}

// Stores a result worked out by the caller, leaving the anchors and the Transform untouched.
void RectTransform::SetLayoutResult(const Rect& rect, const Matrix4x4& toScreen) {
  rect_ = rect;
  toScreen_ = toScreen;
}

}  // namespace engine
