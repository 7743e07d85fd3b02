// Sprite sheets: frames stacked into one 8-bit surface, drawn one at a time; short data stops
// the copy and impossible headers are refused.
#include <gtest/gtest.h>

#include "platform/Resources.h"
#include "render/SpriteSheet.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace render;

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Frames of w x h whose stored row r of frame f holds the value f * 16 + r.
std::vector<std::uint8_t> Sbf(int count, int w, int h, std::uint32_t perFrame) {
  std::vector<std::uint8_t> b(SpriteSheet::kHeaderSize, 0);
  b[0] = static_cast<std::uint8_t>(count);
  b[2] = 0x34;
  Put32(b, 4, perFrame);
  Put32(b, 12, 40);
  Put32(b, 16, static_cast<std::uint32_t>(w));
  Put32(b, 20, static_cast<std::uint32_t>(h));
  b[52 + 4 * 47 + 2] = 0xEE;  // palette entry 47: red
  for (int f = 0; f < count; ++f) {
    for (int r = 0; r < h; ++r)
      b.insert(b.end(), static_cast<std::size_t>(w), static_cast<std::uint8_t>(f * 16 + r));
  }
  return b;
}

TEST(SpriteSheet, StacksFramesAndDrawsOne) {
  SpriteSheet sheet;
  ASSERT_EQ(sheet.LoadSbfMemory(Sbf(4, 32, 16, 512), 2), 1);
  EXPECT_EQ(sheet.width, 32);
  EXPECT_EQ(sheet.height, 64);
  EXPECT_EQ(sheet.frameCount, 4);
  EXPECT_EQ(sheet.extraWord, 0x34);
  EXPECT_EQ(sheet.loadSource, 2);
  // Frame 2 occupies rows 32-47, its stored rows from the bottom up.
  EXPECT_EQ(sheet.ReadPixel(0, 32), 2u * 16 + 15);
  EXPECT_EQ(sheet.ReadPixel(31, 47), 2u * 16);
  Palette p;
  ASSERT_EQ(sheet.GetPaletteEntries(p), 1);
  EXPECT_EQ(p[47].red, 0xEE);

  Surface dest;
  ASSERT_EQ(dest.Create(40, 20, 8), 1);
  sheet.DrawFrame(dest, 2, 4, 2);
  EXPECT_EQ(dest.ReadPixel(4, 2), 2u * 16 + 15);
  EXPECT_EQ(dest.ReadPixel(35, 17), 2u * 16);
  EXPECT_EQ(dest.ReadPixel(36, 17), 0u);

  // Data that ends inside frame 3 leaves the rest of the sheet 0.
  std::vector<std::uint8_t> shortData = Sbf(4, 32, 16, 512);
  shortData.resize(SpriteSheet::kHeaderSize + 3 * 512 + 5 * 32 + 7);
  SpriteSheet cut;
  ASSERT_EQ(cut.LoadSbfMemory(shortData, 2), 1);
  EXPECT_EQ(cut.ReadPixel(0, 63), 3u * 16);
  EXPECT_EQ(cut.ReadPixel(6, 58), 3u * 16 + 5);
  EXPECT_EQ(cut.ReadPixel(7, 58), 0u);
  EXPECT_EQ(cut.ReadPixel(0, 48), 0u);

  platform::test::AddResource("SBF", 12, Sbf(1, 8, 8, 64));
  SpriteSheet fromResource;
  EXPECT_EQ(fromResource.LoadBitmapResource(12), 1);
  EXPECT_EQ(fromResource.loadSource, 1);
  EXPECT_EQ(fromResource.LoadBitmapResource(13), 0);
  EXPECT_EQ(SpriteSheet().LoadSbfFile("/no/such.sbf"), 0);
}

TEST(SpriteSheet, RefusesImpossibleHeaders) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
  };
  std::vector<std::uint8_t> negative = Sbf(1, 8, 8, 64);
  Put32(negative, 20, 0xFFFFFFF0);
  const std::vector<Case> cases = {
      {"no frames", Sbf(0, 8, 8, 64)},
      {"frame size disagrees", Sbf(2, 8, 8, 65)},
      {"negative height", negative},
      {"too tall when stacked", Sbf(3, 8, 4000, 32000)},
      {"shorter than the header", std::vector<std::uint8_t>(100, 1)},
  };
  for (const Case& c : cases) {
    SpriteSheet sheet;
    EXPECT_EQ(sheet.LoadSbfMemory(c.data, 2), 0) << c.name;
    EXPECT_FALSE(sheet.HasPixels()) << c.name;
  }
}

}  // namespace
