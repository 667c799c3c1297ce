#pragma once
// Lines and glyph boxes of UTF-8 text in a rectangle: word wrap, explicit line breaks, kerning,
// alignment and truncation. Sizes are worked out in screen pixels and returned in local units.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

struct TextLayoutSettings {
  const FontFace* face = nullptr;
  int pixelHeight = 14;
  float pixelsPerUnit = 1.f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.f;
  bool wrap = true;       // break lines that would leave the box's width
  bool truncate = false;  // drop the lines that do not fit the box's height
};

struct PlacedGlyph {
  Rect local;        // in the element's local units
  Rect atlasPixels;  // where its coverage is in the atlas
};

// Invalid bytes become U+FFFD, so broken text shows as boxes instead of vanishing.
std::u32string DecodeUtf8(std::string_view text);

void LayoutText(FontLibrary& fonts, std::string_view text, const TextLayoutSettings& settings,
                const Rect& box, std::vector<PlacedGlyph>& out);

}  // namespace engine
