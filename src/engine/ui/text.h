#pragma once
// A text label: UTF-8, in a TrueType font, sized in canvas units and rasterised at the size it
// shows on the screen. Lines wrap at the rectangle's width; they overflow its height unless told
// to truncate. The glyph boxes are worked out again only when something they depend on changes.
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
 public:
  Text() { color = {0.196f, 0.196f, 0.196f, 1.f}; }

  std::string text;
  std::string font = "DejaVuSans";  // a font installed by the set-up
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.f;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;

  void Draw(UiDrawContext& context) override;
  // The glyph boxes of the last draw, in local units (tests and measuring).
  const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }

 private:
  struct LaidOutFor {
    std::string text, font;
    FontStyle style;
    int pixelHeight;
    TextAnchor alignment;
    float lineSpacing;
    HorizontalWrapMode horizontal;
    VerticalWrapMode vertical;
    Rect box;
    uint64_t atlasGeneration;
  };

  std::vector<PlacedGlyph> glyphs_;
  LaidOutFor laidOutFor_{};
  bool laidOut_ = false;
};

}  // namespace engine
