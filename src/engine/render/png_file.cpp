/*
 * Moves RGBA8 images to and from PNG files through stb, checking sizes before writing and
 * reporting failures as text instead of throwing its own errors.
 */
#include "engine/render/png_file.h"

#include <cerrno>
#include <cstring>
#include <limits>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine {

std::string WritePng(const std::string& path, const PixelImage& image) {
  if (image.width <= 0 || image.height <= 0) return "cannot write an empty image to " + path;
  const size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
  if (image.rgba.size() != expected) {
    return "image data does not match its size " + std::to_string(image.width) + "x" +
           std::to_string(image.height) + " (writing " + path + ")";
  }
  // The row stride passed below is width * 4 as an int and must not overflow.
  if (image.width > std::numeric_limits<int>::max() / 4) return "image too wide for " + path;
  // Cleared first so that an older error is not reported as the cause; if it stays 0, the message
  // gives no reason.
  errno = 0;
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                      image.width * 4)) {
    return "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : "");
  }
  return {};
}

std::string ReadPng(const std::string& path, PixelImage& image) {
  int width = 0, height = 0, channels = 0;
  // The last argument makes stb deliver four channels whatever the file holds, which the size of
  // the copy below relies on. On failure the caller's image is left untouched.
  unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!data) return "cannot read " + path + ": " + stbi_failure_reason();
  image.width = width;
  image.height = height;
  image.rgba.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(data);
  return {};
}

}  // namespace engine
