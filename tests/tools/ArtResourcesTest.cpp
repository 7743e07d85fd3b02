// The embedded pictures against what the program expects of them: JPEG sizes through djpeg,
// TDA sizes and frame counts, glyph ink inside the fixed advances, the overlay's indices, the
// menu bar's lit buttons, the empty pile places painted where each game puts its piles, every
// face of a seaside deck a picture of its own, and the generator giving the same bytes again.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "render/TdaFormat.h"
#include "tests/support/TestFiles.h"
#include "tests/tools/ArtTestSupport.h"

namespace {

using arttest::DecodeTda;
using arttest::DecodeWithDjpeg;
using arttest::Resource;

struct JpegCase {
  int id, width, height;
};

TEST(ArtResources, JpegPicturesDecodeAtTheirSizes) {
  std::vector<JpegCase> cases = {{266, 800, 600}, {275, 1000, 300}, {257, 800, 600}};
  for (int id = 277; id <= 284; ++id) cases.push_back({id, 1232, 528});
  for (int id : {256, 258, 259, 260, 261, 262, 263, 264, 265, 267}) cases.push_back({id, 800, 600});
  for (const JpegCase& c : cases) {
    SCOPED_TRACE("JPEG " + std::to_string(c.id));
    const auto bytes = Resource("JPEG", c.id);
    ASSERT_GT(bytes.size(), 1000u);
    // Baseline: a start-of-frame 0 marker and no progressive one.
    bool baseline = false, progressive = false;
    for (size_t i = 0; i + 1 < bytes.size(); ++i)
      if (bytes[i] == 0xFF) {
        baseline |= bytes[i + 1] == 0xC0;
        progressive |= bytes[i + 1] == 0xC2;
      }
    EXPECT_TRUE(baseline);
    EXPECT_FALSE(progressive);
    const auto pic = DecodeWithDjpeg(bytes);
    EXPECT_EQ(pic.width, c.width);
    EXPECT_EQ(pic.height, c.height);
  }
}

struct TdaCase {
  int id, frames, maxWidth, maxHeight;
};

TEST(ArtResources, TdaImagesHaveTheirFramesAndNoVisibleTransparentIndex) {
  const TdaCase cases[] = {{253, 1, 1232, 528}, {177, 95, 21, 20},  {175, 95, 37, 36},
                           {116, 95, 37, 39},   {269, 6, 800, 50},  {201, 20, 239, 37},
                           {183, 1, 800, 600},  {270, 2, 60, 60},   {230, 1, 60, 38},
                           {165, 1, 800, 600},  {169, 4, 124, 600}, {170, 4, 172, 65}};
  for (const TdaCase& c : cases) {
    SCOPED_TRACE("TDA " + std::to_string(c.id));
    const auto bytes = Resource("TDA", c.id);
    std::string why;
    ASSERT_TRUE(render::tda::ValidateImage(bytes, &why)) << why;
    const auto tda = DecodeTda(bytes);
    EXPECT_EQ(tda.frames, c.frames);
    EXPECT_EQ(tda.pixelFormat, 0);
    EXPECT_LE(tda.width, c.maxWidth);
    EXPECT_LE(tda.height, c.maxHeight);
    for (const auto& f : tda.frame)
      for (int p : f.pixels) ASSERT_NE(p, render::tda::kTransparentIndex);
  }
  // Exact sizes where the program relies on them.
  EXPECT_EQ(DecodeTda(Resource("TDA", 253)).width, 1232);
  EXPECT_EQ(DecodeTda(Resource("TDA", 253)).height, 528);
  EXPECT_EQ(DecodeTda(Resource("TDA", 269)).frame[5].width, 800);
  EXPECT_EQ(DecodeTda(Resource("TDA", 270)).frame[1].height, 60);
  // The page of help and the options covers the whole screen, with no hole in it.
  const auto page = DecodeTda(Resource("TDA", 165));
  EXPECT_EQ(page.width, 800);
  EXPECT_EQ(page.height, 600);
  for (int p : page.frame[0].pixels) ASSERT_NE(p, -1);
}

// The fixed advances of characters 32 to 126.
constexpr std::array<int, 95> kLarge = {
    31, 10, 19, 23, 24, 35, 30, 9,  13, 12, 15, 21, 10, 12, 10, 38, 23, 17, 24, 24, 24, 24, 23, 23,
    23, 24, 10, 10, 21, 21, 21, 22, 29, 30, 26, 27, 26, 24, 22, 29, 27, 10, 23, 30, 23, 31, 27, 29,
    24, 30, 28, 25, 26, 27, 30, 38, 30, 30, 27, 13, 12, 13, 21, 21, 11, 23, 22, 24, 22, 24, 17, 22,
    22, 9,  13, 24, 9,  34, 22, 23, 22, 22, 17, 21, 17, 21, 24, 36, 26, 24, 21, 15, 7,  15, 23};
constexpr std::array<int, 95> kSmall = {
    15, 7,  11, 14, 14, 20, 17, 7,  8,  9,  10, 12, 6,  8,  6,  8,  14, 10, 14, 14, 14, 14, 14, 14,
    14, 14, 6,  6,  13, 12, 13, 13, 16, 17, 15, 15, 15, 14, 13, 16, 16, 7,  14, 17, 13, 18, 16, 16,
    14, 17, 16, 15, 15, 15, 17, 21, 17, 17, 15, 8,  8,  9,  12, 12, 7,  14, 13, 13, 13, 13, 10, 13,
    13, 7,  9,  14, 7,  19, 13, 13, 13, 14, 10, 14, 9,  13, 14, 20, 15, 14, 13, 10, 5,  10, 13};

TEST(ArtResources, GlyphInkFitsTheAdvancesEvenWhenTightened) {
  for (int id : {177, 175, 116}) {
    SCOPED_TRACE("TDA " + std::to_string(id));
    const auto tda = DecodeTda(Resource("TDA", id));
    // The height in the header picks the advance table.
    const auto& advances = tda.height > 20 ? kLarge : kSmall;
    EXPECT_EQ(tda.height > 20, id != 177);
    for (int p : tda.frame[0].pixels) EXPECT_EQ(p, -1) << "the blank is all skips";
    for (int i = 1; i < 95; ++i) {
      const auto& f = tda.frame[static_cast<size_t>(i)];
      int last = -1, inked = 0;
      for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
          if (f.At(x, y) >= 0) {
            last = std::max(last, x);
            ++inked;
          }
      EXPECT_GT(inked, 0) << "character " << char(32 + i) << " has no ink";
      // With one pixel of tightening the next glyph starts at advance - 1.
      EXPECT_LT(last, advances[static_cast<size_t>(i)] - 1) << "character " << char(32 + i);
    }
  }
}

TEST(ArtResources, OverlayCarriesIndicesOnFaceCellsOnly) {
  const auto overlay = DecodeTda(Resource("TDA", 253)).frame[0];
  auto inked = [&](int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += overlay.At(x, y) >= 0;
    return n;
  };
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 13; ++col) {
      const int x = col * 88, y = row * 132;
      // Each index on its plate fills the corner's 11 x 20 box and stays within it.
      EXPECT_GT(inked(x, y, 11, 20), 150) << "top-left index of cell " << col << "," << row;
      EXPECT_GT(inked(x + 77, y + 112, 11, 20), 150) << "bottom-right index";
      EXPECT_EQ(inked(x + 11, y, 10, 40) + inked(x, y + 20, 11, 20), 0) << "beyond the box";
      EXPECT_EQ(inked(x + 20, y + 36, 48, 60), 0) << "the picture shows through";
    }
    EXPECT_EQ(inked(13 * 88, row * 132, 88, 132), 0) << "the backs get no index";
  }
}

TEST(ArtResources, MenuBarLightsOneButtonPerFrame) {
  const auto bar = DecodeTda(Resource("TDA", 269));
  const int edges[6] = {0, 198, 421, 576, 691, 800};
  for (int b = 0; b < 5; ++b) {
    const auto& lit = bar.frame[static_cast<size_t>(b + 1)];
    int inside = 0, outside = 0;
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 800; ++x)
        if (lit.At(x, y) != bar.frame[0].At(x, y))
          ++(x > edges[b] && x < edges[b + 1] ? inside : outside);
    EXPECT_GT(inside, 2000) << "button " << b << " lights up";
    EXPECT_EQ(outside, 0) << "only button " << b << " changes";
  }
  for (const auto& f : bar.frame)
    for (int p : f.pixels) ASSERT_GE(p, 0) << "the bar is opaque";
}

TEST(ArtResources, GameButtonsFitTheirColumnsAndLightUp) {
  const auto buttons = DecodeTda(Resource("TDA", 201));
  for (int i = 0; i < 10; ++i) {
    const auto& normal = buttons.frame[static_cast<size_t>(2 * i)];
    const auto& lit = buttons.frame[static_cast<size_t>(2 * i + 1)];
    EXPECT_LE(normal.width, i < 5 ? 239 : 221);
    EXPECT_LE(normal.height, 37);
    ASSERT_EQ(lit.width, normal.width);
    EXPECT_NE(lit.pixels, normal.pixels) << "button " << i;
  }
}

// Top-left corners of pile places, as each game builds its table.
struct Places {
  int jpeg;
  std::vector<std::pair<int, int>> corners;
};

TEST(ArtResources, TablesPaintEmptyPlacesWhereThePilesLie) {
  const Places tables[] = {
      {262, {{57, 7}, {157, 7}, {357, 7}, {657, 7}, {57, 152}, {657, 152}}},
      {267, {{58, 8}, {158, 8}, {358, 8}, {658, 8}, {58, 152}, {358, 152}, {658, 152}}},
      {264, {{58, 466}, {158, 466}, {658, 466}}},
      {256, {{358, 8}, {658, 8}, {58, 152}, {658, 152}}},
      {261, {{58, 90}, {658, 90}, {58, 464}, {158, 464}}},
      {259, {{8, 8}, {293, 8}, {420, 8}, {705, 8}, {8, 152}, {701, 152}}},
      {265, {{8, 8}, {8, 152}, {108, 8}, {708, 8}}},
      {258,
       {{8, 464}, {104, 464}, {208, 8}, {508, 8}, {356, 152}, {8, 152}, {308, 422}, {708, 152}}},
      {263, {{58, 8}, {358, 8}, {558, 8}, {658, 8}}},
      {260, {{8, 8}, {8, 146}, {608, 422}, {408, 8}, {708, 8}}},
  };
  for (const Places& t : tables) {
    const auto pic = DecodeWithDjpeg(Resource("JPEG", t.jpeg));
    ASSERT_EQ(pic.width, 800);
    for (auto [x, y] : t.corners) {
      SCOPED_TRACE("JPEG " + std::to_string(t.jpeg) + " place at " + std::to_string(x) + "," +
                   std::to_string(y));
      double edge = 0, felt = 0, inside = 0, top = 0, above = 0, outside = 0;
      for (int k = 20; k < 110; ++k) {
        edge += pic.Luma(x, y + k);
        felt += pic.Luma(x - 3, y + k);
        inside += pic.Luma(x + 7, y + k);
      }
      for (int k = 20; k < 68; ++k) {
        top += pic.Luma(x + k, y);
        above += pic.Luma(x + k, y + 4);
        outside += pic.Luma(x + k, y - 3 < 0 ? y + 4 : y - 3);
      }
      // The place's light outline runs exactly along its left and top edges.
      EXPECT_GT(edge / 90, felt / 90 + 8);
      EXPECT_GT(edge / 90, inside / 90 + 8);
      EXPECT_GT(top / 48, above / 48 + 8);
      if (y >= 3) {
        EXPECT_GT(top / 48, outside / 48 + 8);
      }
    }
  }
}

TEST(ArtResources, IconAndHintCursorArePngPictures) {
  for (auto [type, id] : {std::pair{"ICON", 153}, std::pair{"CURSOR", 32516}}) {
    const auto png = Resource(type, id);
    ASSERT_GT(png.size(), 24u) << type;
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    // The size from the header chunk: 32 x 32.
    EXPECT_EQ(png[18] << 8 | png[19], 32);
    EXPECT_EQ(png[22] << 8 | png[23], 32);
  }
}

// A coarse look at a face, as a player's eye takes it in: the mean colour of each 8 x 8 block of
// the cell, leaving out the blocks under the two index corners, which the overlay covers.
std::vector<double> FaceLook(const arttest::Picture& sheet, int col, int row) {
  std::vector<double> look;
  for (int by = 0; by < 16; ++by)
    for (int bx = 0; bx < 11; ++bx) {
      if ((bx < 2 && by < 4) || (bx > 8 && by > 11)) continue;
      double sum[3] = {0, 0, 0};
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          const int px = col * 88 + bx * 8 + x, py = row * 132 + std::min(131, by * 8 + 2 + y);
          const std::uint8_t* p = &sheet.rgb[static_cast<size_t>((py * sheet.width + px) * 3)];
          for (int c = 0; c < 3; ++c) sum[c] += p[c];
        }
      for (double v : sum) look.push_back(v / 64);
    }
  return look;
}

// The mean difference of two looks, 0 to 255 per colour channel.
double LookDistance(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0;
  for (size_t i = 0; i < a.size(); ++i) d += std::abs(a[i] - b[i]);
  return d / static_cast<double>(a.size());
}

TEST(ArtResources, EverySeasideFaceIsAPictureOfItsOwn) {
  // One picture repeated under different indices, with small shifts of its parts, stays below 3
  // by this measure; different scenes lie well above 4.
  constexpr double kThreshold = 4.0;
  const char* names[4] = {"Spades", "Hearts", "Clubs", "Diamonds"};
  auto card = [&](int i) { return std::to_string(i % 13 + 1) + " of " + names[i / 13]; };
  for (int id = 277; id <= 283; ++id) {
    SCOPED_TRACE("deck " + std::to_string(id - 276));
    const auto sheet = DecodeWithDjpeg(Resource("JPEG", id));
    ASSERT_EQ(sheet.width, 1232);
    std::vector<std::vector<double>> looks;
    for (int i = 0; i < 52; ++i) looks.push_back(FaceLook(sheet, i % 13, i / 13));
    for (int i = 0; i < 52; ++i)
      for (int j = i + 1; j < 52; ++j)
        EXPECT_GT(LookDistance(looks[static_cast<size_t>(i)], looks[static_cast<size_t>(j)]),
                  kThreshold)
            << card(i) << " and " << card(j) << " look the same";
  }
}

TEST(ArtResources, TheGeneratorGivesTheEmbeddedBytesAgain) {
  const auto dir = testsupport::NewScratchFolder();
  const std::string command =
      std::string("'") + VELLORA_ARTGEN + "' '" + dir.string() + "' decks menu overlay";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  auto bytes = [&](const char* name) {
    std::ifstream in(dir / name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  };
  for (int d = 1; d <= 8; ++d) {
    const std::string name = "deck" + std::to_string(d) + ".jpg";
    EXPECT_EQ(bytes(name.c_str()), Resource("JPEG", 276 + d)) << name;
  }
  EXPECT_EQ(bytes("title.jpg"), Resource("JPEG", 266));
  EXPECT_EQ(bytes("previews.jpg"), Resource("JPEG", 275));
}

}  // namespace
