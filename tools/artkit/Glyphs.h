// The glyph sets: one frame per character from the blank (32) to the tilde (126), each glyph's
// ink kept inside its fixed advance less one pixel, so that lines drawn with one pixel of
// tightening never overlap.
#pragma once

#include <array>

namespace art {

constexpr int kGlyphCount = 95;
// The fixed advances of characters 32 to 126 in the large (37 x 36) and small (21 x 20) sets.
extern const std::array<int, kGlyphCount> kLargeAdvances;
extern const std::array<int, kGlyphCount> kSmallAdvances;

}  // namespace art
