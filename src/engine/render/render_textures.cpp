/*
 * Creates and finds render targets by name, and reads them from JSON fields. Every request for a
 * name ends at the same shared texture, so a camera and an image can refer to it in either order.
 */
#include "engine/render/render_textures.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {

TexturePtr RenderTextures::Get(const std::string& name, int width, int height) {
  width = std::clamp(width, 1, kMaxSize);
  height = std::clamp(height, 1, kMaxSize);
  // Indexing inserts a null entry for a new name, and the reference lets the branch below fill it
  // in the map.
  TexturePtr& target = targets_[name];
  if (!target) {
    target = std::make_shared<Texture>(width, height);
    target->name = name;
    target->isRenderTarget = true;
  } else if (target->width() != width || target->height() != height) {
    // Resized in place, so those already holding the texture see the new size.
    target->Resize(width, height);
  }
  return target;
}

TexturePtr RenderTextures::Find(const std::string& name) const {
  auto it = targets_.find(name);
  return it == targets_.end() ? nullptr : it->second;
}

// Returns an empty string on success, otherwise a message, with the field left as it was.
std::string ReadRenderTextureField(TexturePtr& texture, const nlohmann::json& value) {
  if (value.is_null()) {
    texture.reset();
    return {};
  }
  RenderTextures& targets = World::current().service<RenderTextures>();
  if (value.is_string()) {
    const std::string& name = value.get_ref<const std::string&>();
    if (name.empty()) return "a render texture needs a name";
    // Find comes first because Get with default sizes would shrink a 512 x 512 target to 256 x
    // 256.
    TexturePtr existing = targets.Find(name);
    texture = existing ? existing : targets.Get(name);
    return {};
  }
  if (!value.is_object()) return "a render texture is a name or { \"name\", \"width\", \"height\" }";
  std::string name;
  int size[2] = {RenderTextures::kDefaultSize, RenderTextures::kDefaultSize};
  for (const auto& [key, item] : value.items()) {
    if (key == "name" && item.is_string()) {
      name = item.get<std::string>();
    } else if ((key == "width" || key == "height") && item.is_number_integer()) {
      const int n = item.get<int>();
      if (n < 1 || n > RenderTextures::kMaxSize) {
        return "render texture \"" + key + "\" must be from 1 to " +
               std::to_string(RenderTextures::kMaxSize);
      }
      // A side left out keeps the default: width 512 alone gives 512 x 256.
      size[key == "width" ? 0 : 1] = n;
    } else {
      return "render texture has no setting \"" + key + "\" of that kind";
    }
  }
  if (name.empty()) return "a render texture needs a \"name\"";
  texture = targets.Get(name, size[0], size[1]);
  return {};
}

}  // namespace engine
