#pragma once
// TrueType fonts for the canvas: faces read once, glyphs rasterised on demand (at the size they
// show on the screen) into one atlas texture whose red channel is the glyph's coverage.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

namespace engine {

struct Glyph {
  Rect atlasPixels;  // x, y from the atlas's top-left corner, in pixels
  float offsetX = 0.f;  // from the pen on the baseline to the bitmap's top-left, y down
  float offsetY = 0.f;
  float advance = 0.f;
  bool hasBitmap = false;  // false: blank (a space) or it did not fit
};

class FontFace {
 public:
  FontFace();
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // False with a reason when the file is missing or is no font.
  bool Load(const std::string& path, std::string& error);

  float ScaleForPixelHeight(int pixelHeight) const;
  // Glyph 0 (the font's "missing" box) for characters the font lacks.
  int GlyphIndex(uint32_t codepoint) const;
  float Kerning(int first, int second, float scale) const;
  float Advance(int glyph, float scale) const;
  // In pixels at the scale: ascent above the baseline (>0), descent below it (<0), line gap.
  void VerticalMetrics(float scale, float& ascent, float& descent, float& lineGap) const;

 private:
  friend class FontLibrary;
  struct Info;
  std::vector<unsigned char> data_;
  std::unique_ptr<Info> info_;
};

class FontLibrary {
 public:
  static constexpr int kAtlasWidth = 1024;
  static constexpr int kMaxAtlasHeight = 2048;

  FontLibrary();
  ~FontLibrary();

  // The face of a font by name ("DejaVuSans"; bold looks for "<name>-Bold" first). Null when it
  // cannot be read; the reason is logged once per name.
  const FontFace* Face(const std::string& name, bool bold);

  const Glyph& GetGlyph(const FontFace& face, int glyph, int pixelHeight);
  const Texture& atlas() const { return *atlas_; }
  // Changes when the atlas had to be emptied to make room: text laid out before must be redone.
  uint64_t generation() const { return generation_; }

 private:
  const FontFace* Load(const std::string& name);
  bool Reserve(int width, int height, int& x, int& y);
  void Clear();

  std::unordered_map<std::string, std::unique_ptr<FontFace>> faces_;  // null: could not load
  std::unordered_map<const FontFace*, uint32_t> faceIds_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::shared_ptr<Texture> atlas_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  uint64_t generation_ = 0;
  std::vector<unsigned char> scratch_;
};

}  // namespace engine
