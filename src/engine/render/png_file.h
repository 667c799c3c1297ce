#pragma once
// PNG files of RGBA8 images, rows top to bottom (screenshots, render-target dumps). The name
// keeps clear of the UI's Image component: two classes of one name in one namespace make the
// linker keep one set of their inline functions for both.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

// Returns an error text, or empty when the file was written.
std::string WritePng(const std::string& path, const PixelImage& image);
std::string ReadPng(const std::string& path, PixelImage& image);

}  // namespace engine
