/*
 * Stores pixels with an identity and a change counter. The id is fixed at construction and changes
 * to the pixels raise the version, so a cache can tell both which texture it has and whether it is
 * stale.
 */
#include "engine/render/texture.h"

#include <atomic>

namespace engine {
namespace {
uint64_t NextTextureId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

Texture::Texture() : id_(NextTextureId()) {}

Texture::Texture(int width, int height) : id_(NextTextureId()) { Resize(width, height); }

// A copy is a different texture: it gets its own id so it is uploaded on its own.
Texture::Texture(const Texture& other)
    : name(other.name),
      filterLinear(other.filterLinear),
      mipmapped(other.mipmapped),
      isRenderTarget(other.isRenderTarget),
      width_(other.width_),
      height_(other.height_),
      pixels_(other.pixels_),
      id_(NextTextureId()) {}

// Keeps its own id and raises the version: the same texture with new contents.
Texture& Texture::operator=(const Texture& other) {
  if (this == &other) return *this;
  name = other.name;
  filterLinear = other.filterLinear;
  mipmapped = other.mipmapped;
  isRenderTarget = other.isRenderTarget;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = other.pixels_;
  ++version_;
  return *this;
}

// The version rises when the reference is handed out, so later writes through a kept reference
// need MarkChanged().
std::vector<uint8_t>& Texture::MutablePixels() {
  ++version_;
  return pixels_;
}

void Texture::Resize(int width, int height) {
  width_ = width < 0 ? 0 : width;
  height_ = height < 0 ? 0 : height;
  // Clears every pixel, even when the size is unchanged.
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
  ++version_;
}

}  // namespace engine
