/*
 * Draws the sprite whole, or only the part that ComputeFill leaves visible. That part comes as
 * fractions of the rectangle, a bar or a fan of points, which Draw scales to the rectangle and
 * maps to the matching piece of the texture.
 */
#include "engine/ui/image.h"

#include "engine/core/type_registry.h"
#include "engine/ui/ui_system.h"

namespace engine {

ENGINE_ENUM(ImageType, {{"Simple", 0}, {"Filled", 1}});
ENGINE_ENUM(FillMethod,
            {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});

ENGINE_COMPONENT(Image) {
  t.base<Graphic>()
      .field("sprite", &Image::sprite)
      .field("imageType", &Image::type)  // "type" names the component in scene data
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillAmount", &Image::fillAmount)
      .field("fillClockwise", &Image::fillClockwise);
}

void Image::Draw(UiDrawContext& context) {
  const Texture* texture = sprite.empty() ? nullptr : context.ui().Sprite(sprite);
  const Rect& r = context.rect();
  if (type == ImageType::Simple) {
    context.AddQuad(r, UvRect{}, texture);
    return;
  }
  ComputeFill(fillMethod, fillOrigin, fillAmount, fillClockwise, fill_);
  switch (fill_.kind) {
    case FillGeometry::Kind::Empty:
      return;
    case FillGeometry::Kind::Bar: {
      const Rect& b = fill_.bar;
      // Example: in a rectangle 200 wide, a bar 0.25 wide becomes 50. v counts from the top, so a
      // bar with y 0 and height 0.5 gets v 0.5, the lower half.
      context.AddQuad({r.x + b.x * r.width, r.y + b.y * r.height, b.width * r.width,
                       b.height * r.height},
                      UvRect{b.x, 1.f - b.y - b.height, b.width, b.height}, texture);
      return;
    }
    case FillGeometry::Kind::Wedge:
      // Members reused across draws; clearing keeps their capacity.
      points_.clear();
      uvs_.clear();
      for (const Vector2& p : fill_.fan) {
        points_.push_back(r.min() + p * r.size());
        uvs_.push_back({p.x, 1.f - p.y});  // texture rows run top to bottom
      }
      context.AddFan(points_, uvs_, texture);
      return;
  }
}

}  // namespace engine
