#pragma once
// PNG files of RGBA8 images, rows top to bottom (screenshots, render-target dumps).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

// Returns an error text, or empty when the file was written.
std::string WritePng(const std::string& path, const Image& image);
std::string ReadPng(const std::string& path, Image& image);

}  // namespace engine
