#pragma once
// A rectangle in a solid colour or a sprite, whole or partly filled.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/image_fill.h"

namespace engine {

enum class ImageType { Simple, Filled };

class Image : public Graphic {
 public:
  // A built-in sprite by name ("Circle", "Ring"; see sprites.h), or empty for a solid colour.
  std::string sprite;
  ImageType type = ImageType::Simple;  // "imageType" in scene data
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1.f;  // 0..1, for Filled images
  bool fillClockwise = true;

  void Draw(UiDrawContext& context) override;

 private:
  FillGeometry fill_;  // scratch, kept to reuse its storage
  std::vector<Vector2> points_, uvs_;
};

}  // namespace engine
