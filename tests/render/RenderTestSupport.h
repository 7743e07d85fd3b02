// Helpers of the drawing tests: running the outside oracles (djpeg, cjpeg, ImageMagick),
// reading their PPM output, generated pictures, and building TDA images from pixel grids.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "render/Surface.h"
#include "render/TdaFormat.h"

namespace rendertest {

// Runs a program with its arguments (no shell), standard output into `output` when given;
// returns its exit status, or -1 when it could not be run.
int Run(const std::vector<std::string>& argv, const std::filesystem::path& output = {});

// ImageMagick's own convert: a stand-in of the same name may come first on PATH.
inline const char* kConvert = "/usr/bin/convert";

struct Picture {
  int width = 0;
  int height = 0;
  int channels = 3;                // 3 for PPM, 1 for PGM
  std::vector<std::uint8_t> data;  // rows top to bottom, R, G, B (or grey)
};

bool ReadPnm(const std::filesystem::path& path, Picture& picture);
bool WritePnm(const std::filesystem::path& path, const Picture& picture);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);

// A picture with smooth gradients and some detail, the same for the same arguments.
Picture MakeTestPicture(int width, int height, int channels);

// A TDA image in Indexed8 from frames of (kind, value) pairs given top row first, with a
// palette where index i is (i, 255 - i, (i * 7) & 255).
struct PairFrame {
  int width = 0;
  int rows = 0;
  std::vector<render::tda::PixelPair> pairs;  // top row first
};
std::vector<std::uint8_t> BuildTda(const std::vector<PairFrame>& frames);
std::vector<std::uint8_t> TestPaletteBytes();

// A copy of `bytes` with `patch` written over it at `at`.
std::vector<std::uint8_t> Patched(const std::vector<std::uint8_t>& bytes, std::size_t at,
                                  const std::vector<std::uint8_t>& patch);

// What is wrong with a glyph set for the glyph-set text (empty when nothing): 95 frames of
// 21 x 20 (small) or 37 x 36 (large), every glyph but the blank with ink no wider than its
// advance less one, and no visible pixel of the transparent index.
std::vector<std::string> GlyphSetProblems(int resourceId, bool large);

// Every raw pixel value of a surface, row by row.
std::vector<std::uint32_t> PixelsOf(const render::Surface& surface);

}  // namespace rendertest
