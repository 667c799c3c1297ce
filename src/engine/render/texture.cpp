#include "engine/render/texture.h"

namespace engine {

Texture::Texture(int width, int height) { Resize(width, height); }

std::vector<uint8_t>& Texture::MutablePixels() {
  ++version_;
  return pixels_;
}

void Texture::Resize(int width, int height) {
  width_ = width < 0 ? 0 : width;
  height_ = height < 0 ? 0 : height;
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
  ++version_;
}

}  // namespace engine
