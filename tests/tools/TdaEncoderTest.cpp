// The TDA encoder: exact bytes of a small strip run through tdaenc at build time, the palette
// rules and the quantisation of pictures with many colours.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/Resources.h"
#include "render/TdaFormat.h"
#include "tools/TdaEncoder.h"

namespace {

using render::tda::ReadU16;
using render::tda::ReadU32;

std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> s) { return {s.begin(), s.end()}; }

// The bytes of one frame of an image, from its size field on.
std::vector<std::uint8_t> FrameBytes(const std::vector<std::uint8_t>& image, int frame) {
  const std::size_t offset = ReadU32(&image[808 + 4 * static_cast<std::size_t>(frame)]);
  const std::size_t size = ReadU32(&image[offset]);
  return {image.begin() + static_cast<std::ptrdiff_t>(offset),
          image.begin() + static_cast<std::ptrdiff_t>(offset + size)};
}

std::vector<std::uint8_t> Frame(std::vector<std::uint8_t> rowTable, std::vector<std::uint8_t> rows,
                                int width, int rowCount) {
  std::vector<std::uint8_t> f(20, 0);
  const auto size = static_cast<std::uint32_t>(20 + rowTable.size() + rows.size());
  render::tda::WriteU32(&f[0], size);
  render::tda::WriteU16(&f[8], static_cast<std::uint16_t>(width));
  render::tda::WriteU16(&f[10], static_cast<std::uint16_t>(rowCount));
  f.insert(f.end(), rowTable.begin(), rowTable.end());
  f.insert(f.end(), rows.begin(), rows.end());
  return f;
}

// tests/tools/strip3.png is 12 x 3: three 4 x 3 frames (R red, G green, B blue, . clear)
//   RRR. GGGG ....
//   .GB. GRGR ....
//   .... BB.B ....
TEST(TdaEncoder, StripThroughTheBuildMatchesHandCodedBytes) {
  const auto image = Bytes(platform::FindResource("TDA", 901));
  ASSERT_EQ(image.size(), 941u);
  EXPECT_EQ(ReadU16(&image[2]), 4);
  EXPECT_EQ(ReadU16(&image[4]), 3);
  EXPECT_EQ(ReadU16(&image[6]), 3);
  EXPECT_EQ(ReadU32(&image[8]), 941u - 8u);
  EXPECT_EQ(ReadU32(&image[12]), 45u);
  EXPECT_EQ(ReadU16(&image[24]), 0);
  // Colours in order of first appearance: red 0, green 1, blue 2.
  const std::vector<std::uint8_t> palette(image.begin() + 40, image.begin() + 49);
  EXPECT_EQ(palette, (std::vector<std::uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255}));
  EXPECT_EQ(ReadU32(&image[808]), 820u);
  EXPECT_EQ(ReadU32(&image[812]), 820u + 41u);
  EXPECT_EQ(ReadU32(&image[816]), 820u + 41u + 45u);

  // Rows bottom first; a skip of 4 is 0x40, a run of 3 of index 0 is 0x32 0x00, and so on.
  EXPECT_EQ(FrameBytes(image, 0), Frame({0, 0, 0, 0, 1, 0, 0, 0, 6, 0, 0, 0},
                                        {0x40, 0x10, 0x23, 1, 2, 0x10, 0x32, 0, 0x10}, 4, 3));
  EXPECT_EQ(FrameBytes(image, 1),
            Frame({0, 0, 0, 0, 6, 0, 0, 0, 11, 0, 0, 0},
                  {0x23, 2, 2, 0x10, 0x13, 2, 0x43, 1, 0, 1, 0, 0x42, 1}, 4, 3));
  EXPECT_EQ(FrameBytes(image, 2),
            Frame({0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}, {0x40, 0x40, 0x40}, 4, 3));
  EXPECT_TRUE(render::tda::ValidateImage(image));
  // The same pixels in a palette PNG give the same image.
  EXPECT_EQ(Bytes(platform::FindResource("TDA", 903)), image);
}

TEST(TdaEncoder, OnePngPerFrame) {
  const auto image = Bytes(platform::FindResource("TDA", 902));
  ASSERT_TRUE(render::tda::ValidateImage(image));
  EXPECT_EQ(ReadU16(&image[2]), 12);
  EXPECT_EQ(ReadU16(&image[6]), 2);
}

TEST(TdaEncoder, ManyColoursAreQuantisedAwayFromTheTransparentIndex) {
  // 64 x 16 pixels of 1024 distinct colours, with a transparent column.
  tools::RgbaFrame frame{64, 16, {}};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 64; ++x) {
      frame.rgba.push_back(static_cast<std::uint8_t>(x * 4));
      frame.rgba.push_back(static_cast<std::uint8_t>(y * 16));
      frame.rgba.push_back(static_cast<std::uint8_t>((x * 7 + y * 13) & 0xFF));
      frame.rgba.push_back(x == 5 ? 0 : 255);
    }
  }
  std::vector<std::uint8_t> first;
  std::vector<std::uint8_t> second;
  std::string error;
  ASSERT_TRUE(tools::EncodeTdaImage(std::span(&frame, 1), first, error)) << error;
  ASSERT_TRUE(tools::EncodeTdaImage(std::span(&frame, 1), second, error));
  EXPECT_EQ(first, second);
  ASSERT_TRUE(render::tda::ValidateImage(first));

  // Walk the codes: every visible index is a used palette slot other than 254, and its
  // colour lies near the source colour.
  const std::size_t frameAt = ReadU32(&first[808]);
  const std::uint8_t* rowArea = &first[frameAt + 20 + 4 * 16];
  std::set<int> used;
  int worst = 0;
  for (int stored = 0; stored < 16; ++stored) {
    const int y = 15 - stored;
    const std::uint8_t* p =
        rowArea + ReadU32(&first[frameAt + 20 + 4 * static_cast<std::size_t>(stored)]);
    int x = 0;
    while (x < 64) {
      const std::uint8_t b = *p++;
      int count = b >> 4;
      if ((b & 0x0C) == 0x04) count = *p++;
      if ((b & 0x0C) == 0x08) count = ((b & 0xF0) << 4) | *p++;
      for (int i = 0; i < count; ++i, ++x) {
        if ((b & 3) < 2) {
          EXPECT_EQ(x, 5);
          continue;
        }
        const int index = (b & 3) == 2 ? p[0] : p[i];
        used.insert(index);
        const std::uint8_t* src = &frame.rgba[static_cast<std::size_t>((y * 64 + x) * 4)];
        for (int c = 0; c < 3; ++c) {
          worst = std::max(
              worst,
              std::abs(
                  first[40 + 3 * static_cast<std::size_t>(index) + static_cast<std::size_t>(c)] -
                  src[c]));
        }
      }
      p += (b & 3) == 2 ? 1 : (b & 3) == 3 ? count : 0;
    }
  }
  EXPECT_EQ(used.count(254), 0u);
  EXPECT_GT(used.size(), 200u);
  EXPECT_LE(worst, 40);
}

TEST(TdaEncoder, RefusesBadInput) {
  std::vector<std::uint8_t> image;
  std::string error;
  EXPECT_FALSE(tools::EncodeTdaImage({}, image, error));
  tools::RgbaFrame empty{0, 3, {}};
  EXPECT_FALSE(tools::EncodeTdaImage(std::span(&empty, 1), image, error));
  tools::RgbaFrame strip{10, 1, std::vector<std::uint8_t>(40, 255)};
  std::vector<tools::RgbaFrame> frames;
  EXPECT_FALSE(tools::CutStrip(strip, 3, frames, error));
  EXPECT_TRUE(tools::CutStrip(strip, 5, frames, error));
  EXPECT_EQ(frames.size(), 5u);
}

}  // namespace
