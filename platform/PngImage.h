// Small PNG pictures the platform shows itself (the window icon, the hint cursor), decoded from
// the program's resources with libpng.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

struct PngPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // 0xAARRGGBB, rows top to bottom
};

// Decodes a PNG of at most maxSide pixels a side; false for anything else or damaged data.
bool DecodePng(std::span<const std::uint8_t> bytes, PngPicture& out, int maxSide = 256);

}  // namespace platform
