// Surfaces: the converters against SDL's pixel mapping, the built-in palette, creation and
// reuse, fills, corner rounding, rotation and the less used 8-bit tools.
#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "platform/DisplayFormat.h"
#include "render/Surface.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using namespace render;
using platform::Display16BitFormat;

// Exercises Surface without any files: small surfaces are created, drawn on and read back with
// ReadPixel, and palettes are compared entry by entry. The pixel converters come first because the
// expected 16-bit values later on rest on them, and SDL serves as an independent reference for
// them. The 16-bit display format is shared by the whole process, and a plain 16-bit surface takes
// its layout from it. The guard class here therefore sets the format for one scope and puts the
// former one back, also when an ASSERT leaves a test early.
class DisplayFormatScope {
 public:
  // The old format is read in the initialiser list, before the body replaces it.
  explicit DisplayFormatScope(Display16BitFormat f) : old_(platform::GetDisplay16BitFormat()) {
    platform::SetDisplay16BitFormat(f);
  }
  // Nested guards unwind in reverse order, so an inner scope hands back the format the outer one
  // had set.
  ~DisplayFormatScope() { platform::SetDisplay16BitFormat(old_); }

 private:
  Display16BitFormat old_;
};

TEST(PixelConverters, RoundTripEvery16BitValue) {
  for (int p = 0; p < 65536; ++p) {
    ASSERT_EQ(Rgb888To565(Rgb565To888(p)), p);
    // Bit 15 carries no colour and is set by the converter. Both 0x0001 and 0x8001 therefore come
    // back as 0x8001.
    ASSERT_EQ(Rgb888To555(Rgb555To888(p)), p | 0x8000);
  }
}

TEST(PixelConverters, AgreeWithSdlPixelMapping) {
  SDL_PixelFormat* f565 = SDL_AllocFormat(SDL_PIXELFORMAT_RGB565);
  // SDL_MapRGB fills the alpha bit as opaque in this format, which matches the set top bit of a
  // 555 pixel.
  SDL_PixelFormat* f1555 = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB1555);
  // Trying all 16.7 million colours is not needed: a step of 997 gives 16828 of them and keeps
  // varying the low bits of each channel.
  for (int c = 0; c < (1 << 24); c += 997) {
    const auto r = static_cast<Uint8>(c >> 16);
    const auto g = static_cast<Uint8>(c >> 8);
    const auto b = static_cast<Uint8>(c);
    ASSERT_EQ(static_cast<Uint32>(Rgb888To565(c)), SDL_MapRGB(f565, r, g, b)) << c;
    ASSERT_EQ(static_cast<Uint32>(Rgb888To555(c)), SDL_MapRGB(f1555, r, g, b)) << c;
  }
  SDL_FreeFormat(f565);
  SDL_FreeFormat(f1555);
}

TEST(BuiltInPalette, FollowsItsRule) {
  const Palette& p = BuiltInPalette();
  // A set drops duplicates, so a size of 256 means that no two entries share a colour.
  std::set<std::tuple<int, int, int>> distinct;
  for (const PaletteEntry& e : p) distinct.insert({e.red, e.green, e.blue});
  EXPECT_EQ(distinct.size(), 256u);

  const std::set<std::tuple<int, int, int>> excluded = {
      {0, 0, 0},     {0, 0, 84},    {0, 0, 168},   {0, 0, 252},   {0, 28, 252},  {0, 60, 168},
      {0, 60, 252},  {0, 252, 0},   {0, 252, 252}, {40, 0, 168},  {40, 0, 252},  {40, 28, 168},
      {40, 28, 252}, {40, 60, 252}, {252, 0, 0},   {252, 0, 252}, {252, 252, 0}, {252, 252, 252}};
  // The colour cube starts after the ten static slots, with blue changing fastest. All four
  // colours with red and green 0 are excluded, so entry 10 is (0, 28, 0), followed by (0, 28, 84).
  std::size_t i = 10;
  for (int r : {0, 40, 84, 124, 168, 212, 252}) {
    for (int g : {0, 28, 60, 92, 124, 156, 188, 220, 252}) {
      for (int b : {0, 84, 168, 252}) {
        if (excluded.count({r, g, b}) != 0) continue;
        ASSERT_EQ((std::tuple<int, int, int>{p[i].red, p[i].green, p[i].blue}),
                  (std::tuple<int, int, int>{r, g, b}))
            << "entry " << i;
        ++i;
      }
    }
  }
  // 7 * 9 * 4 = 252 combinations less the 18 excluded leave 234, which fill entries 10 to 243. The
  // two dark greys take 244 and 245.
  EXPECT_EQ(i, 244u);
  EXPECT_EQ(p[0], (PaletteEntry{0, 0, 0, 0}));
  EXPECT_EQ(p[9], (PaletteEntry{164, 200, 240, 0}));
  EXPECT_EQ(p[244], (PaletteEntry{16, 16, 16, 0}));
  EXPECT_EQ(p[245], (PaletteEntry{32, 32, 32, 0}));
  EXPECT_EQ(p[246], (PaletteEntry{252, 248, 240, 0}));
  EXPECT_EQ(p[255], (PaletteEntry{252, 252, 252, 0}));
}

TEST(Surface, CreationReuseAndFormats) {
  // Pinned because the checks below expect a plain 16-bit surface to be 565.
  DisplayFormatScope display(Display16BitFormat::Rgb565);
  Surface s;
  ASSERT_EQ(s.Create(800, 600, 16), 1);
  EXPECT_EQ(s.pitch, 1600);
  EXPECT_EQ(s.Is555(), 0);
  s.WritePixel(10, 10, 0x1234);
  const std::uint8_t* before = s.Bits();
  // The same size and format keep the buffer and what is drawn in it, so a caller wanting a blank
  // surface has to fill it.
  ASSERT_EQ(s.Create(800, 600, 16), 1);
  EXPECT_EQ(s.Bits(), before);
  EXPECT_EQ(s.ReadPixel(10, 10), 0x1234u);

  // 16555 makes a 555 surface even on a 565 display, and is no reuse of the 565 one.
  ASSERT_EQ(s.Create(800, 600, 16555), 1);
  EXPECT_EQ(s.bitsPerPixel, 16);
  EXPECT_EQ(s.Is555(), 1);
  // The layout differs, so this is a new picture and starts at 0.
  EXPECT_EQ(s.ReadPixel(10, 10), 0u);
  Surface like;
  // A height of -1 takes the height of the model surface, here 600.
  ASSERT_EQ(like.CreateCompatible(s, 40, -1), 1);
  EXPECT_EQ(like.Is555(), 1);
  EXPECT_EQ(like.width, 40);
  EXPECT_EQ(like.height, 600);

  // Odd widths round the pitch up to 4 bytes.
  ASSERT_EQ(s.Create(5, 3, 24), 1);
  // 5 pixels * 3 bytes = 15, rounded up to 16.
  EXPECT_EQ(s.pitch, 16);
  {
    // Inside this block a plain depth of 16 means 555, so even black has its top bit set.
    DisplayFormatScope tests555(Display16BitFormat::Rgb555);
    Surface t;
    ASSERT_EQ(t.Create(4, 4, 16), 1);
    EXPECT_EQ(t.Is555(), 1);
    EXPECT_EQ(t.ToPixel16(0xFFFFFF), 0xFFFF);
    EXPECT_EQ(t.ToPixel16(0), 0x8000);
  }
  Surface u;
  // The inner guard is gone, so the surface is 565 again and black is plain 0.
  ASSERT_EQ(u.Create(4, 4, 16), 1);
  EXPECT_EQ(u.ToPixel16(0xFFFFFF), 0xFFFF);
  EXPECT_EQ(u.ToPixel16(0), 0);

  // Sizes that are no picture, or far too large, are refused without allocating.
  for (auto [w, h, bpp] : {std::tuple{0, 10, 16},
                           {10, -1, 16},
                           {10, 10, 12},
                           {kMaxSurfaceSide + 1, 1, 8},
                           {kMaxSurfaceSide, kMaxSurfaceSide, 32},
                           {65500, 65500, 24}}) {
    // Among the cases are sides that are each at the limit but together ask for too much memory,
    // so checking the sides alone would not be enough.
    Surface r;
    EXPECT_EQ(r.Create(w, h, bpp), 0) << w << "x" << h << "x" << bpp;
    EXPECT_FALSE(r.HasPixels());
  }
}

TEST(Surface, LockingIsNotCounted) {
  Surface s;
  EXPECT_EQ(s.Lock(), nullptr);
  ASSERT_EQ(s.Create(8, 8, 8), 1);
  std::uint8_t* p = s.Lock();
  // A second lock gives the same pointer, and one Unlock then ends both. A further Unlock changes
  // nothing.
  EXPECT_EQ(s.Lock(), p);
  s.Unlock();
  EXPECT_FALSE(s.IsLocked());
  s.Unlock();
  s.Release();
  EXPECT_EQ(s.Lock(), nullptr);
  // After Release there is nothing to draw on, so Fill reports 0 and Lock gives null.
  EXPECT_EQ(s.Fill(1), 0);
}

TEST(Surface, FillClipsTheRectangleInPlace) {
  Surface s;
  ASSERT_EQ(s.Create(800, 600, 16), 1);
  Rect r{-5, -5, 900, 700};
  EXPECT_EQ(s.Fill(0x7777, &r), 1);
  // The caller's rectangle is changed to the part that was filled. Pass a copy if the original is
  // still needed. Right and bottom are exclusive, so 800 x 600 covers the whole surface.
  EXPECT_EQ(r, (Rect{0, 0, 800, 600}));
  EXPECT_EQ(s.ReadPixel(0, 0), 0x7777u);
  EXPECT_EQ(s.ReadPixel(799, 599), 0x7777u);
  Rect outside{900, 0, 1000, 10};
  // A rectangle wholly outside still counts as success but touches no pixel.
  EXPECT_EQ(s.Fill(1, &outside), 1);
  EXPECT_EQ(s.ReadPixel(799, 0), 0x7777u);
}

TEST(Surface, ReplaceColorStaysInsideTheSurface) {
  Surface s;
  ASSERT_EQ(s.Create(10, 10, 24), 1);
  s.Fill(0x010203);
  // Here the rectangle is const and stays as it is; only the work is clipped, to rows 5 to 9 over
  // the full width.
  const Rect tooBig{-4, 5, 40, 400};
  EXPECT_EQ(s.ReplaceColor(0x010203, 0xAABBCC, &tooBig), 1);
  EXPECT_EQ(s.ReadPixel(0, 4), 0x010203u);
  EXPECT_EQ(s.ReadPixel(0, 5), 0xAABBCCu);
  EXPECT_EQ(s.ReadPixel(9, 9), 0xAABBCCu);
}

TEST(Surface, RoundCornersMarksTwelvePixels) {
  Surface card;
  ASSERT_EQ(card.Create(88, 132, 16), 1);
  card.Fill(0x4208);
  // Puts 30 pixels of value 1 inside the card. As 1 becomes the colour key, RoundCorners has to
  // change them to 0, or they would turn into holes when the card is drawn.
  for (int i = 0; i < 30; ++i) card.WritePixel(3 + i, 7 + i, 1);
  card.RoundCorners();
  // Three pixels per corner: the corner itself and its two neighbours along the edges.
  const std::set<std::pair<int, int>> corners = {{0, 0},   {1, 0},    {0, 1},    {0, 130},
                                                 {0, 131}, {1, 131},  {86, 0},   {87, 0},
                                                 {87, 1},  {86, 131}, {87, 131}, {87, 130}};
  int ones = 0;
  for (int y = 0; y < 132; ++y) {
    for (int x = 0; x < 88; ++x) {
      const std::uint32_t v = card.ReadPixel(x, y);
      if (v == 1) ++ones;
      ASSERT_EQ(v == 1, corners.count({x, y}) == 1) << x << "," << y;
    }
  }
  EXPECT_EQ(ones, 12);
  EXPECT_EQ(card.ReadPixel(3, 7), 0u);
  EXPECT_EQ(card.colorKeyIndex, 1);
  EXPECT_EQ(card.colorKeyValue, 1);

  Surface indexed;
  ASSERT_EQ(indexed.Create(88, 132, 8), 1);
  indexed.Fill(1);
  indexed.RoundCorners();
  // An 8-bit surface is left alone: its pixels of value 1 stay and no colour key is set.
  EXPECT_EQ(indexed.ReadPixel(5, 5), 1u);
  EXPECT_EQ(indexed.colorKeyIndex, -1);

  Surface tiny;
  ASSERT_EQ(tiny.Create(1, 1, 16), 1);
  tiny.RoundCorners();
  // On a 1 x 1 surface the corners coincide and their neighbours lie outside, so only the one
  // pixel may be written.
  EXPECT_EQ(tiny.ReadPixel(0, 0), 1u);
}

TEST(Surface, RotateIntoTurnsAQuarter) {
  Surface src;
  ASSERT_EQ(src.Create(2, 3, 16), 1);
  for (int y = 0; y < 3; ++y) {
    // Each pixel gets its own value: rows 1 2, 11 12 and 21 22.
    for (int x = 0; x < 2; ++x) src.WritePixel(x, y, static_cast<std::uint32_t>(10 * y + x + 1));
  }
  Surface clockwise;
  Surface counter;
  ASSERT_EQ(clockwise.Create(3, 2, 16), 1);
  ASSERT_EQ(counter.Create(3, 2, 16), 1);
  // Turn 1 sends source (x, y) to (height - 1 - y, x), so the 22 at (1, 2) lands at (0, 1). Turn 3
  // sends it to (y, width - 1 - x), which is (2, 0). The target's sides must be swapped.
  src.RotateInto(clockwise, 1);
  src.RotateInto(counter, 3);
  EXPECT_EQ(clockwise.ReadPixel(2, 0), 1u);  // source (0, 0)
  EXPECT_EQ(clockwise.ReadPixel(0, 1), 22u);
  EXPECT_EQ(counter.ReadPixel(0, 1), 1u);
  EXPECT_EQ(counter.ReadPixel(2, 0), 22u);

  // A turn and its inverse give the source back; other turns and sizes copy nothing.
  std::mt19937 rng(7);
  Surface a;
  Surface b;
  Surface back;
  ASSERT_EQ(a.Create(37, 23, 24), 1);
  ASSERT_EQ(b.Create(23, 37, 24), 1);
  ASSERT_EQ(back.Create(37, 23, 24), 1);
  for (int y = 0; y < 23; ++y) {
    // The generator has a fixed seed, so a failure repeats. The mask keeps the value within 24
    // bits.
    for (int x = 0; x < 37; ++x) a.WritePixel(x, y, rng() & 0xFFFFFF);
  }
  a.RotateInto(b, 1);
  b.RotateInto(back, 3);
  EXPECT_EQ(rendertest::PixelsOf(back), rendertest::PixelsOf(a));
  Surface unchanged;
  ASSERT_EQ(unchanged.Create(37, 23, 24), 1);
  // The target has the source's own 37 x 23 instead of 23 x 37, so it has to stay at 0.
  a.RotateInto(unchanged, 1);
  a.RotateInto(b, 2);
  EXPECT_EQ(rendertest::PixelsOf(unchanged), std::vector<std::uint32_t>(37 * 23, 0));
}

TEST(Surface, PalettesActOnIndexedSurfacesOnly) {
  Surface deep;
  ASSERT_EQ(deep.Create(4, 4, 16), 1);
  // Has no effect at 16 bits, as the two checks below show.
  deep.SetBuiltInPalette();
  Palette out;
  EXPECT_EQ(deep.GetPaletteEntries(out), 0);
  EXPECT_EQ(deep.GetGdiPalette(), nullptr);

  Surface indexed;
  ASSERT_EQ(indexed.Create(4, 4, 8), 1);
  // A new 8-bit surface has no palette until one is set.
  EXPECT_EQ(indexed.GetPaletteEntries(out), 0);
  indexed.Fill(9);
  Palette entries = BuiltInPalette();
  EXPECT_EQ(indexed.SetPaletteEntries(entries, 1), 1);
  EXPECT_EQ(entries[3].flags, 2);  // the caller's entries are marked too
  // With 1 as the second argument, setting the palette also cleared the pixels that had been
  // filled with 9.
  EXPECT_EQ(indexed.ReadPixel(2, 2), 0u);
  ASSERT_EQ(indexed.GetPaletteEntries(out), 1);
  EXPECT_EQ(out[246].red, 252);

  Surface copy;
  ASSERT_EQ(copy.Create(2, 2, 8), 1);
  Surface none;
  ASSERT_EQ(none.Create(2, 2, 8), 1);
  copy.CopyPaletteFrom(none, 0);  // no palette there: a grey ramp
  ASSERT_EQ(copy.GetPaletteEntries(out), 1);
  EXPECT_EQ(out[77], (PaletteEntry{77, 77, 77, 2}));
  // Four bytes per entry, blue first, so entry 5 starts at byte 20 and comes back as red 3, green
  // 2, blue 1.
  std::array<std::uint8_t, 1024> quads{};
  quads[4 * 5 + 0] = 1;  // blue
  quads[4 * 5 + 1] = 2;  // green
  quads[4 * 5 + 2] = 3;  // red
  copy.SetPaletteFromRgbQuads(quads, 0);
  ASSERT_EQ(copy.GetPaletteEntries(out), 1);
  EXPECT_EQ(out[5], (PaletteEntry{3, 2, 1, 2}));
}

// The operations no screen calls, one row each.
TEST(Surface, ColourLookupsMirrorsAndOutlines) {
  Surface indexed;
  ASSERT_EQ(indexed.Create(4, 2, 8), 1);
  indexed.SetBuiltInPalette();
  EXPECT_EQ(indexed.NearestPaletteIndex(0x0000FC), 249);  // COLORREF: red in the low byte
  EXPECT_EQ(indexed.PixelToColorRef(249), 0x0000FC);
  Surface deep;
  ASSERT_EQ(deep.Create(4, 2, 24), 1);
  // The pixel holds red in its high byte and a COLORREF in its low byte, so 0x112233 turns into
  // 0x332211.
  EXPECT_EQ(deep.PixelToColorRef(0x112233), 0x332211);
  // Without a palette there is nothing to search, and the answer is 0.
  EXPECT_EQ(deep.NearestPaletteIndex(0x112233), 0);

  for (int x = 0; x < 4; ++x) deep.WritePixel(x, 0, static_cast<std::uint32_t>(x + 1));
  Surface mirrored;
  ASSERT_EQ(mirrored.Create(4, 2, 24), 1);
  // Mode 1 swaps left and right, so the row 1 2 3 4 starts with 4.
  ASSERT_EQ(deep.MirrorInto(mirrored, 1), 1);
  EXPECT_EQ(mirrored.ReadPixel(0, 0), 4u);
  // Mode 2 swaps top and bottom: the numbered row moves to row 1, and the blank row overwrites
  // what the first mirror left in row 0.
  ASSERT_EQ(deep.MirrorInto(mirrored, 2), 1);
  EXPECT_EQ(mirrored.ReadPixel(0, 1), 1u);
  EXPECT_EQ(mirrored.ReadPixel(0, 0), 0u);

  // A grey ramp remapped to the built-in palette: each pixel takes its nearest colour.
  Surface ramp;
  ASSERT_EQ(ramp.Create(4, 1, 8), 1);
  ramp.SetDefaultPalette();
  // The pixels are the greys 0, 80, 160 and 240. Grey 80, for instance, ends at entry 81, which is
  // (84, 92, 84).
  for (int x = 0; x < 4; ++x) ramp.WritePixel(x, 0, static_cast<std::uint32_t>(x * 80));
  ASSERT_EQ(ramp.RemapToBuiltInPalette(), 1);
  EXPECT_EQ(rendertest::PixelsOf(ramp), (std::vector<std::uint32_t>{0, 81, 247, 246}));
  Palette remapped;
  ASSERT_EQ(ramp.GetPaletteEntries(remapped), 1);
  EXPECT_EQ(remapped[81], (PaletteEntry{84, 92, 84, 2}));

  Surface frame;
  ASSERT_EQ(frame.Create(6, 5, 16), 1);
  // Here right and bottom are inclusive: the right side is drawn in column 3, while the left side
  // at -2 and the bottom at 8 fall outside. (1, 2) lies within the frame and stays 0.
  frame.DrawFrameRect(-2, 1, 3, 8, 0x1111);  // partly outside: the rest is drawn
  EXPECT_EQ(frame.ReadPixel(0, 1), 0x1111u);
  EXPECT_EQ(frame.ReadPixel(3, 4), 0x1111u);
  EXPECT_EQ(frame.ReadPixel(1, 2), 0u);
  EXPECT_EQ(frame.FillBox(4, 0, 10, 2, 0x2222), 1);
  EXPECT_EQ(frame.ReadPixel(5, 1), 0x2222u);
  // The box is given as position and size, one pixel at (5, 0), so its neighbour at (4, 0) keeps
  // the old colour.
  EXPECT_EQ(frame.ReplaceColorInBox(0x2222, 3, 5, 0, 1, 1), 1);
  EXPECT_EQ(frame.ReadPixel(5, 0), 3u);
  EXPECT_EQ(frame.ReadPixel(4, 0), 0x2222u);
}

TEST(Surface, IndexedCopyAndStaticSlots) {
  const rendertest::Picture pic = rendertest::MakeTestPicture(64, 48, 3);
  Surface rgb;
  ASSERT_EQ(rgb.Create(64, 48, 24), 1);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      const std::uint8_t* p = &pic.data[static_cast<std::size_t>((y * 64 + x) * 3)];
      // The picture stores R, G, B; packed as 0xRRGGBB, red goes to the top byte.
      rgb.WritePixel(x, y, static_cast<std::uint32_t>(p[2] | (p[1] << 8) | (p[0] << 16)));
    }
  }
  // Shrunk to half and dithered into the built-in palette: the average colour survives.
  Surface indexed;
  // Only the width is given. The height follows the proportions: 48 * 32 / 64 = 24.
  ASSERT_EQ(indexed.CreateIndexedCopy(rgb, 32), 1);
  EXPECT_EQ(indexed.width, 32);
  EXPECT_EQ(indexed.height, 24);
  Palette pal;
  ASSERT_EQ(indexed.GetPaletteEntries(pal), 1);
  EXPECT_EQ(pal[100].red, BuiltInPalette()[100].red);
  double sumSource = 0;
  double sumCopy = 0;
  // Steps from red sample to red sample; only the red channel is averaged.
  for (std::size_t i = 0; i < pic.data.size(); i += 3) sumSource += pic.data[i];
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 32; ++x) sumCopy += pal[indexed.ReadPixel(x, y)].red;
  }
  // Dithering changes single pixels but should keep the mean, so the averages may differ by at
  // most 6 levels.
  EXPECT_NEAR(sumCopy / (32 * 24), sumSource / (64 * 48), 6.0);

  // A palette of 256 greys: near-static entries go to the static slots, the rest into 10-245.
  Surface grey;
  ASSERT_EQ(grey.Create(16, 16, 8), 1);
  grey.SetDefaultPalette();
  // Uses each index once, so the pixel at (i % 16, i / 16) can still be traced to grey i after the
  // indices have been moved.
  for (int i = 0; i < 256; ++i) grey.WritePixel(i % 16, i / 16, static_cast<std::uint32_t>(i));
  ASSERT_EQ(grey.FreeStaticColorSlots(), 1);
  ASSERT_EQ(grey.GetPaletteEntries(pal), 1);
  for (int i = 0; i < 256; ++i) {
    const std::uint32_t index = grey.ReadPixel(i % 16, i / 16);
    const PaletteEntry& e = pal[index];
    // The index may change, but the colour it leads to has to stay close to the original grey.
    EXPECT_LE(
        PaletteDistance(e, PaletteEntry{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                                        static_cast<std::uint8_t>(i), 0}),
        400)
        << i;
  }
  EXPECT_EQ(pal[0], (PaletteEntry{0, 0, 0, 2}));
  // Slot 255 holds the static white of 252, not the ramp's 255.
  EXPECT_EQ(pal[255], (PaletteEntry{252, 252, 252, 2}));
}

}  // namespace
