// Text: UTF-8 decoding, line breaking, alignment, truncation, the glyph atlas, missing fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Checks the text path from bytes to quads: UTF-8 becomes code points, layout turns those into
// glyph rectangles inside a box, and a Text component on a canvas turns them into draw items. The
// layout tests share a font library and settings; each adjusts the settings, lays out a string and
// compares rectangles, with y growing upwards. The canvas tests draw through a whole world
// instead. All but the decoding test skip themselves when the font is not installed.
struct Utf8Case {
  const char* name;
  std::string bytes;
  std::u32string expected;
};

// A broken sequence gives one U+FFFD for each of its bytes, not one for the whole: the three
// surrogate bytes ED A0 80 become three replacements, and a cut-off E2 82 becomes two.
TEST(Utf8, DecodesAndReplacesWhatIsBroken) {
  const Utf8Case cases[] = {
      {"ascii", "Play", U"Play"},
      {"two three four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600"},
      {"stray continuation", "a\x80z", U"a\uFFFDz"},
      {"cut short at the end", "a\xE2\x82", U"a\uFFFD\uFFFD"},
      {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"past unicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const Utf8Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.name;
}

bool FontInstalled() {
  return std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FontInstalled()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    settings.face = fonts.Face("DejaVuSans", false);
    ASSERT_NE(settings.face, nullptr);
    settings.pixelHeight = 20;
    settings.pixelsPerUnit = 1.f;
  }
  std::vector<PlacedGlyph> Lay(std::string_view text, Rect box) {
    std::vector<PlacedGlyph> glyphs;
    LayoutText(fonts, text, settings, box, glyphs);
    return glyphs;
  }
  // Lines, counted by where the glyphs' tops jump down.
  static int Lines(const std::vector<PlacedGlyph>& glyphs) {
    int lines = glyphs.empty() ? 0 : 1;
    for (size_t i = 1; i < glyphs.size(); ++i) {
      // A new line starts where a glyph's top lies below the bottom of the one before. Blank lines
      // have no glyphs, so they are not counted.
      if (glyphs[i].local.max().y < glyphs[i - 1].local.min().y) ++lines;
    }
    return lines;
  }
  // settings.face comes from this library, so both live in the fixture. Each test gets a fresh
  // pair, which is why the atlas test can expect generation 0.
  FontLibrary fonts;
  TextLayoutSettings settings;
};

TEST_F(TextLayoutTest, OneGlyphPerVisibleCharacterLeftToRight) {
  const auto glyphs = Lay("Hi you", {0, 0, 500, 100});
  ASSERT_EQ(glyphs.size(), 5u) << "the space has no bitmap";
  for (size_t i = 1; i < glyphs.size(); ++i) EXPECT_GT(glyphs[i].local.x, glyphs[i - 1].local.x);
  EXPECT_LT(glyphs[0].local.x, 4.f) << "starts at the left edge";
  EXPECT_GT(glyphs[0].local.max().y, 80.f) << "and at the top";
}

TEST_F(TextLayoutTest, WrapsAtSpacesThenInsideWordsAndAtLineBreaks) {
  struct Case {
    const char* text;
    bool wrap;
    float width;
    int lines;
  };
  // At width 45 each three-letter word takes a line of its own, while the twelve-letter word has
  // no space to break at.
  const Case cases[] = {
      {"aaa bbb ccc", true, 500, 1},
      {"aaa bbb ccc", true, 45, 3},
      {"aaa bbb ccc", false, 45, 1},
      {"aaaaaaaaaaaa", true, 45, 3},  // one word, broken where it must be
      {"one\ntwo", true, 500, 2},
  };
  for (const Case& c : cases) {
    settings.wrap = c.wrap;
    const auto glyphs = Lay(c.text, {0, 0, c.width, 400});
    EXPECT_EQ(Lines(glyphs), c.lines) << c.text << " in " << c.width;
    if (c.wrap) {
      for (const PlacedGlyph& g : glyphs) EXPECT_LE(g.local.max().x, c.width + 1.f) << c.text;
    }
  }
}

TEST_F(TextLayoutTest, EmptyLineKeepsItsHeight) {
  const auto skipped = Lay("one\n\nthree", {0, 0, 500, 400});
  const auto next = Lay("one\nthree", {0, 0, 500, 400});
  ASSERT_EQ(skipped.size(), next.size());
  // Newlines give no glyph, so index 3 is the t of "three" in both layouts. The empty line must
  // push it down by one more line height; the tolerance absorbs rounding and the different bottoms
  // of o and t.
  const float lineHeight = next[0].local.y - next[3].local.y;
  EXPECT_NEAR(next[3].local.y - skipped[3].local.y, lineHeight, 1.5f);
}

TEST_F(TextLayoutTest, WrappedLinesStartAtTheLeftEdgeAgain) {
  const auto glyphs = Lay("aaa bbb", {10, 0, 45, 400});
  ASSERT_EQ(glyphs.size(), 6u);
  EXPECT_NEAR(glyphs[3].local.x, glyphs[0].local.x, 2.f);
  EXPECT_LT(glyphs[3].local.max().y, glyphs[0].local.min().y);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
  const Rect box{-100, -50, 200, 100};
  auto extent = [](const std::vector<PlacedGlyph>& glyphs) {
    // Starts inside out so that the first glyph sets every edge. Right and top are tracked apart
    // because Rect holds a size, not a far corner.
    Rect r{1e9f, 1e9f, 0, 0};
    float right = -1e9f, top = -1e9f;
    for (const auto& g : glyphs) {
      r.x = std::min(r.x, g.local.x);
      r.y = std::min(r.y, g.local.y);
      right = std::max(right, g.local.max().x);
      top = std::max(top, g.local.max().y);
    }
    return Rect{r.x, r.y, right - r.x, top - r.y};
  };
  settings.alignment = TextAnchor::MiddleCenter;
  Rect r = extent(Lay("Centre", box));
  EXPECT_NEAR(r.center().x, 0.f, 2.f);
  // Looser than across, because the extent covers only the drawn shapes, while a line also has
  // room for descenders that "Centre" lacks.
  EXPECT_NEAR(r.center().y, 0.f, 6.f);
  settings.alignment = TextAnchor::LowerRight;
  r = extent(Lay("Corner", box));
  EXPECT_NEAR(r.max().x, 100.f, 2.f);
  EXPECT_LT(r.min().y, -50.f + 8.f);
  EXPECT_GE(r.min().y, -50.f);
}

TEST_F(TextLayoutTest, TruncateDropsTheLinesThatDoNotFit) {
  settings.truncate = true;
  // With 20 pixel text a height of 30 holds one line but not two, and 10 holds none. Without
  // truncation all three run past the box.
  EXPECT_EQ(Lines(Lay("one\ntwo\nthree", {0, 0, 500, 30})), 1);
  EXPECT_EQ(Lines(Lay("one\ntwo\nthree", {0, 0, 500, 10})), 0);
  settings.truncate = false;
  EXPECT_EQ(Lines(Lay("one\ntwo\nthree", {0, 0, 500, 10})), 3);
}

TEST_F(TextLayoutTest, CharactersTheFontLacksShowAsItsMissingBox) {
  // EF BF BF is well-formed UTF-8 for U+FFFF, so it decodes to one character and gives one box,
  // not one for each byte.
  const auto glyphs = Lay("\xC3\xA9\xEF\xBF\xBF", {0, 0, 500, 100});  // é and a non-character
  EXPECT_EQ(glyphs.size(), 2u);
}

TEST_F(TextLayoutTest, AtlasGrowsAndKeepsEarlierGlyphs) {
  const auto first = Lay("A", {0, 0, 500, 500});
  const int height = fonts.atlas().height();
  settings.pixelHeight = 200;
  Lay("abcdefghijklmnopqrstuvwxyz0123456789", {0, 0, 100000, 500});
  EXPECT_GT(fonts.atlas().height(), height);
  settings.pixelHeight = 20;
  const auto again = Lay("A", {0, 0, 500, 500});
  EXPECT_EQ(again[0].atlasPixels, first[0].atlasPixels);
  EXPECT_EQ(fonts.generation(), 0u) << "growing is no reason to start over";
  // Coverage lands in the red channel where the glyph is.
  const Rect& at = first[0].atlasPixels;
  // Read after the growth at the rectangle from before it, so this also shows that the old pixels
  // kept their place.
  const auto& pixels = fonts.atlas().pixels();
  int covered = 0;
  for (int y = 0; y < static_cast<int>(at.height); ++y) {
    for (int x = 0; x < static_cast<int>(at.width); ++x) {
      // Four bytes a pixel in rows of kAtlasWidth, so the pixel index times 4 is its red byte. The
      // comparison adds 1 for each pixel more than half covered.
      covered += pixels[(static_cast<size_t>(at.y + y) * FontLibrary::kAtlasWidth + static_cast<size_t>(at.x + x)) * 4] > 128;
    }
  }
  EXPECT_GT(covered, 20);
}

class TextOnCanvas : public testing::UiFixture {
 protected:
  void SetUp() override {
    if (!FontInstalled()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  }
};

TEST_F(TextOnCanvas, DrawsCoverageQuadsAtTheSizeTheScreenShows) {
  RectTransform& rt = Element("Label", nullptr, {0, 0}, {400, 100});
  Text& text = rt.gameObject().AddComponent<Text>();
  text.text = "WON";
  text.fontSize = 40;
  DrawList2D list = Draw();
  ASSERT_EQ(list.items.size(), 3u);
  for (const DrawItem2D& item : list.items) {
    EXPECT_TRUE(item.quad.textIsAlpha);
    EXPECT_NE(item.quad.texture, nullptr);
  }
  const float fullHeight = list.items[0].quad.corners[3].y - list.items[0].quad.corners[0].y;

  Screen::SetResolution(960, 540, false);
  Frame();
  list = Draw();
  ASSERT_EQ(list.items.size(), 3u);
  const float halfHeight = list.items[0].quad.corners[3].y - list.items[0].quad.corners[0].y;
  EXPECT_NEAR(halfHeight, fullHeight / 2.f, 1.5f) << "rasterised at half the pixels, not scaled";

  // No frame runs between this change and the draw, so drawing itself must notice the new string.
  text.text = "LOST!";
  EXPECT_EQ(Draw().items.size(), 5u) << "a new string is laid out again";
}

TEST_F(TextOnCanvas, MissingFontIsReportedOnceAndDrawsNothing) {
  std::vector<std::string> errors;
  log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  RectTransform& rt = Element("Label", nullptr, {0, 0}, {400, 100});
  Text& text = rt.gameObject().AddComponent<Text>();
  text.text = "Play";
  text.font = "NoSuchFont";
  EXPECT_TRUE(Draw().items.empty());
  // The changed string needs a new layout, yet the same missing font must not be reported twice:
  // three draws leave two errors.
  text.text = "Again";
  EXPECT_TRUE(Draw().items.empty());
  text.font = "../../etc/passwd";
  EXPECT_TRUE(Draw().items.empty());
  // The sink captures errors by reference, so it is removed before that list goes, and before an
  // ASSERT that could leave the test early.
  log::SetSink(nullptr);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("NoSuchFont"), std::string::npos);
  EXPECT_NE(errors[1].find("is not a font name"), std::string::npos);
}

TEST_F(TextOnCanvas, BoldFallsBackToTheRegularFaceWhenThereIsNoBoldOne) {
  FontLibrary fonts;
  const FontFace* regular = fonts.Face("DejaVuSans", false);
  const FontFace* bold = fonts.Face("DejaVuSans", true);
  ASSERT_NE(regular, nullptr);
  ASSERT_NE(bold, nullptr);
  EXPECT_NE(bold, regular);
  log::SetLevel(LogLevel::Off);
  EXPECT_EQ(fonts.Face("DejaVuSansMono-Oblique", true), fonts.Face("DejaVuSansMono-Oblique", false));
  log::SetLevel(LogLevel::Info);
}

}  // namespace
}  // namespace engine
