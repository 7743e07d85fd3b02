// Puts the composed 800 x 600 frame into a window of any size: scaled with bilinear filtering to
// the largest 4:3 rectangle that fits, centred, with black bars beside or above it. Only the part
// of the window that a changed rectangle of the frame reaches is drawn again.
#pragma once

#include <cstdint>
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

 private:
  struct Tap {
    int first = 0, second = 0;  // the two source pixels
    std::uint32_t weight = 0;   // of the second, 0 to 256
  };
  static std::vector<Tap> Taps(int source, int target);
  // The range of targets whose taps touch [begin, end) of the source.
  static std::pair<int, int> Reached(const std::vector<Tap>& taps, int begin, int end);

  int width_ = 0, height_ = 0;
  Rect placed_;
  std::vector<Tap> columns_, rows_;
  std::vector<std::uint32_t> above_, below_;     // source rows filtered across, per column
  std::vector<std::uint32_t> firsts_, seconds_;  // a source row's two taps, per column
  std::vector<std::uint16_t> columnWeights_;     // each column's weight, once per channel
};

}  // namespace platform
