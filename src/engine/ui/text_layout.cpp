/*
 * Decodes UTF-8 into code points, measures them with the font's advances and kerning, cuts them
 * into lines and emits one box for each glyph that has a bitmap. LayoutText drives it: decode,
 * break, truncate, align, place. The arithmetic runs in screen pixels with y down from the box's
 * top-left corner, and only the final push converts to local units with y up.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Line {
  size_t begin, end;  // [begin, end) in the code points
};

// Looks up each glyph index once, so the breaking and placing passes share them. It keeps
// references to the text and the face, so both must outlive it.
class Measure {
 public:
  Measure(const std::u32string& text, const FontFace& face, float scale)
      : text_(text), face_(face), scale_(scale) {
    glyphs_.reserve(text.size());
    for (char32_t c : text) glyphs_.push_back(face.GlyphIndex(c));
  }
  int glyph(size_t i) const { return glyphs_[i]; }
  // The pen's step from character i, counting the kerning with the one before it on the line.
  float Step(size_t i, size_t lineBegin) const {
    float step = face_.Advance(glyphs_[i], scale_);
    // The first character of a line has no left neighbour there, so a pair split by a break loses
    // its kerning.
    if (i > lineBegin) step += face_.Kerning(glyphs_[i - 1], glyphs_[i], scale_);
    return step;
  }
  // The pen's travel over [begin, end) of a line starting at begin.
  float Advance(size_t begin, size_t end) const {
    float width = 0.f;
    for (size_t i = begin; i < end; ++i) width += Step(i, begin);
    return width;
  }
  // A line's visible width: trailing spaces do not count.
  float Width(size_t begin, size_t end) const {
    while (end > begin && text_[end - 1] == U' ') --end;
    return Advance(begin, end);
  }

 private:
  const std::u32string& text_;
  const FontFace& face_;
  float scale_;
  std::vector<int> glyphs_;
};

// Greedy wrapping that returns at least one line, even for empty text. A newline belongs to
// neither side, so "a\n" gives two lines, the second empty.
std::vector<Line> BreakLines(const std::u32string& text, const Measure& measure, float maxWidth) {
  std::vector<Line> lines;
  size_t begin = 0;
  size_t lastSpace = std::u32string::npos;
  float pen = 0.f;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'\n') {
      lines.push_back({begin, i});
      begin = i + 1;
      pen = 0.f;
      lastSpace = std::u32string::npos;
      continue;
    }
    float step = measure.Step(i, begin);
    // A space may hang past the edge without causing a break, and `i > begin` keeps at least one
    // character on the line however narrow the box. With 10-pixel characters and no kerning, "aa
    // bb" in 45 pixels overflows at i = 4 (40 + 10): the line becomes [0, 2), begin 3, and the pen
    // restarts at 10 for the carried "b".
    if (c != U' ' && i > begin && pen + step > maxWidth) {
      if (lastSpace != std::u32string::npos) {
        lines.push_back({begin, lastSpace});  // break at the last space
        begin = lastSpace + 1;
      } else {
        lines.push_back({begin, i});  // a word longer than the line breaks inside itself
        begin = i;
      }
      lastSpace = std::u32string::npos;
      pen = measure.Advance(begin, i);  // what was carried over to the new line
      // Measured again because i may now open the line, where no kerning applies.
      step = measure.Step(i, begin);
    }
    if (c == U' ') lastSpace = i;
    pen += step;
  }
  lines.push_back({begin, text.size()});
  return lines;
}

}  // namespace

// A bad sequence costs one replacement and one byte, so decoding resumes at the very next byte and
// the loop cannot stall.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    if ((lead & 0xE0) == 0xC0) { length = 2; cp = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; cp = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; cp = lead & 0x07; }
    // Length is still 0 for a stray continuation byte or a lead of 0xF8 and above. The bound is
    // tested before the loop below reads any following byte.
    bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      // Each continuation byte adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 gives 0xE9.
      cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are refused too.
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the 0x80 a two-byte form must reach, so it is refused.
    if (valid && (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) {
      valid = false;
    }
    if (valid) {
      out.push_back(cp);
      i += static_cast<size_t>(length);
    } else {
      out.push_back(kReplacement);
      ++i;
    }
  }
  return out;
}

void LayoutText(FontLibrary& fonts, std::string_view utf8, const TextLayoutSettings& s,
                const Rect& box, std::vector<PlacedGlyph>& out) {
  // Cleared before the early returns, so a call with nothing to lay out leaves no old glyphs
  // behind.
  out.clear();
  if (!s.face || utf8.empty() || s.pixelsPerUnit <= 0.f) return;
  const FontFace& face = *s.face;
  const std::u32string text = DecodeUtf8(utf8);
  const float scale = face.ScaleForPixelHeight(s.pixelHeight);
  const Measure measure(text, face, scale);
  const float ppu = s.pixelsPerUnit;
  const float boxWidth = box.width * ppu;
  const float boxHeight = box.height * ppu;

  // An infinite width turns wrapping off while newlines still split the text.
  std::vector<Line> lines = BreakLines(text, measure, s.wrap ? boxWidth : std::numeric_limits<float>::infinity());
  float ascent = 0.f, descent = 0.f, gap = 0.f;
  face.VerticalMetrics(scale, ascent, descent, gap);
  // Descent counts as negative below the baseline. Ascent 11, descent -3, gap 1 and spacing 1 give
  // a line height of 15 and a glyph height of 14.
  const float lineHeight = (ascent - descent + gap) * s.lineSpacing;
  const float glyphHeight = ascent - descent;
  // Keeps whole lines only, with half a pixel of tolerance. With those metrics a 30-pixel box
  // keeps two lines (15 + 14 = 29) and drops a third (30 + 14 = 44).
  if (s.truncate) {
    size_t fit = 0;
    while (fit < lines.size() && fit * lineHeight + glyphHeight <= boxHeight + 0.5f) ++fit;
    lines.resize(fit);
  }
  if (lines.empty()) return;
  const float blockHeight = static_cast<float>(lines.size() - 1) * lineHeight + glyphHeight;

  // Relies on TextAnchor listing its rows top to bottom, three columns each: MiddleRight is 5, so
  // column 2 and row 1.
  const int column = static_cast<int>(s.alignment) % 3;
  const int row = static_cast<int>(s.alignment) / 3;
  // Pixels from the box's top-left corner, y down, until the very end.
  const float top = row == 0 ? 0.f : row == 1 ? (boxHeight - blockHeight) * 0.5f : boxHeight - blockHeight;
  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    const float width = measure.Width(line.begin, line.end);
    float pen = column == 0 ? 0.f : column == 1 ? (boxWidth - width) * 0.5f : boxWidth - width;
    pen = std::round(pen);  // glyphs on whole pixels stay crisp
    const float baseline = std::round(top + ascent + static_cast<float>(l) * lineHeight);
    for (size_t i = line.begin; i < line.end; ++i) {
      if (i > line.begin) pen += face.Kerning(measure.glyph(i - 1), measure.glyph(i), scale);
      const Glyph glyph = fonts.GetGlyph(face, measure.glyph(i), s.pixelHeight);
      if (glyph.hasBitmap) {
        const float left = std::round(pen + glyph.offsetX);  // whole pixels: one texel each
        const float bottom = baseline + glyph.offsetY + glyph.atlasPixels.height;
        // Flips y while converting to local units: box.y -20, height 40, bottom 30 pixels at 2
        // pixels per unit gives -20 + 40 - 15 = 5.
        out.push_back({{box.x + left / ppu, box.y + box.height - bottom / ppu,
                        glyph.atlasPixels.width / ppu, glyph.atlasPixels.height / ppu},
                       glyph.atlasPixels});
      }
      // Also runs for glyphs without a bitmap, which take up room but emit no box.
      pen += glyph.advance;
    }
  }
}

}  // namespace engine
