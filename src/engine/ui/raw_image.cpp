/*
 * Draws a texture, or the part of it that uvRect selects, as one quad over the element's
 * rectangle; scene data supplies the texture through ReadRenderTextureField.
 */
#include "engine/ui/raw_image.h"

#include <functional>

#include "engine/core/type_registry.h"
#include "engine/render/render_textures.h"

namespace engine {

ENGINE_COMPONENT(RawImage) {
  t.base<Graphic>()
      .customField("texture", &RawImage::texture,
                   std::function<std::string(TexturePtr&, const nlohmann::json&)>(
                       &ReadRenderTextureField))
      .field("uvRect", &RawImage::uvRect);
}

void RawImage::Draw(UiDrawContext& context) {
  context.AddQuad(context.rect(), UvRect{uvRect.x, uvRect.y, uvRect.z, uvRect.w}, texture.get());
}

}  // namespace engine
