#pragma once
// Named render targets of one world. A camera that renders into "SkinPreview" and a UI raw image
// that shows "SkinPreview" meet here, wherever in the data each is written.
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/world.h"
#include "engine/render/texture.h"

namespace engine {

class RenderTextures : public Service {
 public:
  static constexpr int kDefaultSize = 256;
  static constexpr int kMaxSize = 4096;

  explicit RenderTextures(World&) {}

  // The target of that name, created on first use at the given size (clamped to 1..kMaxSize);
  // a later request with another size resizes it.
  TexturePtr Get(const std::string& name, int width = kDefaultSize, int height = kDefaultSize);
  TexturePtr Find(const std::string& name) const;

 private:
  std::map<std::string, TexturePtr> targets_;
};

// The custom field reader for render-target fields: "Name" or
// { "name": "Name", "width": 256, "height": 256 }. Uses the current world.
std::string ReadRenderTextureField(TexturePtr& texture, const nlohmann::json& value);

}  // namespace engine
