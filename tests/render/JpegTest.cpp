// JPEG decoding against djpeg (the same library): exact at 24 bits, the documented 16-bit
// rounding of djpeg's output, the 8-bit quantiser's indices and colours; then the failures
// that must come back as a failed load, and the resource path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Resources.h"
#include "render/PictureProbe.h"
#include "render/Surface.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace render;
using rendertest::Picture;
namespace fs = std::filesystem;

// Checks JPEG loading into a Surface against what the djpeg program makes of the same files at 8,
// 16 and 24 bits, then feeds the loader input it has to turn down. Sample pictures are generated,
// compressed by cjpeg and kept in a scratch folder, so a test makes the files it needs or finds
// them ready, whichever test runs first. References come back as a Picture or a BMP and are
// compared pixel by pixel through ReadPixel. Some tests pick samples by position, which ties them
// to the order and sizes in the sample table.
struct Sample {
  // Also the stem of the scratch files, so two samples with one name would share a single JPEG.
  std::string name;
  int width;
  int height;
  int channels;
  // Placed after "-quality 85" and before the input path on the cjpeg command line.
  std::vector<std::string> cjpegOptions;
};

// Positions count: the failure test uses entry 0 for its baseline header and entry 2 as a good 200
// x 150 picture, and the resource test expects entry 1 to be 37 x 21. Add new samples at the end.
const std::vector<Sample>& Samples() {
  static const std::vector<Sample> samples = {
      {"baseline420", 1232, 528, 3, {}},
      {"full444", 37, 21, 3, {"-sample", "1x1"}},
      {"progressive", 200, 150, 3, {"-progressive"}},
      {"restarts", 64, 48, 3, {"-restart", "1", "-sample", "2x1"}},
      {"grey", 33, 17, 1, {}},
      {"tiny", 5, 3, 3, {}},
  };
  return samples;
}

// Makes each sample JPEG once per test process with cjpeg.
fs::path SampleJpeg(const Sample& s) {
  const fs::path dir = testsupport::ScratchDir() / "jpeg";
  const fs::path jpg = dir / (s.name + ".jpg");
  // An existing file is returned as it is, so later calls cost no cjpeg run and compare the same
  // bytes.
  if (fs::exists(jpg)) return jpg;
  fs::create_directories(dir);
  const fs::path pnm = dir / (s.name + (s.channels == 3 ? ".ppm" : ".pgm"));
  EXPECT_TRUE(
      rendertest::WritePnm(pnm, rendertest::MakeTestPicture(s.width, s.height, s.channels)));
  std::vector<std::string> argv = {"cjpeg", "-quality", "85"};
  argv.insert(argv.end(), s.cjpegOptions.begin(), s.cjpegOptions.end());
  argv.push_back(pnm.string());
  EXPECT_EQ(rendertest::Run(argv, jpg), 0);
  return jpg;
}

// The output name is the JPEG's full name plus ".pnm", for example tiny.jpg.pnm, which keeps it
// apart from the tiny.ppm that cjpeg was fed. The file is written anew on each call.
Picture Djpeg(const fs::path& jpg) {
  const fs::path out = jpg.string() + ".pnm";
  EXPECT_EQ(rendertest::Run({"djpeg", "-pnm", jpg.string()}, out), 0);
  Picture p;
  EXPECT_TRUE(rendertest::ReadPnm(out, p));
  return p;
}

// The colour of a decoded pixel in the reference picture, as R, G, B.
std::array<unsigned, 3> At(const Picture& p, int x, int y) {
  // Widened before multiplying. In a 37-pixel-wide colour picture, pixel (2, 1) starts at byte (1
  // * 37 + 2) * 3 = 117.
  const std::size_t i = (static_cast<std::size_t>(y) * p.width + x) * p.channels;
  // A grey sample stands for all three channels, so the callers need no separate case for
  // one-channel pictures.
  if (p.channels == 1) return {p.data[i], p.data[i], p.data[i]};
  return {p.data[i], p.data[i + 1], p.data[i + 2]};
}

TEST(Jpeg, TwentyFourBitsEqualDjpeg) {
  for (const Sample& s : Samples()) {
    SCOPED_TRACE(s.name);
    const Picture ref = Djpeg(SampleJpeg(s));
    Surface surface;
    ASSERT_EQ(surface.LoadJpegFile(SampleJpeg(s).c_str(), 24), 1);
    ASSERT_EQ(surface.width, ref.width);
    ASSERT_EQ(surface.height, ref.height);
    for (int y = 0; y < ref.height; ++y) {
      for (int x = 0; x < ref.width; ++x) {
        const auto [r, g, b] = At(ref, x, y);
        // ReadPixel gives 0xRRGGBB at 24 bits, so the reference bytes are packed the same way.
        ASSERT_EQ(surface.ReadPixel(x, y), (r << 16) | (g << 8) | b) << x << "," << y;
      }
    }
    // 32 bits: the same colours with a zero fourth byte.
    Surface wide;
    ASSERT_EQ(wide.LoadJpegFile(SampleJpeg(s).c_str(), 32), 1);
    EXPECT_EQ(wide.ReadPixel(ref.width - 1, ref.height - 1),
              surface.ReadPixel(ref.width - 1, ref.height - 1));
  }
}

TEST(Jpeg, SixteenBitsAreDjpegsColoursRounded) {
  for (const Sample& s : Samples()) {
    SCOPED_TRACE(s.name);
    const Picture ref = Djpeg(SampleJpeg(s));
    Surface s565;
    Surface s555;
    // The comparison below needs depth 16 to give a 565 surface here, while 16555 asks for 555
    // explicitly.
    ASSERT_EQ(s565.LoadJpegFile(SampleJpeg(s).c_str(), 16), 1);
    ASSERT_EQ(s555.LoadJpegFile(SampleJpeg(s).c_str(), 16555), 1);
    EXPECT_EQ(s555.Is555(), 1);
    for (int y = 0; y < ref.height; ++y) {
      for (int x = 0; x < ref.width; ++x) {
        const auto [r, g, b] = At(ref, x, y);
        // Green keeps only its top five bits at 565, so its lowest bit is always 0.
        ASSERT_EQ(s565.ReadPixel(x, y), ((r & 0xF8) << 8) | ((g & 0xF8) << 3) | (b >> 3));
        // The top bit is set in each 555 pixel. White works out as 0x8000 | 0x7C00 | 0x03E0 |
        // 0x001F = 0xFFFF, and black as 0x8000.
        ASSERT_EQ(s555.ReadPixel(x, y), 0x8000 | ((r & 0xF8) << 7) | ((g & 0xF8) << 2) | (b >> 3));
      }
    }
  }
}

TEST(Jpeg, EightBitsUseTheQuantiserAboveTheStaticColours) {
  for (const Sample& s : Samples()) {
    SCOPED_TRACE(s.name);
    const fs::path jpg = SampleJpeg(s);
    const fs::path bmp = jpg.string() + ".236.bmp";
    // 236 colours are what fits between the static slots: indices 10 to 245. djpeg numbers its
    // colours from 0, hence the shift by 10 in the comparisons below.
    ASSERT_EQ(rendertest::Run({"djpeg", "-colors", "236", "-bmp", jpg.string()}, bmp), 0);
    Surface ref;
    ASSERT_EQ(ref.LoadBitmapFile(bmp.c_str()), 1);
    Palette refPalette;
    ASSERT_EQ(ref.GetPaletteEntries(refPalette), 1);

    Surface ours;
    ASSERT_EQ(ours.LoadJpegFile(jpg.c_str(), 8), 1);
    Palette palette;
    ASSERT_EQ(ours.GetPaletteEntries(palette), 1);
    int highest = 0;
    for (int y = 0; y < ours.height; ++y) {
      for (int x = 0; x < ours.width; ++x) {
        const std::uint32_t index = ours.ReadPixel(x, y);
        ASSERT_GE(index, 10u);
        ASSERT_LE(index, 245u);
        ASSERT_EQ(index - 10, ref.ReadPixel(x, y)) << x << "," << y;
        highest = std::max(highest, static_cast<int>(index));
      }
    }
    // Only entries up to the highest index seen in the picture are compared; nothing is asked of
    // the slots above it.
    for (int i = 10; i <= highest; ++i) {
      const PaletteEntry& a = palette[static_cast<std::size_t>(i)];
      const PaletteEntry& b = refPalette[static_cast<std::size_t>(i - 10)];
      ASSERT_EQ(std::tie(a.red, a.green, a.blue), std::tie(b.red, b.green, b.blue)) << i;
    }
    // The inner and outer ends of the two static ranges, 0-9 and 246-255, which must still hold
    // the built-in colours.
    for (int i : {0, 9, 246, 255}) {
      EXPECT_EQ(palette[static_cast<std::size_t>(i)].red,
                BuiltInPalette()[static_cast<std::size_t>(i)].red);
    }
  }
}

TEST(Jpeg, FailuresAreReportedAndSurvived) {
  const std::vector<std::uint8_t> good = rendertest::ReadBytes(SampleJpeg(Samples()[2]));
  // A baseline header that claims 65500 x 65500 pixels.
  std::vector<std::uint8_t> huge = rendertest::ReadBytes(SampleJpeg(Samples()[0]));
  // FF C0 marks a baseline frame header. After the marker come two length bytes and one precision
  // byte, then height at i + 5 and width at i + 7, both high byte first; 0xFFDC is 65500. The
  // bound i + 8 keeps the writes inside the data. A progressive file has another marker, so sample
  // 0 must stay baseline.
  for (std::size_t i = 0; i + 8 < huge.size(); ++i) {
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
      huge[i + 5] = huge[i + 7] = 0xFF;
      huge[i + 6] = huge[i + 8] = 0xDC;
      break;
    }
  }
  // The expected size is 0 x 0 in the cases that are not about a size mismatch.
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
    int bpp;
    int expectedW;
    int expectedH;
    int error;
  };
  const std::vector<Case> cases = {
      {"empty", {}, 24, 0, 0, kErrorBadData},
      {"not a JPEG", std::vector<std::uint8_t>(300, 0x42), 24, 0, 0, kErrorBadData},
      {"header only", {good.begin(), good.begin() + 200}, 24, 0, 0, kErrorBadData},
      {"cut in the middle",
       {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)},
       16,
       0,
       0,
       kErrorBadData},
      {"cut in the middle, 8 bits",
       {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)},
       8,
       0,
       0,
       kErrorBadData},
      {"65500 x 65500", huge, 24, 0, 0, kErrorSizeRefused},
      {"not the expected size", good, 24, 1232, 528, kErrorSizeRefused},
      {"unsupported depth", good, 12, 0, 0, kErrorDepth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface s;
    EXPECT_EQ(s.LoadJpegMemory(c.data, c.bpp, c.expectedW, c.expectedH), 0);
    EXPECT_EQ(s.lastError, c.error);
    // A refused size must leave no pixels behind. For damaged data only the return value and the
    // error are checked.
    if (c.error == kErrorSizeRefused) {
      EXPECT_FALSE(s.HasPixels());
    }
  }
  // A CMYK picture (four components) is refused rather than shown in wrong colours.
  const fs::path cmyk = testsupport::ScratchDir() / "cmyk.jpg";
  ASSERT_EQ(rendertest::Run({rendertest::kConvert, SampleJpeg(Samples()[1]).string(), "-colorspace",
                             "CMYK", cmyk.string()}),
            0);
  // One surface goes through two failures and then a good load, which shows that a failed load
  // does not spoil the object for the next one.
  Surface s;
  EXPECT_EQ(s.LoadJpegFile(cmyk.c_str(), 24), 0);
  EXPECT_EQ(s.lastError, kErrorBadData);
  EXPECT_EQ(s.LoadJpegFile((testsupport::ScratchDir() / "no-such.jpg").c_str(), 24), 0);
  EXPECT_EQ(s.lastError, kErrorNotOpened);
  // The expected size agrees with sample 2, so the size check lets the picture through.
  EXPECT_EQ(s.LoadJpegMemory(good, 24, 200, 150), 1);
}

TEST(Jpeg, ResourcesDecodeFromMemoryAndWriteNoFile) {
  const fs::path jpg = SampleJpeg(Samples()[1]);
  const std::vector<std::uint8_t> bytes = rendertest::ReadBytes(jpg);
  platform::test::AddResource("JPEG", 7001, bytes);

  const fs::path work = testsupport::NewScratchFolder();
  const fs::path old = fs::current_path();
  // The working directory belongs to the whole process. Up to the line that restores it only
  // EXPECT checks are used, because a failing ASSERT would return early and leave later tests in
  // the scratch folder.
  fs::current_path(work);
  Surface fromResource;
  Surface fromFile;
  EXPECT_EQ(fromResource.LoadJpegResource(7001, 24), 1);
  // Nothing is registered as 7002. The pixel comparison further down also shows that this failed
  // load leaves the picture from 7001 in place.
  EXPECT_EQ(fromResource.LoadJpegResource(7002, 24), 0);
  EXPECT_TRUE(fs::is_empty(work));
  fs::current_path(old);
  ASSERT_EQ(fromFile.LoadJpegFile(jpg.c_str(), 24), 1);
  EXPECT_EQ(rendertest::PixelsOf(fromResource), rendertest::PixelsOf(fromFile));

  int w = 0;
  int h = 0;
  ASSERT_TRUE(ReadJpegSize(bytes, w, h));
  EXPECT_EQ(w, 37);
  EXPECT_EQ(h, 21);
  BitmapInfoHeader info;
  EXPECT_EQ(ProbeImageFile(jpg.c_str(), &info), kProbeJpeg);
  EXPECT_EQ(info.width, 37);
  EXPECT_EQ(info.bitCount, 24);
  // The file cannot be opened, so the kind comes from the extension, here in upper case, and the
  // not-opened bit is added.
  EXPECT_EQ(ProbeImageFile("/no/such/file.JPEG", &info), kProbeJpeg | kProbeNotOpened);
  EXPECT_EQ(ProbeImageFile("picture.bmp", nullptr), kProbeBitmap);
}

}  // namespace
