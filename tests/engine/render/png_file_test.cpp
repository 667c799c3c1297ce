/*
 * Writes small images to temporary PNG files, reads them back, and checks that failures come back
 * as messages. Both functions return an empty string on success.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/png_file.h"

namespace engine {
namespace {

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("hideaway_render_" + name)).string();
}

TEST(PngFile, RoundTripKeepsEveryPixelAndAlpha) {
  PixelImage image;
  image.width = 7;  // odd sizes catch row-stride mistakes
  image.height = 3;
  // Gives the 21 pixels different values that fit a byte, the largest being 20 * 12 = 240. The
  // first has alpha 0 but green 255, so colour under full transparency must survive too.
  for (int i = 0; i < image.width * image.height; ++i) {
    image.rgba.insert(image.rgba.end(), {static_cast<uint8_t>(i * 11), static_cast<uint8_t>(255 - i),
                                         static_cast<uint8_t>(i * 3), static_cast<uint8_t>(i * 12)});
  }
  const std::string path = TempPath("roundtrip.png");
  ASSERT_EQ(WritePng(path, image), "");
  PixelImage back;
  ASSERT_EQ(ReadPng(path, back), "");
  EXPECT_EQ(back.width, 7);
  EXPECT_EQ(back.height, 3);
  EXPECT_EQ(back.rgba, image.rgba);
  std::filesystem::remove(path);
}

TEST(PngFile, FailuresAreReportedNotWritten) {
  PixelImage bad;
  bad.width = 4;
  bad.height = 4;
  // A 4 by 4 image needs 4 * 4 * 4 = 64 bytes.
  bad.rgba.resize(10);
  EXPECT_NE(WritePng(TempPath("bad.png"), bad).find("does not match"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(TempPath("bad.png")));
  EXPECT_NE(WritePng(TempPath("empty.png"), PixelImage{}), "");

  PixelImage ok;
  ok.width = ok.height = 1;
  ok.rgba = {1, 2, 3, 4};
  const std::string error = WritePng("/nonexistent-dir/x.png", ok);
  // The message must name the path that could not be written.
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos) << error;
  PixelImage read;
  EXPECT_NE(ReadPng("/nonexistent-dir/x.png", read), "");
}

}  // namespace
}  // namespace engine
