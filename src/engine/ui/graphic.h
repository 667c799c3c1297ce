#pragma once
// Something the canvas draws: a colour, and whether it takes pointer hits. Subclasses append
// their quads in local units; the draw context places them on the screen.
#include <vector>

#include "engine/math/types.h"
#include "engine/render/draw_list_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class UiSystem;

// Texture coordinates with the origin at the texture's top-left corner.
struct UvRect {
  float u = 0.f, v = 0.f, width = 1.f, height = 1.f;
};

class UiDrawContext {
 public:
  // `screenHeight` is the height the layout was made for: the list counts y from the top.
  UiDrawContext(UiSystem& ui, DrawList2D& list, float screenHeight, const Rect& rect,
                const Matrix4x4& toScreen, float pixelScale, const Color& color)
      : ui_(ui), list_(list), screenHeight_(screenHeight), rect_(rect), toScreen_(toScreen),
        pixelScale_(pixelScale), color_(color) {}

  UiSystem& ui() const { return ui_; }
  const Rect& rect() const { return rect_; }
  // Screen pixels per local unit: text is rasterised at this size so it stays sharp.
  float pixelScale() const { return pixelScale_; }
  // The graphic's colour with its tint and the canvas groups' alpha applied.
  const Color& color() const { return color_; }

  void AddQuad(const Rect& local, const UvRect& uv, const Texture* texture, bool textIsAlpha = false);
  // A fan around points[0]; each uv belongs to the point at the same index.
  void AddFan(const std::vector<Vector2>& localPoints, const std::vector<Vector2>& uvs,
              const Texture* texture);

 private:
  Vector2 ToList(const Vector2& local) const;

  UiSystem& ui_;
  DrawList2D& list_;
  float screenHeight_;
  const Rect& rect_;
  const Matrix4x4& toScreen_;
  float pixelScale_;
  Color color_;
};

class Graphic : public UiBehaviour {
 public:
  Color color;
  bool raycastTarget = true;

  // What a Selectable's state or a Toggle puts over the colour; not saved.
  const Color& tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }

  virtual void Draw(UiDrawContext& context) = 0;
  void CollectInto(UiParts& parts) override {
    if (enabled()) parts.graphics.push_back(this);
  }

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;

 private:
  Color tint_;
};

}  // namespace engine
