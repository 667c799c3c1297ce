#pragma once
// A CPU-side RGBA8 image. The GPU renderer uploads it when `version` changes; headless code
// (fonts, tests, render targets read back) works on the pixels directly.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
 public:
  Texture();
  Texture(int width, int height);
  Texture(const Texture& other);
  Texture& operator=(const Texture& other);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& MutablePixels();  // bumps the version
  void Resize(int width, int height);
  uint64_t version() const { return version_; }
  // Unique for the life of the process (addresses are reused; ids are not): GPU caches key on it.
  uint64_t id() const { return id_; }
  void MarkChanged() { ++version_; }

  std::string name;
  bool filterLinear = true;
  // Smaller copies for surfaces seen from afar (patterns on floors and walls), so fine detail
  // averages out instead of flickering; needs filterLinear.
  bool mipmapped = false;
  // A render target: a camera renders into it and the pixels stay on the GPU (read back only
  // when asked).
  bool isRenderTarget = false;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  uint64_t id_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
