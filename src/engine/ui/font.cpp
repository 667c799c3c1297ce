/*
 * Loads font faces by name and rasterises their glyphs into one shared atlas. A caller gets a
 * FontFace from FontLibrary::Face, turns characters into glyph indices with it, and passes both to
 * GetGlyph, which measures the glyph, lets Reserve find room and caches the result. Reserve fills
 * the atlas in shelves from the top, and may empty the atlas and the glyph cache when it is full,
 * which raises generation_.
 */
#include "engine/ui/font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace engine {
namespace {

// Where the set-up installs the fonts (Debian's fonts-dejavu-core).
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr int kPadding = 1;

// Font names come from data and become file names: letters, digits, '-' and '_' only.
bool IsPlainName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}

}  // namespace

// Defined here so the header needs no stb_truetype; that is also why the destructor is defaulted
// in this file, where Info is complete.
struct FontFace::Info {
  stbtt_fontinfo font;
};

FontFace::FontFace() : info_(std::make_unique<Info>()) {}
FontFace::~FontFace() = default;

bool FontFace::Load(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  // stb_truetype keeps a pointer into these bytes instead of copying them, so data_ must stay
  // unchanged while the font is used.
  data_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
  if (data_.empty() || offset < 0 || !stbtt_InitFont(&info_->font, data_.data(), offset)) {
    error = path + " is not a TrueType font";
    return false;
  }
  return true;
}

float FontFace::ScaleForPixelHeight(int pixelHeight) const {
  return stbtt_ScaleForPixelHeight(&info_->font, static_cast<float>(pixelHeight));
}

int FontFace::GlyphIndex(uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
}

float FontFace::Kerning(int first, int second, float scale) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&info_->font, first, second)) * scale;
}

float FontFace::Advance(int glyph, float scale) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info_->font, glyph, &advance, &bearing);
  return static_cast<float>(advance) * scale;
}

void FontFace::VerticalMetrics(float scale, float& ascent, float& descent, float& lineGap) const {
  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(&info_->font, &a, &d, &g);
  ascent = static_cast<float>(a) * scale;
  descent = static_cast<float>(d) * scale;
  lineGap = static_cast<float>(g) * scale;
}

FontLibrary::FontLibrary() : atlas_(std::make_shared<Texture>(kAtlasWidth, 256)) {
  atlas_->name = "ui glyph atlas";
}

FontLibrary::~FontLibrary() = default;

const FontFace* FontLibrary::Face(const std::string& name, bool bold) {
  if (bold) {
    // A missing bold file falls back to the regular face; Load logs the miss.
    if (const FontFace* face = Load(name + "-Bold")) return face;
  }
  return Load(name);
}

const FontFace* FontLibrary::Load(const std::string& name) {
  if (auto it = faces_.find(name); it != faces_.end()) return it->second.get();
  std::unique_ptr<FontFace> face = std::make_unique<FontFace>();
  std::string error;
  if (!IsPlainName(name)) {
    log::Error("ui: \"" + name + "\" is not a font name (letters, digits, '-' and '_')");
    face.reset();
  } else if (!face->Load(kFontFolder + name + ".ttf", error)) {
    log::Error("ui: font " + name + ": " + error + "; its text is not drawn");
    face.reset();
  }
  const FontFace* loaded = face.get();
  // The right side is evaluated first (C++17), so ids run 0, 1, 2 in load order.
  if (loaded) faceIds_[loaded] = static_cast<uint32_t>(faceIds_.size());
  // Failures are stored as null too, so a bad name is tried and logged once.
  faces_[name] = std::move(face);
  return loaded;
}

void FontLibrary::Clear() {
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  // The gaps between glyphs are not written later, so old coverage has to be wiped here.
  std::fill(atlas_->MutablePixels().begin(), atlas_->MutablePixels().end(), uint8_t{0});
  ++generation_;
}

bool FontLibrary::Reserve(int width, int height, int& x, int& y) {
  // Refusing what no empty atlas could hold means there is always room after Clear.
  if (width + kPadding > kAtlasWidth || height + kPadding > kMaxAtlasHeight) return false;
  // With shelfX_ at 1000, a glyph 30 wide needs 1031 columns of 1024, so it opens a new shelf
  // below the tallest glyph of this one.
  if (shelfX_ + width + kPadding > kAtlasWidth) {
    shelfY_ += shelfHeight_;
    shelfX_ = shelfHeight_ = 0;
  }
  while (shelfY_ + height + kPadding > atlas_->height()) {
    if (atlas_->height() >= kMaxAtlasHeight) {
      Clear();  // full: start over; text drawn with the old glyphs lays itself out again
      break;
    }
    // Grow downwards; glyphs already placed keep their pixel positions.
    std::vector<uint8_t> old = atlas_->pixels();
    atlas_->Resize(kAtlasWidth, atlas_->height() * 2);
    std::copy(old.begin(), old.end(), atlas_->MutablePixels().begin());
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, height + kPadding);
  return true;
}

const Glyph& FontLibrary::GetGlyph(const FontFace& face, int glyph, int pixelHeight) {
  // Example: face id 1, height 32 and glyph 5 give 0x0001002000000005. at() throws for a face this
  // library did not load.
  const uint64_t key = (static_cast<uint64_t>(faceIds_.at(&face)) << 48) |
                       (static_cast<uint64_t>(pixelHeight & 0xFFFF) << 32) |
                       static_cast<uint32_t>(glyph);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  const float scale = face.ScaleForPixelHeight(pixelHeight);
  Glyph g;
  g.advance = face.Advance(glyph, scale);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&face.info_->font, glyph, scale, scale, &x0, &y0, &x1, &y1);
  const int width = x1 - x0, height = y1 - y0;
  int atX = 0, atY = 0;
  // Blank or oversized glyphs skip the bitmap but are still cached with their advance.
  if (width > 0 && height > 0 && Reserve(width, height, atX, atY)) {
    scratch_.assign(static_cast<size_t>(width * height), 0);
    stbtt_MakeGlyphBitmap(&face.info_->font, scratch_.data(), width, height, width, scale, scale,
                          glyph);
    std::vector<uint8_t>& pixels = atlas_->MutablePixels();
    for (int row = 0; row < height; ++row) {
      for (int col = 0; col < width; ++col) {
        const uint8_t coverage = scratch_[static_cast<size_t>(row * width + col)];
        // Four bytes per pixel: atlas pixel (3, 2) starts at byte (2 * 1024 + 3) * 4 = 8204.
        uint8_t* p = &pixels[(static_cast<size_t>(atY + row) * kAtlasWidth + static_cast<size_t>(atX + col)) * 4];
        p[0] = p[1] = p[2] = p[3] = coverage;
      }
    }
    g.atlasPixels = {static_cast<float>(atX), static_cast<float>(atY), static_cast<float>(width),
                     static_cast<float>(height)};
    g.offsetX = static_cast<float>(x0);
    g.offsetY = static_cast<float>(y0);
    g.hasBitmap = true;
  }
  // Inserted after Reserve, whose Clear would have dropped it. The reference survives later
  // insertions, but not a Clear.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
