// Pixel layouts of surfaces, the 16-bit colour converters and the built-in 256-colour palette.
// Colours handed to the converters are 0x00RRGGBB, blue in the low byte.
#pragma once

#include <array>
#include <cstdint>

namespace render {

// How the pixels of a surface are laid out; bitsPerPixel 0 means no pixels at all.
struct SurfaceFormat {
  int bitsPerPixel = 0;
  std::uint32_t redMask = 0;
  std::uint32_t greenMask = 0;
  std::uint32_t blueMask = 0;
  bool indexed = false;
  bool operator==(const SurfaceFormat&) const = default;
};

// The format a depth asks for: 8 indexed; 16 the display's 16-bit format; 16555 always 555;
// 24 and 32 bytes B, G, R (and an unused byte). Any other depth gives bitsPerPixel 0.
SurfaceFormat FormatForDepth(int bpp);
// True when the display's 16-bit mode is 565 (a setting of the platform layer).
bool IsDisplay565();

constexpr int Rgb888To555(int c) {
  return 0x8000 | (((c >> 19) & 31) << 10) | (((c >> 11) & 31) << 5) | ((c >> 3) & 31);
}
constexpr int Rgb888To565(int c) {
  return (((c >> 19) & 31) << 11) | (((c >> 10) & 63) << 5) | ((c >> 3) & 31);
}
constexpr int Rgb555To888(int p) {
  return (((p >> 10) & 31) << 19) | (((p >> 5) & 31) << 11) | ((p & 31) << 3);
}
constexpr int Rgb565To888(int p) {
  return (((p >> 11) & 31) << 19) | (((p >> 5) & 63) << 10) | ((p & 31) << 3);
}

// One palette colour; `flags` is carried along as the palette calls set it.
struct PaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t flags = 0;
  bool operator==(const PaletteEntry&) const = default;
};
using Palette = std::array<PaletteEntry, 256>;

// The built-in palette: ten static colours, the 234 colours of a 7 x 9 x 4 grid less 18
// combinations, two greys and ten more static colours.
const Palette& BuiltInPalette();
void GetBuiltInPaletteEntries(Palette& out);

// The distance measure of nearest-colour searches: 35|dR| + 45|dG| + 20|dB|.
int PaletteDistance(const PaletteEntry& a, const PaletteEntry& b);

}  // namespace render
