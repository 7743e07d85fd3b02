// BMP files: what we write ImageMagick reads back with the same pixels, what ImageMagick
// writes we read, and damaged files are refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Resources.h"
#include "render/PictureProbe.h"
#include "render/Surface.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace render;
using rendertest::Picture;
namespace fs = std::filesystem;

// Reads a picture through ImageMagick as 8-bit RGB.
Picture ThroughImageMagick(const fs::path& file) {
  // The copy lies beside the original with ".ppm" added to the full name, so the pictures of one
  // folder don't overwrite each other.
  const fs::path ppm = file.string() + ".ppm";
  EXPECT_EQ(rendertest::Run(
                {rendertest::kConvert, file.string(), "-depth", "8", ("ppm:" + ppm.string())}),
            0);
  Picture p;
  // A function that returns a value can't use the fatal assertions, so a failed conversion is
  // recorded and the test goes on with whatever picture there is.
  EXPECT_TRUE(rendertest::ReadPnm(ppm, p));
  return p;
}

// Brings a pixel of any tested depth to 0xRRGGBB: 8-bit values are looked up in the surface's
// palette, 16-bit ones are expanded by the surface, and the others lose whatever lies above their
// low 24 bits.
std::uint32_t RgbOf(const Surface& s, int x, int y) {
  const std::uint32_t v = s.ReadPixel(x, y);
  switch (s.bitsPerPixel) {
    case 8: {
      Palette p;
      s.GetPaletteEntries(p);
      return (p[v].red << 16) | (p[v].green << 8) | p[v].blue;
    }
    case 16:
      return static_cast<std::uint32_t>(s.FromPixel16(static_cast<int>(v)));
    default:
      return v & 0xFFFFFF;
  }
}

TEST(BitmapFile, SavedFilesReadBackInImageMagick) {
  const fs::path dir = testsupport::NewScratchFolder();
  for (int bpp : {8, 16, 16555, 24, 32}) {
    SCOPED_TRACE(bpp);
    Surface s;
    ASSERT_EQ(s.Create(5, 3, bpp), 1);
    // 8-bit pixels are only indexes, so the palette has to be there before the file is saved and
    // before RgbOf looks up colours.
    if (bpp == 8) s.SetBuiltInPalette();
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) {
        // The largest values are 240, 200 and 200, so no channel spills into the next.
        const std::uint32_t rgb =
            static_cast<std::uint32_t>((x * 60) << 16 | (y * 100) << 8 | (40 * x + 20 * y));
        std::uint32_t v = rgb;
        // Palette indexes: the rows use 10 to 54, 60 to 104 and 110 to 154, so no two pixels share
        // one and a swapped pixel can be noticed.
        if (bpp == 8) v = static_cast<std::uint32_t>(10 + 11 * x + 50 * y);
        if (bpp == 16 || bpp == 16555)
          v = static_cast<std::uint32_t>(s.ToPixel16(static_cast<int>(rgb)));
        s.WritePixel(x, y, v);
      }
    }
    const fs::path file = dir / ("saved" + std::to_string(bpp) + ".bmp");
    ASSERT_EQ(s.SaveBitmapFile(file.c_str()), 1);
    if (bpp == 24) {
      // Five pixels take 15 bytes and BMP rows are filled up to a multiple of four, so 16. The 54
      // bytes before them are the 14-byte file header and the 40-byte info header.
      EXPECT_EQ(fs::file_size(file), 54u + 16u * 3u);  // rows padded to 16 bytes
    }
    const Picture p = ThroughImageMagick(file);
    ASSERT_EQ(p.width, 5);
    ASSERT_EQ(p.height, 3);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) {
        // The PPM holds three bytes a pixel, top row first and without padding: (4, 2) starts at
        // (2 * 5 + 4) * 3 = 42. A file saved upside down would fail here.
        const std::size_t i = (static_cast<std::size_t>(y) * 5 + x) * 3;
        const std::uint32_t got = (p.data[i] << 16) | (p.data[i + 1] << 8) | p.data[i + 2];
        const std::uint32_t want = RgbOf(s, x, y);
        if (bpp == 16 || bpp == 16555) {
          // ImageMagick scales 5 and 6-bit channels to the full range; the top bits agree.
          for (int c = 0; c < 3; ++c) {
            // Shifting by 8c + 3 leaves the top five bits of channel c. That is all a 5-bit
            // channel holds; the sixth bit of a 6-bit green isn't compared.
            EXPECT_EQ((got >> (8 * c + 3)) & 31, (want >> (8 * c + 3)) & 31) << x << "," << y;
          }
        } else {
          EXPECT_EQ(got, want) << x << "," << y;
        }
      }
    }
    // The 16-bit files are left out because the loader takes no 16-bit bitmaps; the test of
    // refused files expects kErrorDepth for them.
    if (bpp == 8 || bpp == 24) {
      Surface back;
      ASSERT_EQ(back.LoadBitmapFile(file.c_str()), 1);
      EXPECT_EQ(rendertest::PixelsOf(back), rendertest::PixelsOf(s));
    }
  }
  // A surface that was never created has nothing to save and reports 0, as does a path whose
  // folder doesn't exist.
  Surface empty;
  EXPECT_EQ(empty.SaveBitmapFile((dir / "empty.bmp").c_str()), 0);
  Surface s;
  ASSERT_EQ(s.Create(2, 2, 24), 1);
  EXPECT_EQ(s.SaveBitmapFile((dir / "no-such-folder" / "x.bmp").c_str()), 0);
}

TEST(BitmapFile, ReadsWhatImageMagickWrites) {
  const fs::path dir = testsupport::NewScratchFolder();
  // Seven pixels of 24 bits are 21 bytes, padded to 24 in the file, so a reader that forgets the
  // padding shifts each row after the first.
  const Picture pic = rendertest::MakeTestPicture(7, 5, 3);
  const fs::path ppm = dir / "source.ppm";
  ASSERT_TRUE(rendertest::WritePnm(ppm, pic));
  struct Case {
    const char* name;
    std::vector<std::string> options;
    std::string format;
  };
  // BMP3 has the plain 40-byte header; BMP writes the larger V5 header; the 8-bit files have
  // a short palette.
  const std::vector<Case> cases = {
      {"BMP3 24-bit", {"-type", "TrueColor"}, "BMP3:"},
      {"BMP 24-bit", {"-type", "TrueColor"}, "BMP:"},
      {"BMP3 8-bit", {"-colors", "40", "-type", "Palette", "-compress", "None"}, "BMP3:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The distance from the start of the vector is the case's index, giving case0.bmp, case1.bmp
    // and so on. It works only because the loop variable is a reference to the element, not a
    // copy.
    const fs::path bmp = dir / ("case" + std::to_string(&c - cases.data()) + ".bmp");
    std::vector<std::string> argv = {rendertest::kConvert, ppm.string()};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    // The prefix decides which header ImageMagick writes; the extension alone would not tell BMP3
    // from BMP.
    argv.push_back(c.format + bmp.string());
    ASSERT_EQ(rendertest::Run(argv), 0);
    // Expected colours are read from the finished bitmap, not from the source picture, since the
    // cut to 40 colours changes them.
    const Picture expected = ThroughImageMagick(bmp);
    Surface s;
    ASSERT_EQ(s.LoadBitmapFile(bmp.c_str()), 1) << s.lastError;
    ASSERT_EQ(s.width, 7);
    ASSERT_EQ(s.height, 5);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 7; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * 7 + x) * 3;
        EXPECT_EQ(RgbOf(s, x, y),
                  static_cast<std::uint32_t>((expected.data[i] << 16) |
                                             (expected.data[i + 1] << 8) | expected.data[i + 2]));
      }
    }
  }
  // Run-length coded bitmaps are refused as compressed.
  const fs::path rle = dir / "rle.bmp";
  ASSERT_EQ(rendertest::Run({rendertest::kConvert, ppm.string(), "-colors", "40", "-type",
                             "Palette", "-compress", "RLE", "BMP3:" + rle.string()}),
            0);
  Surface s;
  EXPECT_EQ(s.LoadBitmapFile(rle.c_str()), 0);
  // The error code is checked too, so a file refused for some other reason doesn't pass.
  EXPECT_EQ(s.lastError, kErrorCompressed);
}

TEST(BitmapFile, RefusesWhatItCannotRead) {
  // The pixels are never set; only the structure of the file matters here. It has 54 header bytes
  // and four rows of 12, 102 in all.
  Surface s;
  ASSERT_EQ(s.Create(4, 4, 24), 1);
  const fs::path file = testsupport::NewScratchFolder() / "good.bmp";
  ASSERT_EQ(s.SaveBitmapFile(file.c_str()), 1);
  const std::vector<std::uint8_t> good = rendertest::ReadBytes(file);
  auto patched = [&good](std::size_t at, const std::vector<std::uint8_t>& bytes) {
    return rendertest::Patched(good, at, bytes);
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
    int error;
  };
  // The patches hit fixed header fields, low byte first: data offset at 10, header size at 14,
  // width at 18, bit count at 28 and compression at 30. The huge width is 65536, and the data
  // offset of 65535 lies far beyond the file's 102 bytes.
  const std::vector<Case> cases = {
      {"truncated", {good.begin(), good.end() - 10}, kErrorBadData},
      {"not BM", patched(0, {'X', 'X'}), kErrorBadData},
      {"16 bits", patched(28, {16, 0}), kErrorDepth},
      {"compressed", patched(30, {1, 0, 0, 0}), kErrorCompressed},
      {"data offset past the end", patched(10, {0xFF, 0xFF, 0, 0}), kErrorBadData},
      {"huge width", patched(18, {0, 0, 1, 0}), kErrorSizeRefused},
      {"zero width", patched(18, {0, 0, 0, 0}), kErrorBadData},
      {"header size past the end", patched(14, {0xFF, 0xFF, 0xFF, 0x7F}), kErrorBadData},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new surface for each case, so that lastError can't be left over from the one before.
    Surface t;
    EXPECT_EQ(t.LoadBitmapMemory(c.data), 0);
    EXPECT_EQ(t.lastError, c.error);
  }
  Surface t;
  EXPECT_EQ(t.LoadBitmapFile("/no/such/file.bmp"), 0);
  EXPECT_EQ(t.lastError, kErrorNotOpened);

  // A bitmap resource is the file without its 14-byte file header.
  platform::test::AddResource("BITMAP", 31,
                              std::vector<std::uint8_t>(good.begin() + 14, good.end()));
  // The same surface has just failed to load a file; a failed load doesn't keep it from being used
  // again.
  EXPECT_EQ(t.LoadBitmapResource(31), 1);
  EXPECT_EQ(t.width, 4);
  // Nothing was added under 32, so the load fails.
  EXPECT_EQ(t.LoadBitmapResource(32), 0);

  BitmapInfoHeader info;
  const fs::path odd = file.parent_path() / "odd.bmp";
  Surface o;
  ASSERT_EQ(o.Create(5, 2, 24), 1);
  ASSERT_EQ(o.SaveBitmapFile(odd.c_str()), 1);
  // The probe gives a rounded-up width, not the one that was saved: 5 comes back as 8, while the
  // height stays 2.
  EXPECT_EQ(ProbeImageFile(odd.c_str(), &info), kProbeBitmap);
  EXPECT_EQ(info.width, 8);
  EXPECT_EQ(info.height, 2);
}

}  // namespace
