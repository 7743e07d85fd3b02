// Turns RGBA pictures into a stored TDA image: transparent pixels become skips, visible ones
// palette indices (exact colours when there are few enough, otherwise a median-cut palette),
// coded as runs where a value repeats and literals elsewhere. The output depends only on the
// pixels, so builds are reproducible.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tools {

// One frame: width x height pixels of red, green, blue, alpha, top row first.
struct RgbaFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Pixels with alpha below this are transparent.
constexpr std::uint8_t kAlphaThreshold = 128;
// The most distinct colours kept exactly; beyond it the colours are quantised to this many.
constexpr int kMaxPaletteColours = 254;

// Cuts a horizontal strip into `count` frames of equal width; false (with `error`) when the
// strip's width is not a multiple of count.
bool CutStrip(const RgbaFrame& strip, int count, std::vector<RgbaFrame>& frames,
              std::string& error);

// Encodes the frames as one image; false (with `error`) when a frame is empty, too large for
// the format, or the image would exceed the format's 32-bit sizes.
bool EncodeTdaImage(std::span<const RgbaFrame> frames, std::vector<std::uint8_t>& image,
                    std::string& error);

}  // namespace tools
