// The TDA encoder behind tdaenc: palette building, quantisation and frame coding.
#include "tools/TdaEncoder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <map>
#include <numeric>

#include "render/TdaFormat.h"

namespace tools {
namespace {

using render::tda::PixelPair;

// Packs a pixel as 0xRRGGBB and drops its alpha: 255, 128, 0 becomes 0xFF8000. The result serves
// as the map key for a colour.
std::uint32_t PackRgb(const std::uint8_t* px) {
  return (static_cast<std::uint32_t>(px[0]) << 16) | (static_cast<std::uint32_t>(px[1]) << 8) |
         px[2];
}

// Undoes PackRgb for one channel: c is 0 for red (shift 16), 1 for green (shift 8) and 2 for blue
// (shift 0).
int Channel(std::uint32_t rgb, int c) { return static_cast<int>((rgb >> (16 - 8 * c)) & 0xFF); }

struct ColourCount {
  std::uint32_t rgb;
  std::uint64_t count;
};

// A group of colours that MedianCut may split. Range is the spread of one channel and ignores the
// pixel counts, which matter only for the cut and the mean.
struct Box {
  std::vector<ColourCount> colours;
  int Range(int c) const {
    int lo = 255;
    int hi = 0;
    for (const ColourCount& cc : colours) {
      lo = std::min(lo, Channel(cc.rgb, c));
      hi = std::max(hi, Channel(cc.rgb, c));
    }
    return hi - lo;
  }
};

// Median cut: split the box with the widest channel range at the weighted median of that
// channel until there are `target` boxes; each box's colour is its weighted mean.
std::vector<std::uint32_t> MedianCut(std::vector<ColourCount> colours, int target) {
  std::vector<Box> boxes(1);
  boxes[0].colours = std::move(colours);
  // Each pass adds one box. Boxes with a single colour cannot be split, so the loop stops early
  // when no others are left.
  while (static_cast<int>(boxes.size()) < target) {
    int best = -1;
    int bestRange = -1;
    int bestChannel = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].colours.size() < 2) continue;
      for (int c = 0; c < 3; ++c) {
        const int range = boxes[i].Range(c);
        // The strict comparison gives ties to the earliest box and channel, which keeps the result
        // repeatable.
        if (range > bestRange) {
          bestRange = range;
          best = static_cast<int>(i);
          bestChannel = c;
        }
      }
    }
    if (best < 0) break;
    std::vector<ColourCount>& v = boxes[static_cast<std::size_t>(best)].colours;
    std::sort(v.begin(), v.end(), [bestChannel](const ColourCount& a, const ColourCount& b) {
      const int ca = Channel(a.rgb, bestChannel);
      const int cb = Channel(b.rgb, bestChannel);
      // std::sort does not keep equal elements in order, so ties are settled by the whole colour.
      // The colours are distinct, so the order is fully determined.
      return ca != cb ? ca < cb : a.rgb < b.rgb;
    });
    std::uint64_t total = 0;
    for (const ColourCount& cc : v) total += cc.count;
    std::uint64_t running = 0;
    std::size_t cut = 1;
    // Stopping one short of the end keeps cut between 1 and size - 1, so both halves hold a
    // colour. Counts 5, 1, 2 cut after the first (2 * 5 >= 8); counts 1, 1, 6 never reach half and
    // cut after the second.
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
      running += v[i].count;
      cut = i + 1;
      if (2 * running >= total) break;
    }
    Box upper;
    upper.colours.assign(v.begin() + static_cast<std::ptrdiff_t>(cut), v.end());
    v.resize(cut);
    // push_back may move the boxes and leave v dangling, so v must be shortened before this and
    // not used after it.
    boxes.push_back(std::move(upper));
  }
  std::vector<std::uint32_t> palette;
  for (const Box& box : boxes) {
    std::array<std::uint64_t, 3> sum{};
    std::uint64_t total = 0;
    for (const ColourCount& cc : box.colours) {
      for (int c = 0; c < 3; ++c) sum[static_cast<std::size_t>(c)] += Channel(cc.rgb, c) * cc.count;
      total += cc.count;
    }
    std::uint32_t rgb = 0;
    for (int c = 0; c < 3; ++c) {
      // Adding half the total rounds to nearest: a sum of 7 over 2 pixels gives (7 + 1) / 2 = 4.
      // The total is never zero, since no box is empty and each colour was counted at least once.
      rgb = (rgb << 8) |
            static_cast<std::uint32_t>((sum[static_cast<std::size_t>(c)] + total / 2) / total);
    }
    palette.push_back(rgb);
  }
  return palette;
}

// Squared distance is enough because results are only compared with each other. The largest, 3 *
// 255 * 255 = 195075, fits an int.
int Distance(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int c = 0; c < 3; ++c) {
    const int e = Channel(a, c) - Channel(b, c);
    d += e * e;
  }
  return d;
}

// Palette slot of the k-th palette colour: the transparent index 254 is never used.
std::uint8_t SlotOf(std::size_t k) {
  // Slots below the transparent index map to themselves and later ones move up by one: 253 stays
  // 253, 254 becomes 255.
  return static_cast<std::uint8_t>(k < render::tda::kTransparentIndex ? k : k + 1);
}

}  // namespace

// Appends to frames without clearing it, so a caller can gather several strips in one list.
bool CutStrip(const RgbaFrame& strip, int count, std::vector<RgbaFrame>& frames,
              std::string& error) {
  // The count is tested first, so the remainder never divides by zero.
  if (count < 1 || strip.width % count != 0) {
    error = "a strip of width " + std::to_string(strip.width) + " does not cut into " +
            std::to_string(count) + " equal frames";
    return false;
  }
  const int w = strip.width / count;
  for (int f = 0; f < count; ++f) {
    RgbaFrame frame{w, strip.height, {}};
    frame.rgba.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(strip.height) * 4);
    for (int y = 0; y < strip.height; ++y) {
      // Skips y full strip rows and then f frame widths, at four bytes a pixel. In a strip 12 wide
      // cut in three, row 1 of frame 2 starts at (12 + 8) * 4 = 80.
      const auto* row =
          strip.rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(strip.width) +
                               static_cast<std::size_t>(f) * static_cast<std::size_t>(w)) *
                                  4;
      frame.rgba.insert(frame.rgba.end(), row, row + static_cast<std::size_t>(w) * 4);
    }
    frames.push_back(std::move(frame));
  }
  return true;
}

// Works in two passes, because all frames share one palette: the first counts colours over every
// frame, the second codes the pixels. The image is assigned only at the end, so a failure leaves
// the caller's bytes as they were.
bool EncodeTdaImage(std::span<const RgbaFrame> frames, std::vector<std::uint8_t>& image,
                    std::string& error) {
  if (frames.empty() || frames.size() > std::numeric_limits<std::uint16_t>::max()) {
    error = "an image needs between 1 and 65535 frames";
    return false;
  }
  // Distinct visible colours in order of first appearance, with their pixel counts.
  std::map<std::uint32_t, std::size_t> orderOf;
  std::vector<ColourCount> colours;
  for (const RgbaFrame& f : frames) {
    // The pixel data must match the size exactly, since both passes index it from width and
    // height.
    if (f.width < 1 || f.height < 1 || f.width > 65535 || f.height > 65535 ||
        f.rgba.size() !=
            static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height) * 4) {
      error = "frame sizes must be 1 to 65535 pixels and match their pixel data";
      return false;
    }
    for (std::size_t i = 0; i < f.rgba.size(); i += 4) {
      if (f.rgba[i + 3] < kAlphaThreshold) continue;
      const std::uint32_t rgb = PackRgb(&f.rgba[i]);
      // The map holds each colour's index in the vector, and the vector keeps the order of
      // appearance. A colour seen before keeps its index and only its count grows.
      auto [it, fresh] = orderOf.try_emplace(rgb, colours.size());
      if (fresh) colours.push_back({rgb, 0});
      ++colours[it->second].count;
    }
  }

  std::vector<std::uint32_t> palette;
  std::map<std::uint32_t, std::uint8_t> slotOf;
  if (colours.size() <= static_cast<std::size_t>(kMaxPaletteColours)) {
    for (std::size_t k = 0; k < colours.size(); ++k) {
      palette.push_back(colours[k].rgb);
      slotOf[colours[k].rgb] = SlotOf(k);
    }
  } else {
    // Passes a copy, because the original list is needed below to map each source colour.
    palette = MedianCut(colours, kMaxPaletteColours);
    // Each colour takes the nearest palette entry, which need not be the mean of its own box. On a
    // tie the lower index wins.
    for (const ColourCount& cc : colours) {
      std::size_t best = 0;
      for (std::size_t k = 1; k < palette.size(); ++k) {
        if (Distance(cc.rgb, palette[k]) < Distance(cc.rgb, palette[best])) best = k;
      }
      slotOf[cc.rgb] = SlotOf(best);
    }
  }
  // Slots without a colour stay zero.
  std::array<std::uint8_t, 768> paletteBytes{};
  for (std::size_t k = 0; k < palette.size(); ++k) {
    for (int c = 0; c < 3; ++c) {
      paletteBytes[3 * SlotOf(k) + static_cast<std::size_t>(c)] =
          static_cast<std::uint8_t>(Channel(palette[k], c));
    }
  }

  std::vector<render::tda::EncodedFrame> encoded;
  std::size_t total = render::tda::kFrameTableOffset;
  for (const RgbaFrame& f : frames) {
    const auto w = static_cast<std::size_t>(f.width);
    std::vector<PixelPair> pairs(w * static_cast<std::size_t>(f.height));
    for (int stored = 0; stored < f.height; ++stored) {
      // Stored rows run from the bottom of the picture up.
      const std::size_t y = static_cast<std::size_t>(f.height - 1 - stored);
      PixelPair* out = &pairs[static_cast<std::size_t>(stored) * w];
      for (std::size_t x = 0; x < w; ++x) {
        const std::uint8_t* px = &f.rgba[(y * w + x) * 4];
        // Uses the same alpha threshold as the counting pass, so at() finds a slot for every
        // visible colour.
        out[x] = px[3] < kAlphaThreshold ? PixelPair{render::tda::kSkip, 0}
                                         : PixelPair{render::tda::kLiteral, slotOf.at(PackRgb(px))};
      }
      // Three or more equal visible pixels in a row are cheaper as a run.
      for (std::size_t x = 0; x < w;) {
        // Groups end with the row, so a run never crosses into the next one. Slots 5 5 5 7 become
        // a run of three and one literal; a pair stays literal.
        std::size_t end = x + 1;
        while (end < w && out[end].kind == out[x].kind && out[end].value == out[x].value) ++end;
        if (out[x].kind == render::tda::kLiteral && end - x >= 3) {
          for (std::size_t i = x; i < end; ++i) out[i].kind = render::tda::kRun;
        }
        x = end;
      }
    }
    render::tda::EncodedFrame e{f.width, f.height, {}};
    render::tda::EncodeFrame(f.width, f.height, pairs.data(), e.bytes);
    // Four bytes are for the frame's entry in the offset table. Checking the sum before building
    // keeps every offset within 32 bits.
    total += 4 + e.bytes.size();
    if (total > std::numeric_limits<std::uint32_t>::max()) {
      error = "the image exceeds the format's 4 GiB limit";
      return false;
    }
    encoded.push_back(std::move(e));
  }
  image = render::tda::BuildImage(encoded, paletteBytes);
  return true;
}

}  // namespace tools
