// The less used surface operations: colour lookups, 8-bit remapping, shrinking and dithering,
// freeing the static palette slots, mirroring, rectangle fills and outlines.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "render/Surface.h"

namespace render {
namespace {

// Works on whole images built from the pixel and palette basics: nearest-colour matching,
// remapping, scaling, dithering, mirroring and simple outlines. The remappers first compute a
// 256-entry table from the old palette, then rewrite the pixels through it and install the new
// palette last. Making an indexed copy ties these together: 8-bit sources are blitted and
// remapped, while others pass through 24 bits, are resized and then dithered. Shapes end in the
// clipped fill or pixel write, so they need no lock and are counted as changed.
PaletteEntry FromColorRef(int colorRef) {
  return {static_cast<std::uint8_t>(colorRef), static_cast<std::uint8_t>(colorRef >> 8),
          static_cast<std::uint8_t>(colorRef >> 16), 0};
}

// The starting distance lies far above the largest possible 25500, so the first entry tried is
// always taken. The strict comparison then gives ties to the lowest index.
int NearestIn(const Palette& palette, const PaletteEntry& colour, int first = 0, int last = 255) {
  int best = 0;
  int bestDistance = 100000000;
  for (int i = first; i <= last; ++i) {
    const int d = PaletteDistance(palette[static_cast<std::size_t>(i)], colour);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

bool IsStaticSlot(int i) { return i < 10 || i >= 246; }

}  // namespace

// Red moves to the low byte and blue to the third: the 24-bit pixel 0x102030 becomes 0x302010. At
// 32 bits the top byte is dropped.
int Surface::PixelToColorRef(int pixel) const {
  switch (bitsPerPixel) {
    case 8: {
      const PaletteEntry& e = palette_[static_cast<std::size_t>(pixel & 0xFF)];
      return e.red | (e.green << 8) | (e.blue << 16);
    }
    case 16: {
      const int rgb = FromPixel16(pixel & 0xFFFF);
      return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    }
    case 24:
    case 32:
      return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
    default:
      return 0;
  }
}

int Surface::NearestPaletteIndex(int colorRef) const {
  if (bitsPerPixel != 8) return 0;
  return NearestIn(palette_, FromColorRef(colorRef));
}

int Surface::RemapToPalette(const Palette& entries) {
  if (bitsPerPixel != 8 || !hasPalette_ || !HasPixels()) return 0;
  // Matching costs up to 256 comparisons, so it is done once per old index rather than once per
  // pixel. The table must be complete before the new palette replaces the one it is computed from.
  std::array<std::uint8_t, 256> map;
  for (std::size_t i = 0; i < 256; ++i) {
    map[i] = static_cast<std::uint8_t>(NearestIn(entries, palette_[i]));
  }
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = Row(y);
    for (int x = 0; x < width; ++x) row[x] = map[row[x]];
  }
  // A copy, because SetPaletteEntries writes the flags of the array it is given.
  Palette installed = entries;
  SetPaletteEntries(installed, 0);
  return 1;
}

int Surface::RemapToBuiltInPalette() {
  Palette entries;
  GetBuiltInPaletteEntries(entries);
  return RemapToPalette(entries);
}

int Surface::ShrinkInto(Surface& dest) const {
  if (!HasPixels() || !dest.HasPixels() || bitsPerPixel != 24 || dest.bitsPerPixel != 24) {
    return 0;
  }
  // Growing in even one direction takes the stretching blit. Past this point each destination
  // pixel has at least one source pixel to average.
  if (dest.width > width || dest.height > height) {
    dest.Blit(*this, 0, 0, 0, 0, width, height, dest.width, dest.height);
    return 1;
  }
  std::uint8_t* out = dest.Lock();
  for (int dy = 0; dy < dest.height; ++dy) {
    // The boxes meet without gaps or overlap: shrinking 5 rows to 2 gives rows 0-1 and 2-4, since
    // 1 x 5 / 2 is 2.
    const int y0 = static_cast<int>(static_cast<std::int64_t>(dy) * height / dest.height);
    const int y1 = std::max(
        y0 + 1, static_cast<int>(static_cast<std::int64_t>(dy + 1) * height / dest.height));
    for (int dx = 0; dx < dest.width; ++dx) {
      const int x0 = static_cast<int>(static_cast<std::int64_t>(dx) * width / dest.width);
      const int x1 = std::max(
          x0 + 1, static_cast<int>(static_cast<std::int64_t>(dx + 1) * width / dest.width));
      std::array<std::uint64_t, 3> sum{};
      for (int y = y0; y < y1; ++y) {
        const std::uint8_t* p =
            Bits() + static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x0) * 3;
        for (int x = x0; x < x1; ++x, p += 3) {
          for (std::size_t c = 0; c < 3; ++c) sum[c] += p[c];
        }
      }
      const std::uint64_t n =
          static_cast<std::uint64_t>(y1 - y0) * static_cast<std::uint64_t>(x1 - x0);
      std::uint8_t* q =
          out + static_cast<std::size_t>(dy) * dest.pitch + static_cast<std::size_t>(dx) * 3;
      // Adding n / 2 rounds to nearest: a sum of 7 over 2 pixels gives 4, where plain division
      // would give 3.
      for (std::size_t c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
    }
  }
  dest.Unlock();
  return 1;
}

int Surface::DitherFrom24(const Surface& source) {
  if (bitsPerPixel != 8 || !HasPixels() || source.bitsPerPixel != 24 || !source.HasPixels() ||
      source.width != width || source.height != height) {
    return 0;
  }
  // 256 intermediate colours: 4 red, 8 green and 8 blue levels at the centres of their cells,
  // each mapped once to the nearest built-in colour.
  const Palette& builtIn = BuiltInPalette();
  std::array<std::uint8_t, 256> toBuiltIn;
  for (int r = 0; r < 4; ++r) {
    for (int g = 0; g < 8; ++g) {
      for (int b = 0; b < 8; ++b) {
        const PaletteEntry centre{static_cast<std::uint8_t>(r * 64 + 32),
                                  static_cast<std::uint8_t>(g * 32 + 16),
                                  static_cast<std::uint8_t>(b * 32 + 16), 0};
        // The index packs 2 bits of red and 3 each of green and blue, covering 0 to 255; the pixel
        // loop must build it the same way.
        toBuiltIn[static_cast<std::size_t>((r * 8 + g) * 8 + b)] =
            static_cast<std::uint8_t>(NearestIn(builtIn, centre));
      }
    }
  }
  // Floyd-Steinberg error diffusion, channel by channel, onto the level centres.
  const std::size_t w = static_cast<std::size_t>(width);
  // Pixel x keeps its error at x + 1. The spare element at each end takes what spills past the row
  // edges, so the inner loop needs no edge tests.
  std::vector<std::array<int, 3>> current(w + 2);
  std::vector<std::array<int, 3>> next(w + 2);
  const int cell[3] = {64, 32, 32};
  const int levels[3] = {4, 8, 8};
  for (int y = 0; y < height; ++y) {
    std::fill(next.begin(), next.end(), std::array<int, 3>{0, 0, 0});
    const std::uint8_t* in = source.Bits() + static_cast<std::size_t>(y) * source.pitch;
    std::uint8_t* out = Row(y);
    for (std::size_t x = 0; x < w; ++x) {
      // Source bytes are B, G, R; work in R, G, B.
      const int value[3] = {in[3 * x + 2], in[3 * x + 1], in[3 * x]};
      int level[3];
      for (int c = 0; c < 3; ++c) {
        // Errors are stored in sixteenths and divided only on use. Clamping keeps v within 0 to
        // 255, so the level stays in range.
        const int v =
            std::clamp(value[c] + current[x + 1][static_cast<std::size_t>(c)] / 16, 0, 255);
        level[c] = std::min(v / cell[c], levels[c] - 1);
        // A red value of 100 falls in level 1, whose centre is 96, leaving an error of 4. The
        // right neighbour receives 28 sixteenths, which adds 1 to its value.
        const int err = v - (level[c] * cell[c] + cell[c] / 2);
        current[x + 2][static_cast<std::size_t>(c)] += err * 7;
        next[x][static_cast<std::size_t>(c)] += err * 3;
        next[x + 1][static_cast<std::size_t>(c)] += err * 5;
        next[x + 2][static_cast<std::size_t>(c)] += err;
      }
      out[x] = toBuiltIn[static_cast<std::size_t>((level[0] * 8 + level[1]) * 8 + level[2])];
    }
    // The errors gathered for the row below become current; the used buffer is cleared at the top
    // of the next pass.
    std::swap(current, next);
  }
  SetBuiltInPalette();
  return 1;
}

int Surface::CreateIndexedCopy(const Surface& source, int w, int h) {
  if (!source.HasPixels()) return 0;
  // One missing size follows from the other by the source's aspect ratio.
  if (w <= 0 && h <= 0) {
    w = source.width;
    h = source.height;
  } else if (w <= 0) {
    // For a 200 x 100 source, h = 25 gives w = 50. The minimum of 1 keeps a very thin source from
    // rounding to a refused size of 0.
    w = std::max(1, static_cast<int>(static_cast<std::int64_t>(h) * source.width / source.height));
  } else if (h <= 0) {
    h = std::max(1, static_cast<int>(static_cast<std::int64_t>(w) * source.height / source.width));
  }
  if (Create(w, h, 8) == 0) return 0;
  if (source.bitsPerPixel == 8) {
    Blit(source, 0, 0, 0, 0, source.width, source.height, w, h);
    // The palette has to be copied before remapping, because the remapper reads this surface's own
    // palette to learn what the copied indices mean.
    CopyPaletteFrom(source, 0);
    return RemapToBuiltInPalette();
  }
  // Deeper sources go through 24 bits: converted, shrunk (or stretched) and dithered.
  Surface full;
  // A 24-bit source is used in place; only other depths are converted into the local surface,
  // which is freed on return.
  const Surface* rgb = &source;
  if (source.bitsPerPixel != 24) {
    if (full.Create(source.width, source.height, 24) == 0) return 0;
    full.Blit(source, 0, 0, 0, 0);
    rgb = &full;
  }
  Surface sized;
  if (sized.Create(w, h, 24) == 0) return 0;
  // DitherFrom24 accepts only a source of exactly this surface's size, so the picture is brought
  // to w x h first.
  if (rgb->width == w && rgb->height == h) {
    sized.Blit(*rgb, 0, 0, 0, 0);
  } else {
    rgb->ShrinkInto(sized);
  }
  return DitherFrom24(sized);
}

// Rebuilds the palette so that slots 0-9 and 246-255 hold the built-in static colours, and moves
// the image's other colours to the slots between. Each old index ends up with a static slot or the
// slot of a surviving colour.
int Surface::FreeStaticColorSlots() {
  if (bitsPerPixel != 8 || !hasPalette_ || !HasPixels()) return 0;
  const Palette& builtIn = BuiltInPalette();
  // Entries within 100 of a static colour become that colour.
  std::array<int, 256> staticSlot;
  std::array<int, 256> mergedInto;
  std::vector<int> survivors;
  for (int i = 0; i < 256; ++i) {
    const PaletteEntry& e = palette_[static_cast<std::size_t>(i)];
    int best = -1;
    // Starting at 101 lets distances up to 100 match. Against static red 252, a red of 250 is 70
    // away and merges; 249 is 105 away and survives.
    int bestDistance = 101;
    for (int s = 0; s < 256; ++s) {
      if (!IsStaticSlot(s)) continue;
      const int d = PaletteDistance(builtIn[static_cast<std::size_t>(s)], e);
      if (d < bestDistance) {
        bestDistance = d;
        best = s;
      }
    }
    staticSlot[static_cast<std::size_t>(i)] = best;
    mergedInto[static_cast<std::size_t>(i)] = i;
    if (best < 0) survivors.push_back(i);
  }
  // The closest of the rest merge, with a growing threshold, until they fit slots 10-245.
  for (int threshold = 1; survivors.size() > 236; threshold *= 2) {
    // The first pass, with threshold 1, merges only equal colours. Each further pass doubles the
    // threshold until at most 236 remain; once it exceeds the largest distance, just one could be
    // left, so the loop ends.
    std::vector<int> kept;
    for (int i : survivors) {
      const auto near = std::find_if(kept.begin(), kept.end(), [&](int k) {
        return PaletteDistance(palette_[static_cast<std::size_t>(i)],
                               palette_[static_cast<std::size_t>(k)]) < threshold;
      });
      if (near == kept.end()) {
        kept.push_back(i);
      } else {
        // The colour merged into may itself be merged in a later pass, so this can form a chain.
        // Survivors stay in ascending order, so each link leads to a lower index and no cycle can
        // arise.
        mergedInto[static_cast<std::size_t>(i)] = *near;
      }
    }
    survivors = std::move(kept);
  }
  // Starting from the built-in palette puts the static colours in place and leaves built-in
  // colours in middle slots that no survivor takes.
  Palette fresh = builtIn;
  std::array<int, 256> slotOf{};
  for (std::size_t k = 0; k < survivors.size(); ++k) {
    slotOf[static_cast<std::size_t>(survivors[k])] = static_cast<int>(10 + k);
    fresh[10 + k] = palette_[static_cast<std::size_t>(survivors[k])];
  }
  std::array<std::uint8_t, 256> remap;
  for (std::size_t i = 0; i < 256; ++i) {
    if (staticSlot[i] >= 0) {
      remap[i] = static_cast<std::uint8_t>(staticSlot[i]);
      continue;
    }
    int rep = static_cast<int>(i);
    // Follows the chain to the colour that kept its own entry; only that one was given a slot.
    while (mergedInto[static_cast<std::size_t>(rep)] != rep)
      rep = mergedInto[static_cast<std::size_t>(rep)];
    remap[i] = static_cast<std::uint8_t>(slotOf[static_cast<std::size_t>(rep)]);
  }
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = Row(y);
    for (int x = 0; x < width; ++x) row[x] = remap[row[x]];
  }
  SetPaletteEntries(fresh, 0);
  return 1;
}

// Mode 2 moves whole rows, while mode 1 must move pixel by pixel so that the bytes within a pixel
// keep their order. Only the visible bytes are copied, since the two pitches may differ. The
// destination's palette is left alone.
int Surface::MirrorInto(Surface& dest, int mode) const {
  if (!HasPixels() || !dest.HasPixels() || dest.width != width || dest.height != height ||
      dest.bitsPerPixel != bitsPerPixel || (mode != 1 && mode != 2)) {
    return 0;
  }
  const int b = BytesPerPixel();
  std::uint8_t* out = dest.Lock();
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = Bits() + static_cast<std::size_t>(y) * pitch;
    if (mode == 2) {
      std::memcpy(out + static_cast<std::size_t>(height - 1 - y) * dest.pitch, in,
                  static_cast<std::size_t>(width) * b);
      continue;
    }
    std::uint8_t* row = out + static_cast<std::size_t>(y) * dest.pitch;
    for (int x = 0; x < width; ++x) {
      std::memcpy(row + static_cast<std::size_t>(width - 1 - x) * b,
                  in + static_cast<std::size_t>(x) * b, static_cast<std::size_t>(b));
    }
  }
  dest.Unlock();
  return 1;
}

int Surface::FillRect(const Rect& rect, int value) {
  // Fill clips its rectangle in place, so it gets a copy and the caller's stays unchanged.
  Rect r = rect;
  return Fill(value, &r);
}

int Surface::FillBox(int left, int top, int right, int bottom, int value) {
  Rect r{left, top, right, bottom};
  return Fill(value, &r);
}

void Surface::DrawHLine(int x, int y, int length, int value, std::uint8_t*) {
  if (!HasPixels() || y < 0 || y >= height || length <= 0) return;
  const int from = std::max(x, 0);
  // The end is computed in 64 bits so that a large x plus length cannot overflow before it is cut
  // to the width. With x = -3 and length 5, columns 0 and 1 are drawn.
  const int to = static_cast<int>(std::min<std::int64_t>(std::int64_t{x} + length, width));
  for (int i = from; i < to; ++i) WritePixel(i, y, static_cast<std::uint32_t>(value));
}

void Surface::DrawVLine(int x, int y, int length, int value, std::uint8_t*) {
  if (!HasPixels() || x < 0 || x >= width || length <= 0) return;
  const int from = std::max(y, 0);
  const int to = static_cast<int>(std::min<std::int64_t>(std::int64_t{y} + length, height));
  for (int i = from; i < to; ++i) WritePixel(x, i, static_cast<std::uint32_t>(value));
}

void Surface::DrawFrameRect(int left, int top, int right, int bottom, int value,
                            std::uint8_t* pixels) {
  // The + 1 includes both corner points: left 2 and right 5 give 4 pixels. Corners are written
  // twice with the same value, and a reversed pair gives a length of 0 or less, which draws
  // nothing.
  DrawHLine(left, top, right - left + 1, value, pixels);
  DrawHLine(left, bottom, right - left + 1, value, pixels);
  DrawVLine(left, top, bottom - top + 1, value, pixels);
  DrawVLine(right, top, bottom - top + 1, value, pixels);
}

int Surface::ReplaceColorInBox(int from, int to, int x, int y, int w, int h) {
  // Turns a position and size into exclusive edges: x = 4 with w = 3 covers columns 4 to 6.
  // ReplaceColor does the clipping.
  const Rect r{x, y, x + w, y + h};
  return ReplaceColor(from, to, &r);
}

}  // namespace render
