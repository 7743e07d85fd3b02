// Surface formats by depth and the built-in palette, generated from its rule.
#include "render/PixelFormats.h"

#include <cstdlib>

#include "platform/DisplayFormat.h"

namespace render {

// Turns a depth request into channel masks and builds the 256-colour palette that the 8-bit
// remapping and dithering tools search. The platform's 16-bit setting is read at each call, so a
// 16-bit request follows the setting of that moment. The palette is generated once, on first use,
// and then shared by reference, while the distance function gives those searches one common
// measure.
bool IsDisplay565() {
  return platform::GetDisplay16BitFormat() == platform::Display16BitFormat::Rgb565;
}

SurfaceFormat FormatForDepth(int bpp) {
  switch (bpp) {
    case 8:
      return {8, 0, 0, 0, true};
    case 16:
      if (IsDisplay565()) return {16, 0xF800, 0x07E0, 0x001F, false};
      return {16, 0x7C00, 0x03E0, 0x001F, false};
    // Not a real depth: it asks for 555 even on a 565 display, and the format returned still says
    // 16 bits.
    case 16555:
      return {16, 0x7C00, 0x03E0, 0x001F, false};
    case 24:
      return {24, 0xFF0000, 0x00FF00, 0x0000FF, false};
    case 32:
      return {32, 0xFF0000, 0x00FF00, 0x0000FF, false};
    default:
      return {};
  }
}

namespace {

Palette MakeBuiltInPalette() {
  constexpr std::uint8_t kLow[10][3] = {
      {0, 0, 0},     {128, 0, 0},   {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
      {128, 0, 128}, {0, 128, 124}, {192, 192, 192}, {192, 220, 192}, {164, 200, 240}};
  constexpr std::uint8_t kHigh[10][3] = {
      {252, 248, 240}, {160, 160, 164}, {128, 128, 128}, {252, 0, 0},   {0, 252, 0},
      {252, 252, 0},   {0, 0, 252},     {252, 0, 252},   {0, 252, 252}, {252, 252, 252}};
  constexpr int kReds[] = {0, 40, 84, 124, 168, 212, 252};
  constexpr int kGreens[] = {0, 28, 60, 92, 124, 156, 188, 220, 252};
  constexpr int kBlues[] = {0, 84, 168, 252};
  // Grid colours left out, as red, green, blue.
  constexpr int kExcluded[18][3] = {
      {0, 0, 0},     {0, 0, 84},    {0, 0, 168},   {0, 0, 252},   {0, 28, 252},  {0, 60, 168},
      {0, 60, 252},  {0, 252, 0},   {0, 252, 252}, {40, 0, 168},  {40, 0, 252},  {40, 28, 168},
      {40, 28, 252}, {40, 60, 252}, {252, 0, 0},   {252, 0, 252}, {252, 252, 0}, {252, 252, 252}};
  Palette p{};
  auto set = [&p](int i, int r, int g, int b) {
    p[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                      static_cast<std::uint8_t>(b), 0};
  };
  for (int i = 0; i < 10; ++i) set(i, kLow[i][0], kLow[i][1], kLow[i][2]);
  // The grid has 7 x 9 x 4 = 252 colours; leaving out 18 gives 234, so next starts at 10 and ends
  // at 244, just where the two greys begin. A change to the levels or exclusions must keep that
  // total.
  int next = 10;
  for (int r : kReds) {
    for (int g : kGreens) {
      for (int b : kBlues) {
        bool excluded = false;
        for (const auto& e : kExcluded) excluded |= e[0] == r && e[1] == g && e[2] == b;
        if (!excluded) set(next++, r, g, b);
      }
    }
  }
  set(244, 16, 16, 16);
  set(245, 32, 32, 32);
  for (int i = 0; i < 10; ++i) set(246 + i, kHigh[i][0], kHigh[i][1], kHigh[i][2]);
  return p;
}

}  // namespace

const Palette& BuiltInPalette() {
  static const Palette palette = MakeBuiltInPalette();
  return palette;
}

void GetBuiltInPaletteEntries(Palette& out) { out = BuiltInPalette(); }

// The bytes are promoted to int, so a difference can go negative before abs. The weights add up to
// 100, which makes black to white 25500, the largest possible result.
int PaletteDistance(const PaletteEntry& a, const PaletteEntry& b) {
  return 35 * std::abs(a.red - b.red) + 45 * std::abs(a.green - b.green) +
         20 * std::abs(a.blue - b.blue);
}

}  // namespace render
