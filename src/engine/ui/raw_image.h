#pragma once
// A texture shown as it is: a render target a camera draws into (a skin preview), or any image
// made in code.
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  TexturePtr texture;  // in data: a render target's name (see render_textures.h)
  // The part of the texture shown: x, y from its top-left corner, then width and height.
  Vector4 uvRect{0.f, 0.f, 1.f, 1.f};

  void Draw(UiDrawContext& context) override;
};

}  // namespace engine
