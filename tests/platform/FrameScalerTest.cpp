// Full screen on any screen: the letterbox rectangle of a table of screen sizes, window positions
// back to frame positions, the bilinear picture against filtering worked out in floating point
// (from the exact pixel centres, and from the same 1/256-pixel taps for a table of screen sizes,
// in the vector code and the plain code), and a partial redraw that equals drawing the whole new
// frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/FrameScaler.h"
#include "platform/Screen.h"

namespace {

using namespace platform;

TEST(FrameScaler, TheLargestCentredFourByThreeRectangle) {
  struct Case {
    int width, height;
    Rect want;
  };
  const Case cases[] = {
      {800, 600, {0, 0, 800, 600}},       {1024, 768, {0, 0, 1024, 768}},
      {1920, 1080, {240, 0, 1680, 1080}}, {1366, 768, {171, 0, 1195, 768}},
      {1280, 1024, {0, 32, 1280, 992}},   {640, 480, {0, 0, 640, 480}},
      {2560, 1600, {213, 0, 2346, 1600}}, {0, 0, {}},
  };
  for (const Case& c : cases) {
    const Rect got = LetterboxRect(c.width, c.height);
    EXPECT_TRUE(got.left == c.want.left && got.top == c.want.top && got.right == c.want.right &&
                got.bottom == c.want.bottom)
        << c.width << "x" << c.height << ": " << got.left << "," << got.top << " " << got.right
        << "," << got.bottom;
  }
}

TEST(FrameScaler, APointerLandsOnTheFramePixelDrawnUnderIt) {
  for (const auto& [w, h] : {std::pair{1920, 1080}, {1024, 768}, {800, 600}, {1280, 1024}}) {
    FrameScaler scaler;
    scaler.SetWindowSize(w, h);
    const Rect placed = scaler.Placement();
    for (int fx = 0; fx < kScreenWidth; fx += 7) {
      const int fy = (fx * 3) % kScreenHeight;
      // The middle of the window pixels that frame pixel (fx, fy) covers.
      int x = placed.left + static_cast<int>((fx + 0.5) * placed.Width() / kScreenWidth);
      int y = placed.top + static_cast<int>((fy + 0.5) * placed.Height() / kScreenHeight);
      scaler.WindowToFrame(&x, &y);
      ASSERT_EQ(x, fx) << w << "x" << h;
      ASSERT_EQ(y, fy) << w << "x" << h;
    }
    int x = placed.left - 1, y = placed.top - 1;
    scaler.WindowToFrame(&x, &y);
    EXPECT_LT(x, 0);
    EXPECT_LT(y, 0);
  }
}

// A frame with sharp edges and gradients.
Canvas Pattern(int seed) {
  Canvas c(kScreenWidth, kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      c.Pixel(x, y,
              Rgb(static_cast<unsigned>((x * 3 + seed) & 255), static_cast<unsigned>(y & 255),
                  ((x / 16 + y / 16 + seed) % 2) ? 255u : 0u));
    }
  }
  return c;
}

// Bilinear filtering of one channel at window pixel (x, y) of a target w x h, in doubles.
double Expected(const Canvas& c, int x, int y, int w, int h, int shift) {
  auto position = [](int i, int source, int target) {
    return std::clamp((i + 0.5) * source / target - 0.5, 0.0, source - 1.0);
  };
  const double sx = position(x, kScreenWidth, w), sy = position(y, kScreenHeight, h);
  const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
  const int x1 = std::min(x0 + 1, kScreenWidth - 1), y1 = std::min(y0 + 1, kScreenHeight - 1);
  auto at = [&](int px, int py) { return static_cast<double>((c.At(px, py) >> shift) & 255); };
  const double fx = sx - x0, fy = sy - y0;
  const double top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
  const double bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
  return top * (1 - fy) + bottom * fy;
}

TEST(FrameScaler, ScaledPictureIsBilinearAndAPartialRedrawEqualsAWholeOne) {
  constexpr int kW = 1920, kH = 1080;
  FrameScaler scaler;
  scaler.SetWindowSize(kW, kH);
  const Rect placed = scaler.Placement();
  const Canvas first = Pattern(0);
  std::vector<std::uint32_t> window(static_cast<std::size_t>(kW) * kH, 0);
  const Rect all = scaler.Draw(first, {0, 0, kScreenWidth, kScreenHeight}, window.data(), kW);
  EXPECT_EQ(all.left, placed.left);
  EXPECT_EQ(all.right, placed.right);
  int far = 0;
  for (int y = 0; y < placed.Height(); y += 5) {
    for (int x = 0; x < placed.Width(); x += 3) {
      const std::uint32_t got =
          window[static_cast<std::size_t>((y + placed.top) * kW + x + placed.left)];
      for (int shift : {0, 8, 16}) {
        const double want = Expected(first, x, y, placed.Width(), placed.Height(), shift);
        if (std::abs(static_cast<double>((got >> shift) & 255) - want) > 3.0) ++far;
      }
    }
  }
  EXPECT_EQ(far, 0);
  EXPECT_EQ(window[0], 0u) << "the bar beside the picture was drawn on";

  // A card-sized change drawn alone gives the same window as the whole new frame drawn.
  Canvas second = first;
  const Rect card{333, 111, 424, 243};
  second.Fill(card, Rgb(250, 250, 240));
  const Rect drawn = scaler.Draw(second, card, window.data(), kW);
  EXPECT_LT(drawn.Width() * drawn.Height(), placed.Width() * placed.Height() / 10);
  std::vector<std::uint32_t> whole(window.size(), 0);
  scaler.Draw(second, {0, 0, kScreenWidth, kScreenHeight}, whole.data(), kW);
  EXPECT_TRUE(window == whole);
}

}  // namespace

namespace {

// The source position of target pixel i in 1/256 of a source pixel, as a filter with 8-bit
// weights takes it: the pixel centre rounded down to that step and kept on the source.
long long TapPosition(int i, int source, int target) {
  const long long at = ((2LL * i + 1) * source * 256) / (2LL * target) - 128;
  return std::clamp<long long>(at, 0, (source - 1) * 256LL);
}

}  // namespace

// Each pass rounds once, so the picture is within one level of the same taps filtered exactly.
TEST(FrameScaler, EveryScreenSizeIsWithinOneLevelOfTheExactFilterInBothCodes) {
  // Random levels besides the edges and gradients, so that every byte of the arithmetic counts.
  Canvas frame = Pattern(7);
  unsigned noise = 12345;
  for (int y = 0; y < kScreenHeight; y += 3) {
    for (int x = 0; x < kScreenWidth; ++x) {
      noise = noise * 1103515245u + 12345u;
      frame.Pixel(x, y, (noise >> 8) & 0xFFFFFF);
    }
  }
  const std::pair<int, int> sizes[] = {{1920, 1080}, {1024, 768},  {1366, 768}, {1280, 1024},
                                       {640, 480},   {2560, 1600}, {6, 5}};
  for (const auto& [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    std::vector<std::uint32_t> pictures[2];
    for (const bool plain : {false, true}) {
      test::UsePlainPixelCode(plain);
      FrameScaler scaler;
      scaler.SetWindowSize(w, h);
      std::vector<std::uint32_t>& window = pictures[plain ? 1 : 0];
      window.assign(static_cast<std::size_t>(w) * h, 0);
      scaler.Draw(frame, {0, 0, kScreenWidth, kScreenHeight}, window.data(), w);
    }
    test::UsePlainPixelCode(false);
    EXPECT_TRUE(pictures[0] == pictures[1]) << "the vector code and the plain code differ";

    const Rect placed = LetterboxRect(w, h);
    int far = 0;
    for (int y = 0; y < placed.Height(); y += (w > 1000 ? 3 : 1)) {
      const long long sy = TapPosition(y, kScreenHeight, placed.Height());
      const int y0 = static_cast<int>(sy >> 8), y1 = std::min(y0 + 1, kScreenHeight - 1);
      const double fy = static_cast<double>(sy & 255) / 256;
      for (int x = 0; x < placed.Width(); ++x) {
        const long long sx = TapPosition(x, kScreenWidth, placed.Width());
        const int x0 = static_cast<int>(sx >> 8), x1 = std::min(x0 + 1, kScreenWidth - 1);
        const double fx = static_cast<double>(sx & 255) / 256;
        const std::uint32_t got =
            pictures[0][static_cast<std::size_t>((y + placed.top) * w + x + placed.left)];
        for (int shift : {0, 8, 16}) {
          auto at = [&](int px, int py) {
            return static_cast<double>((frame.At(px, py) >> shift) & 255);
          };
          const double want = (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) +
                              (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
          if (std::abs(static_cast<double>((got >> shift) & 255) - want) > 1.0 + 1e-9) ++far;
        }
      }
    }
    EXPECT_EQ(far, 0);
  }
}
