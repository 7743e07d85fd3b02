// Card sheets for the deck tests, made with the outside tools: a picture written as PPM,
// encoded by cjpeg, and decoded again by djpeg as the oracle for our own decoding.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "render/TdaFormat.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/TestFiles.h"

namespace sheetfix {

namespace fs = std::filesystem;

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

using rendertest::ReadBytes;

inline void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline Rgb At(const rendertest::Picture& p, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * p.width + x) * 3;
  return {p.data[i], p.data[i + 1], p.data[i + 2]};
}

// Encodes a picture at the highest quality without colour subsampling; the JPEG's bytes.
inline std::vector<std::uint8_t> MakeJpeg(int w, int h,
                                          const std::function<Rgb(int, int)>& colour) {
  const fs::path dir = testsupport::NewScratchFolder();
  rendertest::Picture picture{w, h, 3, {}};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Rgb c = colour(x, y);
      picture.data.insert(picture.data.end(), {c.r, c.g, c.b});
    }
  }
  EXPECT_TRUE(rendertest::WritePnm(dir / "in.ppm", picture));
  EXPECT_EQ(rendertest::Run({"cjpeg", "-quality", "100", "-sample", "1x1,1x1,1x1", "-outfile",
                             (dir / "out.jpg").string(), (dir / "in.ppm").string()}),
            0);
  return ReadBytes(dir / "out.jpg");
}

// What djpeg makes of a JPEG.
inline rendertest::Picture DecodeWithDjpeg(const std::vector<std::uint8_t>& jpeg) {
  const fs::path dir = testsupport::NewScratchFolder();
  WriteBytes(dir / "in.jpg", jpeg);
  rendertest::Picture picture;
  EXPECT_EQ(rendertest::Run({"djpeg", "-ppm", "-outfile", (dir / "out.ppm").string(),
                             (dir / "in.jpg").string()}),
            0);
  EXPECT_TRUE(rendertest::ReadPnm(dir / "out.ppm", picture));
  return picture;
}

inline std::uint32_t To565(const Rgb& c) {
  return static_cast<std::uint32_t>((c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3));
}
inline std::uint32_t To555(const Rgb& c) {
  return static_cast<std::uint32_t>(0x8000 | (c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
}

// A sheet with one flat colour per cell and one white marker pixel per cell, at a place that
// differs from cell to cell.
inline Rgb CellColour(int x, int y) {
  const int c = x / 88;
  const int r = y / 132;
  if (x % 88 == 10 + c && y % 132 == 20 + r) return {255, 255, 255};
  return {static_cast<std::uint8_t>(16 + c * 17), static_cast<std::uint8_t>(40 + r * 50),
          static_cast<std::uint8_t>(200 - c * 9 - r * 23)};
}

// An overlay of the sheet's size: one pixel of palette colour 1 (pure red) per face cell at
// (5 + column, 7 + row) in the cell, transparent everywhere else.
inline std::vector<std::uint8_t> MarkerOverlay() {
  constexpr int w = 1232, h = 528;
  std::vector<render::tda::PixelPair> pairs(static_cast<std::size_t>(w) * h,
                                            {render::tda::kSkip, 0});
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 13; ++c) {
      const int x = 88 * c + 5 + c;
      const int y = 132 * r + 7 + r;
      pairs[static_cast<std::size_t>(h - 1 - y) * w + x] = {render::tda::kLiteral, 1};
    }
  }
  render::tda::EncodedFrame frame{w, h, {}};
  render::tda::EncodeFrame(w, h, pairs.data(), frame.bytes);
  std::array<std::uint8_t, 768> palette{};
  palette[3] = 255;
  return render::tda::BuildImage(std::span(&frame, 1), palette);
}

}  // namespace sheetfix
