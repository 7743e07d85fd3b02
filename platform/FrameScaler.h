// Puts the composed 800 x 600 frame into a window of any size: scaled with bilinear filtering to
// the largest 4:3 rectangle that fits, centred, with black bars beside or above it. Only the part
// of the window that a changed rectangle of the frame reaches is drawn again.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Canvas.h"

namespace platform {

// The largest 4:3 rectangle centred in a window of width x height.
Rect LetterboxRect(int width, int height);

class FrameScaler {
 public:
  // The window's size; the frame goes to its letterbox rectangle.
  void SetWindowSize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  const Rect& Placement() const { return placed_; }
  // A window position as a position in the frame (outside the picture: beyond its edges).
  void WindowToFrame(int* x, int* y) const;
  // Draws the window pixels that `changed` (in frame coordinates) reaches into a 32-bit
  // 0x00RRGGBB window picture (pitch in pixels) and returns them, in window coordinates. The
  // frame's own size is copied without this.
  Rect Draw(const Canvas& frame, const Rect& changed, std::uint32_t* window, int pitch);
  // The same with the frame's rows from `row`, which is asked for each source row the
  // filter needs, once, with the columns [left, right) it reads, and gives a pointer to the
  // row's pixel 0 that stays good until the next call.
  using RowSource = std::function<const Color*(int y, int left, int right)>;
  Rect Draw(const RowSource& row, const Rect& changed, std::uint32_t* window, int pitch);

 private:
  struct Tap {
    int first = 0, second = 0;  // the two source pixels
    std::uint32_t weight = 0;   // of the second, 0 to 255
  };
  // Eight window columns filtered together (the last block of a row overlaps the one before
  // it). When `near`, the eight source pixels from `base` hold every tap of the block, which are
  // then counted from there; else the taps are source positions.
  struct Block {
    int start = 0, count = 0;  // the window columns, within the picture
    int base = 0;
    bool near = false;
    std::int32_t firsts[8] = {}, seconds[8] = {};
    // Each column's weights of its first and second tap (256 - w and w; 255 and 1 where w is
    // 0, which is the same as both taps are then one pixel), once per channel, in the order the
    // filtered row keeps the columns (0, 1, 4, 5, 2, 3, 6, 7).
    std::uint8_t weights[64] = {};
  };
  // A block whose halves (columns 0-3 and 4-7) each find their taps within the four source
  // pixels from their own base: `picks` names the taps' bytes there, both taps of a column side
  // by side, in the order the filtered row keeps the columns; `weights` as in Block. Blocks
  // with the same taps relative to their bases share one (the scale repeats along a row), so
  // that the few there are stay in the nearest cache.
  struct Pattern {
    std::uint8_t picks[64] = {};
    std::uint8_t weights[64] = {};
    bool operator==(const Pattern&) const = default;
  };
  static std::vector<Tap> Taps(int source, int target);
  // The taps and blocks of the window's size, worked out on the first Draw for it.
  void Prepare();
  // The range of targets whose taps touch [begin, end) of the source.
  static std::pair<int, int> Reached(const std::vector<Tap>& taps, int begin, int end);
  // A source row filtered across into `out` (eight pixels a block), blocks [from, to).
  void Filter(const Color* row, int from, int to, std::uint8_t* out) const;
  void FilterAvx2(const Color* row, int from, int to, std::uint8_t* out) const;

  int width_ = 0, height_ = 0;
  Rect placed_;
  bool prepared_ = false;
  std::vector<Tap> columns_, rows_;
  std::vector<Block> blocks_;
  std::vector<Pattern> patterns_;
  std::vector<int> patternOf_;               // per block, -1 when its taps are not that close
  std::vector<int> bases_;                   // per block, its halves' bases
  std::vector<int> starts_, counts_;         // the blocks' columns, for the row blends
  std::vector<std::uint8_t> above_, below_;  // two source rows filtered across
};

}  // namespace platform
