// Glyph-set text: where each glyph lands for the worked placements, the choice of advance
// table, characters outside the set, and clipping at the edges of the target.
#include <gtest/gtest.h>

#include "cards/Game.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using render::Surface;
using render::TDAImage;
using render::tda::PixelPair;

// 95 frames of one column whose top pixel holds frame + 1; the rest is transparent.
std::unique_ptr<TDAImage> MarkerGlyphs(int height) {
  std::vector<rendertest::PairFrame> frames;
  for (int g = 0; g < 95; ++g) {
    rendertest::PairFrame f{
        1, height, std::vector<PixelPair>(static_cast<std::size_t>(height), PixelPair{0, 0})};
    f.pairs[0] = {render::tda::kLiteral, static_cast<std::uint8_t>(g + 1)};
    frames.push_back(std::move(f));
  }
  auto image = std::make_unique<TDAImage>();
  EXPECT_EQ(image->LoadMemory(rendertest::BuildTda(frames)), 1);
  return image;
}

// Characters (by their glyph markers) and x positions found on row y.
std::vector<std::pair<char, int>> Marks(const Surface& s, int y) {
  std::vector<std::pair<char, int>> out;
  for (int x = 0; x < s.width; ++x) {
    const std::uint32_t v = s.ReadPixel(x, y);
    if (v != 254) out.push_back({static_cast<char>(v - 1 + 32), x});
  }
  return out;
}

TEST(GlyphText, WorkedPlacements) {
  const auto large = MarkerGlyphs(36);
  const auto small = MarkerGlyphs(20);
  const auto small21 = MarkerGlyphs(21);
  struct Case {
    const char* name;
    TDAImage* glyphs;
    const char* text;
    int x;
    int flags;
    int tighten;
    std::vector<std::pair<char, int>> marks;
  };
  const std::vector<Case> cases = {
      {"lone blank", large.get(), "A B", 100, 0, 0, {{'A', 100}, {' ', 130}, {'B', 154}}},
      {"two blanks",
       large.get(),
       "A  B",
       100,
       0,
       0,
       {{'A', 100}, {' ', 130}, {' ', 161}, {'B', 192}}},
      {"right-aligned", large.get(), "A B", 200, 4, 0, {{'A', 113}, {' ', 143}, {'B', 167}}},
      {"right flag under centre", large.get(), "A", 200, 6, 0, {{'A', 185}}},
      {"centred", large.get(), "AB ", 400, 2, 0, {{'A', 360}, {'B', 390}, {' ', 416}}},
      {"centred wider than twice x",
       large.get(),
       "AAAA",
       50,
       2,
       0,
       {{'A', 0}, {'A', 30}, {'A', 60}, {'A', 90}}},
      {"centred beyond 800", large.get(), "A", 2000, 10, 0, {{'A', 0}}},
      {"other flags are left", large.get(), "AB", 100, 9, 0, {{'A', 100}, {'B', 130}}},
      {"tighten", large.get(), "AB", 100, 0, 1, {{'A', 100}, {'B', 129}}},
      {"small table at height 20", small.get(), "AB", 100, 0, 0, {{'A', 100}, {'B', 117}}},
      {"large table at height 21", small21.get(), "AB", 100, 0, 0, {{'A', 100}, {'B', 130}}},
      {"control code as '?'",
       large.get(),
       "A\x01"
       "B",
       100,
       0,
       0,
       {{'A', 100}, {'?', 130}, {'B', 152}}},
      {"UTF-8 letter as one '?'",
       large.get(),
       "A\xC3\xA9"
       "B",
       100,
       0,
       0,
       {{'A', 100}, {'?', 130}, {'B', 152}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface s;
    ASSERT_EQ(s.Create(800, 40, 8), 1);
    s.Fill(254);
    TCGame::DrawText(s, c.glyphs, c.text, c.x, 3, c.flags, c.tighten);
    EXPECT_EQ(Marks(s, 3), c.marks);
  }
}

TEST(GlyphText, ClipsAtTheEdgesOfTheTarget) {
  const auto large = MarkerGlyphs(36);
  Surface s;
  ASSERT_EQ(s.Create(800, 600, 8), 1);
  s.Fill(254);
  // A long name from a hand-edited score file, drawn near the right edge and the bottom.
  TCGame::DrawText(s, large.get(), "WWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 700, 590, 0, 0);
  const auto marks = Marks(s, 590);
  ASSERT_EQ(marks.size(), 3u);  // 700, 738, 776; the rest lies beyond the edge
  EXPECT_EQ(marks[2].second, 776);
  // Right-aligned past the left edge and above the top: only what is inside shows.
  TCGame::DrawText(s, large.get(), "AAAA", 40, -1, 4, 0);
  EXPECT_TRUE(Marks(s, 0).empty());
  TCGame::DrawText(s, large.get(), "AAAA", 40, 0, 4, 0);
  EXPECT_EQ(Marks(s, 0), (std::vector<std::pair<char, int>>{{'A', 10}}));
  TCGame::DrawText(s, nullptr, "A", 0, 0, 0, 0);
  TCGame::DrawText(s, large.get(), nullptr, 0, 0, 0, 0);
}

TEST(GlyphText, DrawsTheTestGlyphSetsInEveryFormat) {
  for (int bpp : {8, 16, 24}) {
    TDAImage set(std::uint16_t{177});
    ASSERT_EQ(set.FrameCount(), 95);
    Surface s;
    ASSERT_EQ(s.Create(200, 30, bpp), 1);
    s.Fill(0x1234);
    TCGame::DrawText(s, &set, "Hello, table!", 100, 5, 2, 0);
    int changed = 0;
    for (std::uint32_t v : rendertest::PixelsOf(s)) changed += v != (bpp == 8 ? 0x34u : 0x1234u);
    EXPECT_GT(changed, 100) << bpp;
  }
}

}  // namespace
