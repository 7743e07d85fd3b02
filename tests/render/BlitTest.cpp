// Blits: the depth pairs, SDL's mapping as the oracle of 24 to 16 bits, clipping with the
// squeeze, BlitRect, colour keys, stretching, rotation and self-blits.
#include <SDL.h>
#include <gtest/gtest.h>

#include <random>

#include "render/Surface.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using namespace render;
using rendertest::PixelsOf;

// Builds surfaces with known pixels, blits between them and compares the destination with values
// worked out by hand, by SDL or by RotateInto. Make gives the tests surfaces of one colour, so
// whatever a blit leaves alone still shows the fill, and MakeIndexedSource and Numbered put
// distinct values on top of it. A depth of 16 means 565 and 16555 means 555. Make checks creation
// with EXPECT_EQ because the ASSERT macros return without a value and do not compile in a function
// that returns a Surface.
Surface Make(int w, int h, int bpp, std::uint32_t fill = 0) {
  Surface s;
  EXPECT_EQ(s.Create(w, h, bpp), 1);
  s.Fill(static_cast<int>(fill));
  return s;
}

// Indices 1 to 3 get 0xFF0000, 0x00FF00 and 0x123456, the colours that the 24-bit rows of the pair
// table also use, so both kinds of source have to end in the same 16-bit values.
Surface MakeIndexedSource(bool withPalette) {
  Surface s = Make(3, 1, 8);
  s.WritePixel(0, 0, 1);
  s.WritePixel(1, 0, 2);
  s.WritePixel(2, 0, 3);
  if (withPalette) {
    Palette p{};
    p[1] = {255, 0, 0, 0};
    p[2] = {0, 255, 0, 0};
    p[3] = {0x12, 0x34, 0x56, 0};
    s.SetPaletteEntries(p, 0);
  }
  return s;
}

struct PairCase {
  const char* name;
  int srcBpp;
  int dstBpp;
  std::vector<std::uint32_t> srcPixels;  // three pixels; ignored for an 8-bit source
  bool palette;
  std::vector<std::uint32_t> expected;  // empty: the destination stays unchanged
};

TEST(Blit, DepthPairs) {
  // Narrowing drops low bits: 0x12, 0x34, 0x56 becomes 2, 13, 10 in 565, which packs to 0x11AA;
  // 555 keeps only 6 of the green and sets bit 15, giving 0x88CA. Widening shifts back and leaves
  // the low bits zero, so 0x11AA returns as 0x103450 and full red as 0xF80000, not 0xFF0000.
  const std::vector<PairCase> cases = {
      {"8 to 24", 8, 24, {}, true, {0xFF0000, 0x00FF00, 0x123456}},
      {"8 to 565", 8, 16, {}, true, {0xF800, 0x07E0, 0x11AA}},
      {"8 to 555", 8, 16555, {}, true, {0xFC00, 0x83E0, 0x88CA}},
      {"32 to 24",
       32,
       24,
       {0xAB123456, 0x00FFFFFF, 0x01000001},
       false,
       {0x123456, 0xFFFFFF, 0x000001}},
      {"24 to 565", 24, 16, {0xFF0000, 0x00FF00, 0x123456}, false, {0xF800, 0x07E0, 0x11AA}},
      {"24 to 555", 24, 16555, {0xFF0000, 0x00FF00, 0x123456}, false, {0xFC00, 0x83E0, 0x88CA}},
      {"32 to 565", 32, 16, {0x77FF0000, 0x00FF00, 0x123456}, false, {0xF800, 0x07E0, 0x11AA}},
      {"565 to 24", 16, 24, {0xF800, 0x07E0, 0x11AA}, false, {0xF80000, 0x00FC00, 0x103450}},
      {"555 to 24", 16555, 24, {0xFC00, 0x83E0, 0x88CA}, false, {0xF80000, 0x00F800, 0x103050}},
      {"24 to 32", 24, 32, {0x123456, 1, 2}, false, {}},
      {"565 to 8", 16, 8, {1, 2, 3}, false, {}},
      {"24 to 8", 24, 8, {1, 2, 3}, false, {}},
      {"8 without palette to 565", 8, 16, {}, false, {}},
      {"8 without palette to 24", 8, 24, {}, false, {}},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    Surface src;
    if (c.srcBpp == 8) {
      src = MakeIndexedSource(c.palette);
    } else {
      src = Make(3, 1, c.srcBpp);
      for (int x = 0; x < 3; ++x) src.WritePixel(x, 0, c.srcPixels[static_cast<std::size_t>(x)]);
    }
    const std::uint32_t sentinel = 0x5A5A5A5A;
    Surface dst = Make(3, 1, c.dstBpp, sentinel);
    // The fill is read back instead of being compared with the sentinel itself, because a surface
    // keeps only as many bits of it as its depth allows.
    const std::vector<std::uint32_t> before = PixelsOf(dst);
    dst.Blit(src, 0, 0, 0, 0);
    EXPECT_EQ(PixelsOf(dst), c.expected.empty() ? before : c.expected);
  }
}

TEST(Blit, TwentyFourToSixteenMatchesSdl) {
  // The fixed seed gives the same pixels on every run, so a mismatch can be reproduced.
  std::mt19937 rng(3);
  Surface sheet = Make(1232, 528, 24);
  for (int y = 0; y < 528; ++y) {
    for (int x = 0; x < 1232; ++x) sheet.WritePixel(x, y, rng() & 0xFFFFFF);
  }
  // SDL sets full alpha when it maps a colour to ARGB1555, which corresponds to the set bit 15
  // that 555 surfaces carry.
  for (auto [bpp, sdlFormat] :
       {std::pair{16, SDL_PIXELFORMAT_RGB565}, std::pair{16555, SDL_PIXELFORMAT_ARGB1555}}) {
    Surface out = Make(1232, 528, bpp);
    out.Blit(sheet, 0, 0, 0, 0);
    SDL_PixelFormat* f = SDL_AllocFormat(sdlFormat);
    for (int y = 0; y < 528; ++y) {
      for (int x = 0; x < 1232; ++x) {
        const std::uint32_t c = sheet.ReadPixel(x, y);
        // ASSERT stops at the first wrong pixel; EXPECT could report up to 650,496 of them for
        // each format.
        ASSERT_EQ(out.ReadPixel(x, y),
                  SDL_MapRGB(f, static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8),
                             static_cast<Uint8>(c)));
      }
    }
    SDL_FreeFormat(f);
  }
}

// A 4 x 2 source numbered 1-8 row by row.
Surface Numbered(int bpp = 16) {
  Surface s = Make(4, 2, bpp);
  // Counting starts at 1 so that a copied pixel is never mistaken for the 0 of an unpainted
  // destination. For i = 5 the value 6 lands in column 1 of row 1.
  for (int i = 0; i < 8; ++i) s.WritePixel(i % 4, i / 4, static_cast<std::uint32_t>(i + 1));
  return s;
}

TEST(Blit, ClippingAndSqueeze) {
  const Surface src = Numbered();
  struct Case {
    const char* name;
    // A source size of 0 takes the whole source and a negative one draws nothing; a destination
    // size of -1 takes over the source size. In the squeezed case four columns at x = -2 leave two
    // visible, so every second source column is taken: 1 and 3, then 5 and 7.
    int dx, dy, sx, sy, sw, sh, dw, dh;
    std::vector<std::uint32_t> expected;  // the 6 x 3 destination
  };
  const std::vector<Case> cases = {
      {"defaults copy the whole source",
       1,
       1,
       0,
       0,
       0,
       0,
       -1,
       -1,
       {0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 0, 0, 5, 6, 7, 8, 0}},
      // Cut at the left edge, the whole source is squeezed into the two visible columns.
      {"squeezed at the left edge",
       -2,
       0,
       0,
       0,
       0,
       0,
       -1,
       -1,
       {1, 3, 0, 0, 0, 0, 5, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"entirely outside", 6, 0, 0, 0, 0, 0, -1, -1, std::vector<std::uint32_t>(18, 0)},
      {"source corner and size",
       0,
       0,
       1,
       1,
       2,
       1,
       -1,
       -1,
       {6, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"stretched twice as wide",
       0,
       0,
       0,
       0,
       2,
       1,
       4,
       2,
       {1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"empty source", 0, 0, 0, 0, -3, 1, -1, -1, std::vector<std::uint32_t>(18, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface dst = Make(6, 3, 16);
    dst.Blit(src, c.dx, c.dy, c.sx, c.sy, c.sw, c.sh, c.dw, c.dh);
    EXPECT_EQ(PixelsOf(dst), c.expected);
  }
  // Far-off coordinates do not wrap around.
  Surface dst = Make(6, 3, 16);
  // 2147483000 + 100000 exceeds the largest 32-bit int, 2147483647. A right edge that wrapped to a
  // negative number would spoil the clipping; the next call tries the far negative side on both
  // axes.
  dst.Blit(src, 2147483000, 0, 0, 0, 100000, 1);
  dst.Blit(src, -2147483000, -2147483000, 0, 0);
  EXPECT_EQ(PixelsOf(dst), std::vector<std::uint32_t>(18, 0));
}

TEST(Blit, BlitRectMovesTheSourceWithTheClip) {
  Surface src = Make(800, 600, 16);
  for (int x = 0; x < 800; ++x) src.WritePixel(x, 0, static_cast<std::uint32_t>(x));
  Surface display = Make(800, 600, 16, 0xFFFF);
  // Unlike Blit, BlitRect does not squeeze when it clips. Ten columns are lost on the left, so the
  // source starts at column 10 and the scale stays 1:1: x = 0 shows 10, x = 789 shows 799, and
  // column 790 lies beyond the rectangle and keeps its fill.
  display.BlitRect(src, Rect{-10, 0, 790, 600}, Rect{0, 0, 800, 600});
  EXPECT_EQ(display.ReadPixel(0, 0), 10u);
  EXPECT_EQ(display.ReadPixel(789, 0), 799u);
  EXPECT_EQ(display.ReadPixel(790, 0), 0xFFFFu);
  // A destination rectangle entirely off the surface draws nothing.
  Surface other = Make(8, 8, 16, 3);
  other.BlitRect(src, Rect{-100, 0, -90, 8}, Rect{0, 0, 10, 8});
  EXPECT_EQ(PixelsOf(other), std::vector<std::uint32_t>(64, 3));
}

TEST(Blit, OriginsMoveBothRectangles) {
  Surface src = Numbered();
  // The source origin is added to the source position, so reading starts at column 1 with the
  // value 2, while the destination origin moves the output down to row 1.
  src.originX = 1;
  Surface dst = Make(6, 3, 16);
  dst.originY = 1;
  dst.Blit(src, 0, 0, 0, 0, 2, 1);
  EXPECT_EQ(dst.ReadPixel(0, 1), 2u);
  EXPECT_EQ(dst.ReadPixel(1, 1), 3u);
}

TEST(Blit, ColourKeys) {
  // A rounded card leaves its corners and keeps everything else.
  Surface card = Make(88, 132, 16, 0x1234);
  // RoundCorners alone makes the corners transparent here, as the test sets no key itself. Two
  // pixels of the top row are skipped, so with the card at 5,5 the first visible one is at x = 7.
  // The card's last pixel falls on 92,136.
  card.RoundCorners();
  Surface table = Make(100, 150, 16, 0x0F0F);
  table.Blit(card, 5, 5, 0, 0);
  EXPECT_EQ(table.ReadPixel(5, 5), 0x0F0Fu);
  EXPECT_EQ(table.ReadPixel(6, 5), 0x0F0Fu);
  EXPECT_EQ(table.ReadPixel(7, 5), 0x1234u);
  EXPECT_EQ(table.ReadPixel(92, 136), 0x0F0Fu);
  EXPECT_EQ(table.ReadPixel(50, 50), 0x1234u);

  // Squeezed to half its width the card keeps transparent corners.
  Surface squeezed = Make(100, 150, 16, 0x0F0F);
  // At half width every second column is sampled, so keying has to work on the sampled pixels too.
  // The last visible column is 43, and column 44 must still show the table.
  squeezed.Blit(card, 0, 0, 0, 0, 88, 132, 44, 132);
  EXPECT_EQ(squeezed.ReadPixel(0, 0), 0x0F0Fu);
  EXPECT_EQ(squeezed.ReadPixel(43, 131), 0x0F0Fu);
  EXPECT_EQ(squeezed.ReadPixel(20, 60), 0x1234u);
  EXPECT_EQ(squeezed.ReadPixel(44, 60), 0x0F0Fu);

  // With only an index set, 16-bit destinations key on the value 0: pure black.
  Surface sprite = Make(2, 1, 16);
  sprite.WritePixel(1, 0, 0x2222);
  // Pixel 0 still holds the fill value 0 and is the one skipped, although the key index is 5.
  sprite.SetColorKey(5);
  Surface under = Make(2, 1, 16, 0x7777);
  under.Blit(sprite, 0, 0, 0, 0);
  EXPECT_EQ(PixelsOf(under), (std::vector<std::uint32_t>{0x7777, 0x2222}));
  // An explicit key value replaces the rule for 0: the black pixel is now copied and 0x2222 is
  // skipped.
  sprite.SetColorKeyValue(0x2222);
  under.Fill(0x7777);
  under.Blit(sprite, 0, 0, 0, 0);
  EXPECT_EQ(PixelsOf(under), (std::vector<std::uint32_t>{0, 0x7777}));

  // An 8-bit destination keys on the index.
  Surface indexed = Make(3, 1, 8);
  indexed.WritePixel(0, 0, 5);
  indexed.WritePixel(1, 0, 6);
  // Pixel 2 was never written and holds 0. It is copied, which shows that 0 has no special meaning
  // when the destination has 8 bits.
  indexed.SetColorKey(5);
  Surface indexedDst = Make(3, 1, 8, 9);
  indexedDst.Blit(indexed, 0, 0, 0, 0);
  EXPECT_EQ(PixelsOf(indexedDst), (std::vector<std::uint32_t>{9, 6, 0}));

  // A keyed blit between different depths draws nothing.
  Surface deep = Make(3, 1, 24, 0x333333);
  deep.Blit(indexed, 0, 0, 0, 0);
  EXPECT_EQ(PixelsOf(deep), std::vector<std::uint32_t>(3, 0x333333));
}

TEST(Blit, RotationTurnsTheSource) {
  const Surface src = Numbered();
  // Quarter turns give the same result as RotateInto; a half turn reverses both axes.
  for (int turn : {1, 3}) {
    Surface expected = Make(2, 4, 16);
    src.RotateInto(expected, turn);
    Surface dst = Make(2, 4, 16);
    // The destination size is given as it is after the turn: 4 x 2 pixels of source fill 2 x 4.
    dst.Blit(src, 0, 0, 0, 0, 4, 2, 2, 4, turn);
    EXPECT_EQ(PixelsOf(dst), PixelsOf(expected)) << turn;
  }
  Surface half = Make(4, 2, 16);
  half.Blit(src, 0, 0, 0, 0, 0, 0, -1, -1, 2);
  EXPECT_EQ(PixelsOf(half), (std::vector<std::uint32_t>{8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST(Blit, OntoItselfReadsTheSourceFirst) {
  Surface s = Make(6, 1, 8);
  for (int x = 0; x < 6; ++x) s.WritePixel(x, 0, static_cast<std::uint32_t>(x + 1));
  // The ranges overlap to the right. A plain left-to-right copy would read pixels it had just
  // written and give 1 2 1 2 1 2.
  s.Blit(s, 2, 0, 0, 0, 4, 1);
  EXPECT_EQ(PixelsOf(s), (std::vector<std::uint32_t>{1, 2, 1, 2, 3, 4}));
  // Here the overlap runs the other way, so a right-to-left copy would fail, spreading the last 4
  // over the row. The final pixel lies outside the five written and keeps its 4.
  s.Blit(s, 0, 0, 1, 0, 5, 1);
  EXPECT_EQ(PixelsOf(s), (std::vector<std::uint32_t>{2, 1, 2, 3, 4, 4}));
}

}  // namespace
