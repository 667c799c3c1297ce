/*
 * Draws a string as one quad per glyph, with the glyph images taken from the font library's atlas.
 * Laying out is kept apart from drawing: the placed glyphs stay in glyphs_, and laidOutFor_
 * records the inputs they were made from. Draw repeats the layout only when one of those inputs
 * differs, then emits the quads on each call.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/type_registry.h"
#include "engine/ui/ui_system.h"

namespace engine {

ENGINE_ENUM(FontStyle, {{"Normal", 0}, {"Bold", 1}});
ENGINE_ENUM(HorizontalWrapMode, {{"Wrap", 0}, {"Overflow", 1}});
ENGINE_ENUM(VerticalWrapMode, {{"Truncate", 0}, {"Overflow", 1}});
ENGINE_ENUM(TextAnchor, {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2},
                         {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                         {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}});

ENGINE_COMPONENT(Text) {
  t.base<Graphic>()
      .field("text", &Text::text)
      .field("font", &Text::font)
      .field("fontSize", &Text::fontSize)
      .field("fontStyle", &Text::fontStyle)
      .field("alignment", &Text::alignment)
      .field("lineSpacing", &Text::lineSpacing)
      .field("horizontalOverflow", &Text::horizontalOverflow)
      .field("verticalOverflow", &Text::verticalOverflow);
}

namespace {
// Past this a glyph would take a good share of the atlas.
constexpr int kLargestPixelHeight = 300;
}  // namespace

void Text::Draw(UiDrawContext& context) {
  if (fontSize <= 0) return;
  FontLibrary& fonts = context.ui().fonts();
  // Glyphs are sized in screen pixels: font size 20 at a pixel scale of 1.5 gives 30.
  const int pixelHeight = std::clamp(
      static_cast<int>(std::lround(static_cast<float>(fontSize) * context.pixelScale())), 1,
      kLargestPixelHeight);
  const LaidOutFor& was = laidOutFor_;
  // Anything that affects the layout must be compared here and stored in laidOutFor_ below, or a
  // change to it would keep showing the old glyphs. The atlas generation is included because
  // emptying the atlas makes the stored glyph positions in it stale.
  const bool upToDate = laidOut_ && was.text == text && was.font == font &&
                        was.style == fontStyle && was.pixelHeight == pixelHeight &&
                        was.alignment == alignment && was.lineSpacing == lineSpacing &&
                        was.horizontal == horizontalOverflow && was.vertical == verticalOverflow &&
                        was.box == context.rect() && was.atlasGeneration == fonts.generation();
  if (!upToDate) {
    TextLayoutSettings settings;
    settings.face = fonts.Face(font, fontStyle == FontStyle::Bold);
    settings.pixelHeight = pixelHeight;
    // Taken from the final pixel height, not from pixelScale(), so that rounding and the cap do
    // not alter the size in canvas units. Font size 200 at scale 2 is capped from 400 to 300
    // pixels, and 300 / 200 = 1.5 pixels per unit still gives 200 units.
    settings.pixelsPerUnit = static_cast<float>(pixelHeight) / static_cast<float>(fontSize);
    settings.alignment = alignment;
    settings.lineSpacing = lineSpacing;
    settings.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    settings.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    LayoutText(fonts, text, settings, context.rect(), glyphs_);
    // Rasterising may have emptied the atlas; the new generation is the one these glyphs use.
    laidOutFor_ = {text,      font,        fontStyle,          pixelHeight,
                   alignment, lineSpacing, horizontalOverflow, verticalOverflow,
                   context.rect(), fonts.generation()};
    laidOut_ = true;
  }
  const Texture& atlas = fonts.atlas();
  // Glyph positions are in atlas pixels and are divided by the atlas size to get texture
  // fractions: x = 256 in an atlas 1024 wide becomes 0.25.
  const float w = static_cast<float>(atlas.width());
  const float h = static_cast<float>(atlas.height());
  for (const PlacedGlyph& g : glyphs_) {
    context.AddQuad(g.local,
                    UvRect{g.atlasPixels.x / w, g.atlasPixels.y / h, g.atlasPixels.width / w,
                           g.atlasPixels.height / h},
                    &atlas, true);
  }
}

}  // namespace engine
