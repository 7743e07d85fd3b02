// TDA images: the row codes and frame layout by hand, validation of damaged images, drawing
// at 8 bits, the same picture in every display format, clipping at all four sides, and the
// missing file and resource.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "render/Surface.h"
#include "render/TdaImage.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace render;
using render::tda::PixelPair;
using rendertest::PairFrame;
using rendertest::PixelsOf;

// A skip pixel leaves the surface as it was. Its value 0 is only a filler, because a skip code in
// the row data carries no value byte.
constexpr PixelPair S{tda::kSkip, 0};
// Equal neighbours made with R merge into one group that stores the value once: R(7), R(7) becomes
// 0x22, 7. Neighbours made with L share one code but keep a byte each: L(1), L(2) becomes 0x23, 1,
// 2.
PixelPair R(std::uint8_t v) { return {tda::kRun, v}; }
PixelPair L(std::uint8_t v) { return {tda::kLiteral, v}; }

// The low two bits of a code hold the kind and the next two the count form. Up to 15 the count
// sits in the high nibble, so 15 of kind 2 is 0xF2. Form 0x04 puts counts up to 255 in a second
// byte. Form 0x08 puts the upper four bits in the nibble and the lower eight in the second byte,
// so 256 of kind 3 is 0x1B, 0x00, and 4095 is the largest count.
TEST(TdaFormat, RowCodes) {
  struct Case {
    int count;
    int kind;
    std::vector<std::uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {0, 0, {0x00}},        {15, 2, {0xF2}},        {16, 3, {0x07, 16}},
      {255, 2, {0x06, 255}}, {256, 3, {0x1B, 0x00}}, {4095, 0, {0xF8, 0xFF}},
  };
  for (const Case& c : cases) {
    // The buffer is preset to 0xEE so that a length of 2 returned for a one-byte code shows up as
    // a stray 0xEE in the comparison.
    std::uint8_t out[2] = {0xEE, 0xEE};
    const int n = tda::EncodeRowCode(out, c.count, c.kind);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + n), c.bytes) << c.count;
  }
}

TEST(TdaFormat, EncodeFrameByteForByte) {
  // Stored bottom row first: (run 7, run 7, literal 9) then (skip, literal 1, literal 2).
  const PixelPair pairs[6] = {R(7), R(7), L(9), S, L(1), L(2)};
  std::vector<std::uint8_t> out;
  // 36 bytes are a 20-byte frame header, two 4-byte row offsets and two rows of 4 bytes. The
  // header starts with this total, and width and height are 16-bit values at offsets 8 and 10. Row
  // offsets count from the end of the offset table, hence 0 and 4.
  EXPECT_EQ(tda::EncodeFrame(3, 2, pairs, out), 36u);
  const std::vector<std::uint8_t> expected = {36,   0,    0,    0, 0, 0, 0, 0, 3, 0,
                                              2,    0,    0,    0, 0, 0, 0, 0, 0, 0,  // header
                                              0,    0,    0,    0, 4, 0, 0, 0,        // row offsets
                                              0x22, 7,    0x13, 9,                    // row 0
                                              0x10, 0x23, 1,    2};                   // row 1
  EXPECT_EQ(out, expected);
}

TEST(TdaFormat, HeaderArithmetic) {
  const std::vector<std::uint8_t> one =
      rendertest::BuildTda({PairFrame{800, 600, std::vector<PixelPair>(480000, S)}});
  // The frame offset table starts at byte 808 with 4 bytes a frame, so a single frame begins at
  // 808 + 4 = 812.
  EXPECT_EQ(tda::ReadU32(&one[808]), 812u);
  EXPECT_EQ(tda::ReadU32(&one[8]), one.size());
  std::vector<PairFrame> glyphs(95, PairFrame{21, 20, std::vector<PixelPair>(420, R(3))});
  const std::vector<std::uint8_t> many = rendertest::BuildTda(glyphs);
  // The size field at byte 8 takes in just one entry of the frame offset table. With 95 frames the
  // other 94 entries add 94 * 4 = 376 bytes that it leaves out; with one frame it equals the whole
  // size.
  EXPECT_EQ(tda::ReadU32(&many[8]), many.size() - 376);
  EXPECT_TRUE(tda::ValidateImage(one));
  EXPECT_TRUE(tda::ValidateImage(many));
}

// Two frames: a 4 x 3 one with every code form and kind, and a 2 x 1 one.
std::vector<std::uint8_t> HandImage() {
  std::vector<PixelPair> big(4 * 3);
  // Rows are listed from the top but stored from the bottom. The row area is therefore 0x13, 3,
  // 0x20, 0x12, 4, then 0x10, 0x23, 1, 2, 0x10, then 0x42, 5, with row offsets 0, 5 and 10. The
  // damage cases and the RowData checks below depend on these bytes.
  const PixelPair rows[3][4] = {{R(5), R(5), R(5), R(5)}, {S, L(1), L(2), S}, {L(3), S, S, R(4)}};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) big[static_cast<std::size_t>(y * 4 + x)] = rows[y][x];
  }
  return rendertest::BuildTda({PairFrame{4, 3, big}, PairFrame{2, 1, {L(8), L(9)}}});
}

TEST(TdaImage, DrawsAtEightBitsBottomRowsFromTheEnd) {
  TDAImage image;
  ASSERT_EQ(image.LoadMemory(HandImage()), 1);
  EXPECT_EQ(image.FrameCount(), 2);
  EXPECT_EQ(image.Width(), 4);
  EXPECT_EQ(image.Height(), 3);
  EXPECT_EQ(image.FrameWidth(1), 2);
  EXPECT_EQ(image.FrameHeight(1), 1);
  Surface s;
  ASSERT_EQ(s.Create(6, 4, 8), 1);
  // No pixel of the image has the value 254, so a 254 read back means that nothing was drawn
  // there.
  s.Fill(254);
  image.DrawFrame(s, 0, 1, 1);
  image.DrawFrame(s, 1, 0, 0);
  const std::uint32_t _ = 254;
  EXPECT_EQ(PixelsOf(s), (std::vector<std::uint32_t>{8, 9, _, _, _, _,  //
                                                     _, 5, 5, 5, 5, _,  //
                                                     _, _, 1, 2, _, _,  //
                                                     _, 3, _, _, 4, _}));
  // Frames beyond the image draw nothing.
  image.DrawFrame(s, 2, 0, 0);
  image.DrawFrame(s, -1, 0, 0);
  EXPECT_EQ(s.ReadPixel(0, 0), 8u);
}

TEST(TdaImage, ValidationRefusesDamagedImages) {
  const std::vector<std::uint8_t> good = HandImage();
  ASSERT_TRUE(tda::ValidateImage(good));
  const std::size_t frame0 = tda::ReadU32(&good[808]);
  // The row area follows the 20-byte frame header and three 4-byte row offsets. Its first byte is
  // the code 0x13 of the frame's bottom row.
  const std::size_t rowArea0 = frame0 + 20 + 4 * 3;
  auto with = [&good](std::size_t at, const std::vector<std::uint8_t>& bytes) {
    return rendertest::Patched(good, at, bytes);
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
  };
  // Each case damages one thing in an image that is known to pass. Setting the second row offset
  // to 11 puts it above the third, which is 10. The code 0x32 turns the bottom row into run 3,
  // skip 2, run 1, which is 6 pixels in a frame 4 wide. Height 0x0FFF asks for 4095 row offsets,
  // far more than the frame holds.
  const std::vector<Case> cases = {
      {"shorter than a header", {good.begin(), good.begin() + 100}},
      {"one byte short", {good.begin(), good.end() - 1}},
      {"one byte too many",
       [&] {
         auto b = good;
         b.push_back(0);
         return b;
       }()},
      {"no frames", with(6, {0, 0})},
      {"frame count too high", with(6, {3, 0})},
      {"frame offset moved", with(812, {0xFF, 0, 0, 0})},
      {"frame size too big", with(frame0, {0xFF, 0xFF, 0, 0})},
      {"row offsets descending", with(frame0 + 24, {11, 0, 0, 0})},
      {"first row offset not 0", with(frame0 + 20, {1, 0, 0, 0})},
      {"count form 0x0C", with(rowArea0, {0x4E})},
      {"row wider than the frame", with(rowArea0, {0x32})},
      {"row narrower than the frame", with(frame0 + 8, {5, 0})},
      {"unknown pixel format", with(24, {9, 0})},
      {"row table past the frame", with(frame0 + 10, {0xFF, 0x0F})},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(tda::ValidateImage(c.data, &why)) << c.name;
    // Loading must apply the same check: it returns 0 and leaves the image empty, not half filled.
    TDAImage image;
    EXPECT_EQ(image.LoadMemory(c.data), 0) << c.name;
    EXPECT_TRUE(image.IsEmpty());
  }
}

// Random frames of every kind of group, with the widths around the count forms.
std::vector<PairFrame> RandomFrames(std::mt19937& rng) {
  std::vector<PairFrame> frames;
  // The widths sit on both sides of the limits 15, 255 and 4095 of the count forms. A row of 4096
  // equal pixels would not fit in one code.
  for (int width : {1, 15, 16, 255, 256, 4095, 4096, 37}) {
    PairFrame f{width, 3, {}};
    while (f.pairs.size() < static_cast<std::size_t>(width * 3)) {
      const int kind = static_cast<int>(rng() % 3);
      // Values stop at 253, which keeps 254 free as the background marker in the tests that draw
      // these frames.
      const auto value = static_cast<std::uint8_t>(rng() % 254);
      // Most stretches are 1 to 6 pixels long and about one in four can reach 300, so short and
      // long counts both occur. The pixels form one flat list, so a stretch may run over the end
      // of a row and the encoder has to split it there.
      const std::size_t run = 1 + rng() % (rng() % 4 == 0 ? 300 : 6);
      for (std::size_t i = 0; i < run && f.pairs.size() < static_cast<std::size_t>(width * 3);
           ++i) {
        f.pairs.push_back(kind == 0   ? S
                          : kind == 1 ? R(value)
                                      : L(static_cast<std::uint8_t>(rng() % 254)));
      }
    }
    frames.push_back(std::move(f));
  }
  return frames;
}

TEST(TdaImage, EncodedFramesDrawBackTheirPixels) {
  // The fixed seed gives the same frames on every run, so a failure can be repeated.
  std::mt19937 rng(11);
  const std::vector<PairFrame> frames = RandomFrames(rng);
  TDAImage image;
  ASSERT_EQ(image.LoadMemory(rendertest::BuildTda(frames)), 1);
  for (std::size_t f = 0; f < frames.size(); ++f) {
    Surface s;
    ASSERT_EQ(s.Create(frames[f].width, 3, 8), 1);
    s.Fill(254);
    image.DrawFrame(s, static_cast<int>(f), 0, 0);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < frames[f].width; ++x) {
        const PixelPair p = frames[f].pairs[static_cast<std::size_t>(y * frames[f].width + x)];
        ASSERT_EQ(s.ReadPixel(x, y), p.kind == tda::kSkip ? 254u : p.value)
            << f << ":" << x << "," << y;
      }
    }
  }
}

TEST(TdaImage, EveryDisplayFormatShowsThePaletteColours) {
  std::mt19937 rng(5);
  const std::vector<PairFrame> frames = RandomFrames(rng);
  const std::vector<std::uint8_t> bytes = rendertest::BuildTda(frames);
  const std::vector<std::uint8_t> palette = rendertest::TestPaletteBytes();
  for (int bpp : {16, 16555, 24, 32}) {
    SCOPED_TRACE(bpp);
    // Two images are needed because drawing on a deeper surface converts the image itself, and it
    // can't go back to 8 bits. Loading both afresh for each format also makes every conversion
    // start from the palette indexes.
    TDAImage indexed;
    TDAImage direct;
    ASSERT_EQ(indexed.LoadMemory(bytes), 1);
    ASSERT_EQ(direct.LoadMemory(bytes), 1);
    for (std::size_t f = 0; f < frames.size(); ++f) {
      const int w = frames[f].width;
      Surface eight;
      Surface deep;
      ASSERT_EQ(eight.Create(w, 3, 8), 1);
      ASSERT_EQ(deep.Create(w, 3, bpp), 1);
      eight.Fill(254);
      // The background is cut to the width of a pixel, since the surface can't give back more bits
      // than it stores. At 16 bits 0x00C0FFEE becomes 0xFFEE.
      const std::uint32_t sentinel = 0x00C0FFEE & (bpp == 24   ? 0xFFFFFF
                                                   : bpp == 32 ? 0xFFFFFFFF
                                                               : 0xFFFF);
      deep.Fill(static_cast<int>(sentinel));
      indexed.DrawFrame(eight, static_cast<int>(f), 0, 0);
      direct.DrawFrame(deep, static_cast<int>(f), 0, 0);
      for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < w; ++x) {
          // The 8-bit drawing serves as the map of the frame: 254 marks a skipped pixel, where the
          // deep surface must still show the sentinel, and any other index is looked up in the
          // palette as three bytes, red first.
          const std::uint32_t index = eight.ReadPixel(x, y);
          std::uint32_t expected = sentinel;
          if (index != 254) {
            const int rgb =
                (palette[3 * index] << 16) | (palette[3 * index + 1] << 8) | palette[3 * index + 2];
            expected = bpp == 16      ? static_cast<std::uint32_t>(Rgb888To565(rgb))
                       : bpp == 16555 ? static_cast<std::uint32_t>(Rgb888To555(rgb))
                                      : static_cast<std::uint32_t>(rgb);
          }
          ASSERT_EQ(deep.ReadPixel(x, y), expected) << f << ":" << x << "," << y;
        }
      }
    }
  }
}

TEST(TdaImage, ConvertsOnceAndNeverBackToEightBits) {
  TDAImage image;
  ASSERT_EQ(image.LoadMemory(HandImage()), 1);
  Surface s565;
  ASSERT_EQ(s565.Create(8, 8, 16), 1);
  image.DrawFrame(s565, 0, 0, 0);
  EXPECT_EQ(image.Format(), PixelFormat::Rgb565);
  EXPECT_TRUE(tda::ValidateImage({image.Data(), image.DataSize()}));
  const std::uint8_t* converted = image.Data();
  image.DrawFrame(s565, 1, 4, 4);
  // The same data pointer after a second draw shows that the image was not converted again, even
  // though another frame was drawn.
  EXPECT_EQ(image.Data(), converted);
  Surface eight;
  ASSERT_EQ(eight.Create(8, 8, 8), 1);
  eight.Fill(254);
  image.DrawFrame(eight, 0, 0, 0);
  // An image already converted to 16 bits has lost its indexes, so drawing it on an 8-bit surface
  // changes nothing and ConvertTo reports 0.
  EXPECT_EQ(PixelsOf(eight), std::vector<std::uint32_t>(64, 254));
  EXPECT_EQ(image.ConvertTo(eight), 0);
  // Converting on to another format keeps the colours (through 565).
  Surface s24;
  ASSERT_EQ(s24.Create(8, 8, 24), 1);
  image.DrawFrame(s24, 0, 0, 0);
  EXPECT_EQ(image.Format(), PixelFormat::Rgb24);
  // The 24-bit pixel is compared with the widened 565 pixel and not with the palette colour,
  // because the bits dropped in the first conversion are gone.
  EXPECT_EQ(s24.ReadPixel(0, 0),
            static_cast<std::uint32_t>(Rgb565To888(static_cast<int>(s565.ReadPixel(0, 0)))));
}

TEST(TdaImage, ClipsAtAllFourSides) {
  std::mt19937 rng(9);
  PairFrame f{20, 20, {}};
  for (int i = 0; i < 400; ++i) {
    // Kinds change every pixel or two, so the clipping edges fall between groups as well as inside
    // them.
    f.pairs.push_back(i % 7 == 0   ? S
                      : i % 3 == 0 ? R(static_cast<std::uint8_t>(i % 200))
                                   : L(static_cast<std::uint8_t>(rng() % 250)));
  }
  const std::vector<std::uint8_t> bytes = rendertest::BuildTda({f});
  // The reference: the frame drawn whole at (100, 100) on a big surface.
  for (int bpp : {8, 16, 24, 32}) {
    TDAImage image;
    ASSERT_EQ(image.LoadMemory(bytes), 1);
    Surface big;
    ASSERT_EQ(big.Create(220, 220, bpp), 1);
    big.Fill(3);
    image.DrawFrame(big, 0, 100, 100);
    // On the 60 x 30 surface, (-7, 5) cuts 7 columns at the left, (45, -13) cuts 5 at the right
    // and 13 rows at the top, and (50, 15) cuts 10 columns and 5 rows at the bottom. (-19, -19)
    // leaves a single pixel, while (-20, 0) and those after it lie wholly outside.
    for (auto [x, y] : {std::pair{-7, 5},
                        {45, -13},
                        {50, 15},
                        {-19, -19},
                        {-20, 0},
                        {70, 590},
                        {0, 31},
                        {-100000, 0},
                        {0, 100000}}) {
      SCOPED_TRACE(std::to_string(bpp) + " at " + std::to_string(x) + "," + std::to_string(y));
      Surface s;
      ASSERT_EQ(s.Create(60, 30, bpp), 1);
      s.Fill(3);
      image.DrawFrame(s, 0, x, y);
      for (int sy = 0; sy < 30; ++sy) {
        for (int sx = 0; sx < 60; ++sx) {
          // Subtracting the draw position turns a surface pixel into a frame pixel. Outside 0 to
          // 19 either way the fill value 3 must remain.
          const int fx = sx - x;
          const int fy = sy - y;
          const std::uint32_t expected =
              fx >= 0 && fx < 20 && fy >= 0 && fy < 20 ? big.ReadPixel(100 + fx, 100 + fy) : 3u;
          ASSERT_EQ(s.ReadPixel(sx, sy), expected) << sx << "," << sy;
        }
      }
    }
  }
  // 20 rows drawn at y 590 on 600 rows show the frame's top 10 rows.
  TDAImage image;
  ASSERT_EQ(image.LoadMemory(bytes), 1);
  Surface screen;
  ASSERT_EQ(screen.Create(800, 600, 8), 1);
  screen.Fill(254);
  image.DrawFrame(screen, 0, 0, 590);
  Surface whole;
  ASSERT_EQ(whole.Create(20, 20, 8), 1);
  whole.Fill(254);
  image.DrawFrame(whole, 0, 0, 0);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) ASSERT_EQ(screen.ReadPixel(x, 590 + y), whole.ReadPixel(x, y));
  }
}

TEST(TdaImage, MissingSourcesLeaveAnEmptyImage) {
  // The list of shown boxes is shared by all tests, and the checks below need it to hold only what
  // this test causes.
  platform::test::ClearMessageBoxesShown();
  TDAImage missing(std::uint16_t{4321});
  EXPECT_TRUE(missing.IsEmpty());
  // The results differ by cause: -1 when the source is missing, 0 when its bytes are refused, 1 on
  // success. A missing resource stays silent, whereas a missing file shows a message box.
  EXPECT_EQ(missing.LoadResource(4321), -1);
  Surface s;
  ASSERT_EQ(s.Create(4, 4, 16), 1);
  missing.DrawFrame(s, 0, 0, 0);
  EXPECT_EQ(PixelsOf(s), std::vector<std::uint32_t>(16, 0));
  EXPECT_TRUE(platform::test::MessageBoxesShown().empty());

  const std::string path = (testsupport::ScratchDir() / "no-such.tda").string();
  TDAImage file;
  EXPECT_EQ(file.LoadFile(path.c_str()), -1);
  ASSERT_EQ(platform::test::MessageBoxesShown().size(), 1u);
  const platform::MessageBoxRequest& box = platform::test::MessageBoxesShown()[0];
  EXPECT_EQ(box.text, path + ": No such file, or sharing violation?");
  EXPECT_EQ(box.caption, "TDA Load Failure");
  EXPECT_EQ(box.flags & platform::MbIconMask, unsigned{platform::MbIconInformation});

  // A file and a resource with the same bytes load alike; the resource is used in place.
  const std::vector<std::uint8_t> bytes = HandImage();
  platform::test::AddResource("TDA", 4322, bytes);
  TDAImage fromResource(std::uint16_t{4322});
  EXPECT_TRUE(fromResource.FromResource());
  // Equal pointers prove that the image reads the resource's own bytes and made no copy.
  EXPECT_EQ(fromResource.Data(), platform::FindResource("TDA", 4322).data());
  const std::string good = (testsupport::ScratchDir() / "hand.tda").string();
  {
    // The inner block closes the stream, so the bytes are written out before the file is loaded.
    std::ofstream out(good, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  TDAImage fromFile(good.c_str());
  EXPECT_EQ(fromFile.FrameCount(), 2);
  EXPECT_FALSE(fromFile.FromResource());
  std::vector<std::uint8_t> broken = bytes;
  // Byte 6 is the low byte of the frame count; clearing it turns 2 frames into 0, which validation
  // refuses.
  broken[6] = 0;
  platform::test::AddResource("TDA", 4323, broken);
  EXPECT_EQ(TDAImage().LoadResource(4323), 0);

  // Rows read from the top of the frame.
  std::size_t length = 0;
  // Row 0 is the top row although it is stored last. No draw has converted this image, so the row
  // still holds 8-bit values: 0x42 is a run of 4. Row 3 lies past the height of 3 and gives null.
  const std::uint8_t* top = fromFile.RowData(0, 0, &length);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(length, 2u);  // a run of four: code and value
  EXPECT_EQ(top[0], 0x42);
  EXPECT_EQ(fromFile.RowData(0, 3, &length), nullptr);
}

TEST(TdaImage, SpanHelpers) {
  // Codes: run 3 of 7, skip 2, literal 2 (4, 5).
  const std::uint8_t row[] = {0x32, 7, 0x20, 0x23, 4, 5};
  std::uint8_t plain[7] = {0, 0, 0, 1, 1, 0, 0};
  // The size passed is that of the encoded row, 6 bytes, not the 7 pixels it yields. The skip
  // leaves the two 1s already in the buffer.
  DecodeRowIndexed(plain, row, sizeof row);
  EXPECT_EQ(std::vector<std::uint8_t>(plain, plain + 7),
            (std::vector<std::uint8_t>{7, 7, 7, 1, 1, 4, 5}));
  std::uint8_t fast[7] = {0, 0, 0, 1, 1, 0, 0};
  DecodeSpans8(fast, row, sizeof row);
  EXPECT_EQ(std::vector<std::uint8_t>(fast, fast + 7), std::vector<std::uint8_t>(plain, plain + 7));
  const std::uint8_t reference[7] = {9, 9, 9, 8, 6, 9, 9};
  std::uint8_t delta[7] = {};
  // Here a skip copies from the reference row instead of leaving the target alone. The target
  // starts as zeros, so the 8 and 6 can only have come from the reference.
  DecodeDeltaSpans8(delta, row, reference, sizeof row);
  EXPECT_EQ(std::vector<std::uint8_t>(delta, delta + 7),
            (std::vector<std::uint8_t>{7, 7, 7, 8, 6, 4, 5}));
  std::uint8_t dst[4] = {1, 2, 3, 4};
  const std::uint8_t src[4] = {254, 9, 254, 8};
  // 254 is the transparent value: the target keeps its 1 and 3 and takes the 9 and 8.
  CopyTransparent8(dst, src, 4);
  EXPECT_EQ(std::vector<std::uint8_t>(dst, dst + 4), (std::vector<std::uint8_t>{1, 9, 3, 8}));
}

}  // namespace
