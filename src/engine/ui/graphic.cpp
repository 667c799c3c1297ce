/*
 * Turns shapes in local units into draw-list items. AddQuad and AddFan append an item, pass its
 * points through ToList, and give it the context's colour.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/type_registry.h"
#include "engine/ui/ui_system.h"

namespace engine {

ENGINE_COMPONENT(Graphic) {
  t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

Vector2 UiDrawContext::ToList(const Vector2& local) const {
  // toScreen_ yields y up, so with a height of 1080 a point at y 1000 is listed at 80.
  const Vector4 screen = toScreen_ * Vector4(local, 0.f, 1.f);
  // The draw list counts from the top-left corner, y down.
  return {screen.x, screenHeight_ - screen.y};
}

void UiDrawContext::AddQuad(const Rect& local, const UvRect& uv, const Texture* texture,
                            bool textIsAlpha) {
  DrawItem2D& item = list_.items.emplace_back();
  item.kind = DrawItem2D::Kind::Quad;
  Quad2D& q = item.quad;
  // Corners run clockwise from the top left, y up in local units; the uvs below follow the same
  // order.
  q.corners[0] = ToList({local.x, local.y + local.height});
  q.corners[1] = ToList(local.max());
  q.corners[2] = ToList({local.x + local.width, local.y});
  q.corners[3] = ToList(local.min());
  q.uvs[0] = {uv.u, uv.v};
  q.uvs[1] = {uv.u + uv.width, uv.v};
  q.uvs[2] = {uv.u + uv.width, uv.v + uv.height};
  q.uvs[3] = {uv.u, uv.v + uv.height};
  q.color = color_;
  q.texture = texture;
  q.textIsAlpha = textIsAlpha;
}

void UiDrawContext::AddFan(const std::vector<Vector2>& localPoints, const std::vector<Vector2>& uvs,
                           const Texture* texture) {
  // Fewer than three points enclose no area, so no item is added.
  if (localPoints.size() < 3) return;
  DrawItem2D& item = list_.items.emplace_back();
  item.kind = DrawItem2D::Kind::Fan;
  Fan2D& fan = item.fan;
  fan.points.reserve(localPoints.size());
  for (const Vector2& p : localPoints) fan.points.push_back(ToList(p));
  fan.uvs = uvs;
  fan.color = color_;
  fan.texture = texture;
  // Wind the fan the way quads wind (clockwise on the screen), whichever way it was swept.
  float area = 0.f;
  // Sums cross products, twice the signed area; with y down, (0,0), (1,0), (1,1) gives +1, which
  // is clockwise.
  for (size_t i = 1; i + 1 < fan.points.size(); ++i) {
    const Vector2 a = fan.points[i] - fan.points[0];
    const Vector2 b = fan.points[i + 1] - fan.points[0];
    area += a.x * b.y - a.y * b.x;
  }
  if (area < 0.f) {
    // points[0] stays the centre; uvs are reversed alike to keep their pairs.
    std::reverse(fan.points.begin() + 1, fan.points.end());
    if (fan.uvs.size() == fan.points.size()) std::reverse(fan.uvs.begin() + 1, fan.uvs.end());
  }
}

}  // namespace engine
