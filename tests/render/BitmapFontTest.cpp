// BitmapFont on a synthetic glyph set of known widths: measuring, line breaking, layout in a
// rectangle, hit tests; and the test glyph set made by the encoder at build time.
#include <gtest/gtest.h>

#include "platform/Resources.h"
#include "render/BitmapFont.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using namespace render;
using render::tda::PixelPair;
using rendertest::PairFrame;

constexpr int kCell = 12;
constexpr int kHeight = 10;

// Glyph widths: 5 pixels, 'W' 10, '1' 2, '8' 6; the blank (glyph 0) is empty. Each glyph is
// a solid block of the value of its glyph number.
int WidthOf(int glyph) {
  if (glyph == 0) return 0;
  switch (glyph + 32) {
    case 'W':
      return 10;
    case '1':
      return 2;
    case '8':
      return 6;
    default:
      return 5;
  }
}

std::vector<std::uint8_t> SyntheticGlyphs(int count = 95) {
  std::vector<PairFrame> frames;
  for (int g = 0; g < count; ++g) {
    PairFrame f{kCell, kHeight, {}};
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kCell; ++x) {
        f.pairs.push_back(x < WidthOf(g) ? PixelPair{tda::kRun, static_cast<std::uint8_t>(g)}
                                         : PixelPair{tda::kSkip, 0});
      }
    }
    frames.push_back(std::move(f));
  }
  return rendertest::BuildTda(frames);
}

class FontTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(glyphs_.LoadMemory(SyntheticGlyphs()), 1);
    font_ = std::make_unique<BitmapFont>(&glyphs_);
  }
  // The glyph and left edge of each block drawn on row y of the surface.
  static std::vector<std::pair<int, int>> Blocks(const Surface& s, int y) {
    std::vector<std::pair<int, int>> out;
    std::uint32_t previous = 254;
    for (int x = 0; x < s.width; ++x) {
      const std::uint32_t v = s.ReadPixel(x, y);
      if (v != 254 && v != previous) out.push_back({static_cast<int>(v), x});
      previous = v;
    }
    return out;
  }
  int G(char c) { return font_->GlyphOf(static_cast<unsigned char>(c)); }

  TDAImage glyphs_;
  std::unique_ptr<BitmapFont> font_;
};

TEST_F(FontTest, MeasuresItsGlyphs) {
  const BitmapFont& f = *font_;
  EXPECT_EQ(f.borrowed, 1);
  EXPECT_EQ(f.glyphHeight, kHeight);
  EXPECT_EQ(f.cellWidth, kCell);
  EXPECT_EQ(f.glyphCount, 95);
  EXPECT_EQ(f.glyphWidth[static_cast<std::size_t>('W' - 32)], 10);
  EXPECT_EQ(f.averageWidth, (91 * 5 + 10 + 2 + 6) / 94);
  EXPECT_EQ(f.glyphWidth[0], f.averageWidth >> 1);  // the empty blank gets half the average
  EXPECT_EQ(f.letterSpacing, (f.averageWidth + 4) >> 3);
  EXPECT_EQ(f.maxWidth, 10);
  EXPECT_EQ(f.digitWidth, 6);
  EXPECT_EQ(G(' '), 0);
  EXPECT_EQ(G('\t'), 0);
  EXPECT_EQ(G('A'), 33);
  EXPECT_EQ(G('\xE9'), 0);  // beyond the set

  // More frames than the font holds are cut to its 196 glyphs; a set with nothing visible
  // measures without dividing by zero.
  TDAImage many;
  ASSERT_EQ(many.LoadMemory(SyntheticGlyphs(200)), 1);
  EXPECT_EQ(BitmapFont(&many).glyphCount, 196);
  std::vector<PairFrame> blank(
      3, PairFrame{4, 4, std::vector<PixelPair>(16, PixelPair{tda::kSkip, 0})});
  TDAImage empty;
  ASSERT_EQ(empty.LoadMemory(rendertest::BuildTda(blank)), 1);
  EXPECT_EQ(BitmapFont(&empty).averageWidth, 0);
  EXPECT_EQ(BitmapFont(std::uint16_t{9999}).glyphCount, 0);
}

TEST_F(FontTest, BreakLine) {
  const int blank = font_->advance[0];
  struct Case {
    const char* name;
    std::string text;
    int maxWidth;
    int flags;
    int spacing;
    int digits;
    std::string line;
    std::string rest;
    int result;
  };
  const std::vector<Case> cases = {
      {"fits", "ABC", 100, 0, 0, 1, "ABC", "", 15},
      {"wraps at a space", "AAAA BBBB", 30, 0, 0, 1, "AAAA", "BBBB", 20},
      {"hard newline", "A\nB", 100, 0, 0, 1, "A", "B", 5},
      {"word wider than the line", "AAAAAAAAAA", 22, 0, 0, 1, "AAAA", "AAAAAA", 20},
      {"long word after short ones", "AB CCCCCCCCCC", 22, 0, 0, 1, "AB", "CCCCCCCCCC", 10},
      {"justified over spaces", "AA BB", 30, 4, 0, 1, "AA BB", "", (30 - 20 - blank) * 65536},
      {"justified over characters", "AA BB", 30, 3, 0, 1, "AA BB", "",
       (30 - 20 - blank) * 65536 / 5},
      {"fixed-width digits", "111", 100, 0, 0, 0, "111", "", 18},
      {"proportional digits", "111", 100, 0, 0, 1, "111", "", 6},
      {"monospaced", "AB", 100, 0, kSpacingMonospaced, 1, "AB", "", 20},
      {"letter spacing", "AB", 100, 0, kSpacingLetter, 1, "AB", "", 2 * (5 + font_->letterSpacing)},
      {"spacing 2", "AB", 100, 0, 2, 1, "AB", "", 14},
      {"one glyph wider than the line", "W", 4, 0, 0, 1, "W", "", 10},
  };
  for (const Case& c : cases) {
    std::string line = c.text;
    std::string rest = "unchanged";
    EXPECT_EQ(font_->BreakLine(line, rest, c.maxWidth, c.flags, c.spacing, c.digits), c.result)
        << c.name;
    EXPECT_EQ(line, c.line) << c.name;
    EXPECT_EQ(rest, c.rest) << c.name;
  }
}

TEST_F(FontTest, LayoutInARectangle) {
  const Rect rect{10, 5, 110, 45};
  struct Case {
    const char* name;
    const char* text;
    int flags;
    int spacing;
    int digits;
    int row;  // the surface row to look at
    std::vector<std::pair<int, int>> blocks;
  };
  const int A = G('A');
  const int B = G('B');
  const std::vector<Case> cases = {
      {"left, top", "AB", 0x00, 0, 1, 5, {{A, 10}, {B, 15}}},
      {"centre", "AB", 0x01, 0, 1, 5, {{A, 55}, {B, 60}}},
      {"right", "AB", 0x02, 0, 1, 5, {{A, 100}, {B, 105}}},
      {"centred both ways", "AB", 0x11, 0, 1, 20, {{A, 55}, {B, 60}}},
      {"bottom", "AB", 0x20, 0, 1, 35, {{A, 10}, {B, 15}}},
      {"letter spacing",
       "AB",
       0x00,
       kSpacingLetter,
       1,
       5,
       {{A, 10}, {B, 15 + font_->letterSpacing}}},
      {"monospaced", "AB", 0x00, kSpacingMonospaced, 1, 5, {{A, 10}, {B, 20}}},
      // Spread over the one space: 100 - 22 = 78 extra pixels after the blank.
      {"justify spaces", "AA BB", 0x04, 0, 1, 5, {{A, 10}, {B, 10 + 10 + font_->advance[0] + 78}}},
      {"fixed digits centred in their cells", "18", 0x00, 0, 0, 5, {{G('1'), 12}, {G('8'), 16}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface s;
    ASSERT_EQ(s.Create(130, 60, 8), 1);
    s.Fill(254);
    EXPECT_EQ(font_->DrawTextInRect(s, c.text, rect, c.flags, c.spacing, c.digits), 1);
    EXPECT_EQ(Blocks(s, c.row), c.blocks);
  }

  // Fixed-width digits: "111" and "888" take the same room.
  std::string ones = "111";
  std::string eights = "888";
  std::string rest;
  EXPECT_EQ(font_->BreakLine(ones, rest, 100, 0, 0, 0),
            font_->BreakLine(eights, rest, 100, 0, 0, 0));

  // Two lines in a rectangle one and a half lines high: one is drawn, and the result says so.
  Surface s;
  ASSERT_EQ(s.Create(130, 60, 8), 1);
  s.Fill(254);
  EXPECT_EQ(font_->DrawTextInBox(s, "AB\nAB", 0, 0, 100, 15, 0, 0, 1), 0);
  EXPECT_FALSE(Blocks(s, 0).empty());
  EXPECT_TRUE(Blocks(s, 10).empty());
  EXPECT_EQ(font_->DrawTextInBox(s, "", 0, 0, 100, 15, 0, 0, 1), 1);
  const Point corner{0, 40};
  EXPECT_EQ(font_->DrawTextAt(s, "A", &corner, 0, 0, 0, 0, 1), 1);
  EXPECT_EQ(s.ReadPixel(0, 40), static_cast<std::uint32_t>(G('A')));
}

TEST_F(FontTest, HitTestsAgreeWithTheDrawing) {
  const Rect rect{0, 0, 40, 40};
  const char* text = "AB CD EFGH";  // "AB CD" fits 40 pixels, "EFGH" goes to line 2
  Surface s;
  ASSERT_EQ(s.Create(60, 60, 8), 1);
  s.Fill(254);
  font_->DrawTextInRect(s, text, rect, 0, 0, 1);
  const auto first = Blocks(s, 2);
  const auto second = Blocks(s, 12);
  ASSERT_EQ(first.size(), 4u);
  ASSERT_EQ(second.size(), 4u);
  const std::string drawn = "ABCDEFGH";
  const std::vector<int> index = {0, 1, 3, 4, 5, 6, 7, 8};  // counted over the drawn lines
  for (std::size_t i = 0; i < 8; ++i) {
    const auto& block = i < 4 ? first[i] : second[i - 4];
    EXPECT_EQ(block.first, G(drawn[i]));
    const Point p{block.second + 1, i < 4 ? 2 : 12};
    EXPECT_EQ(font_->CharAtPoint(&p, text, rect, 0, 0, 1), index[i]) << drawn[i];
    EXPECT_EQ(font_->LineAtPoint(&p, text, rect, 0, 0, 1), i < 4 ? 0 : 1);
  }
  const Point below{5, 25};
  EXPECT_EQ(font_->LineAtPoint(&below, text, rect, 0, 0, 1), -1);
  EXPECT_EQ(font_->CharAtPoint(&below, text, rect, 0, 0, 1), -1);
  EXPECT_EQ(font_->LineAtPoint(nullptr, text, rect, 0, 0, 1), -1);
}

TEST_F(FontTest, AdvanceSetters) {
  font_->SetAdvance('A', 9);
  font_->SetAdvanceOf("BC", 1);
  EXPECT_EQ(font_->advance[static_cast<std::size_t>(G('A'))], 9);
  EXPECT_EQ(font_->advance[static_cast<std::size_t>(G('C'))], 1);
  font_->SetAdvance('A', -1);
  EXPECT_EQ(font_->advance[static_cast<std::size_t>(G('A'))], 5);
  font_->SetLetterSpacing(7);
  EXPECT_EQ(font_->letterSpacing, 7);
  font_->ResetAdvances();
  EXPECT_EQ(font_->advance[static_cast<std::size_t>(G('B'))], 5);
  EXPECT_EQ(font_->letterSpacing, (font_->averageWidth + 4) >> 3);
}

// The test glyph sets, made by tdaenc from PNG strips at build time, fit the advance tables
// of the glyph-set text even when tightened by one pixel.
TEST(TestGlyphSets, FitTheAdvanceTables) {
  EXPECT_EQ(rendertest::GlyphSetProblems(177, false), std::vector<std::string>{});
  EXPECT_EQ(rendertest::GlyphSetProblems(175, true), std::vector<std::string>{});
}

}  // namespace
