// The presented frame, the composition with the dialogs, and its output.
#include "platform/Screen.h"

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

struct State {
  Canvas presented{kScreenWidth, kScreenHeight};
  Canvas composed{kScreenWidth, kScreenHeight};
  bool composedValid = false;
  bool outputPending = true;
  std::function<void(Canvas&)> painter;
  std::function<void(const Canvas&)> output;
};

State& S() {
  static State state;
  return state;
}

Color From16(std::uint16_t p, bool is565) {
  unsigned r, g, b;
  if (is565) {
    r = (p >> 11) & 31;
    g = (p >> 5) & 63;
    b = p & 31;
    return Rgb(r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2);
  }
  r = (p >> 10) & 31;
  g = (p >> 5) & 31;
  b = p & 31;
  return Rgb(r << 3 | r >> 2, g << 3 | g >> 2, b << 3 | b >> 2);
}

}  // namespace

void PresentFrame(const void* pixels, int pitch, FrameFormat format) {
  State& s = S();
  auto* out = s.presented.Pixels().data();
  const auto* bytes = static_cast<const unsigned char*>(pixels);
  for (int y = 0; y < kScreenHeight; ++y) {
    const unsigned char* row = bytes + static_cast<std::ptrdiff_t>(y) * pitch;
    Color* dst = out + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
    for (int x = 0; x < kScreenWidth; ++x) {
      if (format == FrameFormat::Xrgb8888) {
        std::uint32_t p;
        std::memcpy(&p, row + 4 * x, 4);
        dst[x] = p & 0xFFFFFFu;
      } else {
        std::uint16_t p;
        std::memcpy(&p, row + 2 * x, 2);
        dst[x] = From16(p, format == FrameFormat::Rgb565);
      }
    }
  }
  InvalidateScreen();
}

const Canvas& ComposedFrame() {
  State& s = S();
  if (!s.composedValid) {
    s.composed.Pixels() = s.presented.Pixels();
    s.composed.SetClip({0, 0, kScreenWidth, kScreenHeight});
    if (s.painter) s.painter(s.composed);
    s.composed.SetClip({0, 0, kScreenWidth, kScreenHeight});
    s.composedValid = true;
  }
  return s.composed;
}

void InvalidateScreen() {
  S().composedValid = false;
  S().outputPending = true;
}

void SetScreenOutput(std::function<void(const Canvas&)> output) {
  S().output = std::move(output);
  S().outputPending = true;
}

bool HasScreenOutput() { return static_cast<bool>(S().output); }

void FlushScreenOutput() {
  State& s = S();
  if (!s.output || !s.outputPending) return;
  s.outputPending = false;
  s.output(ComposedFrame());
}

namespace detail {

void SetOverlayPainter(std::function<void(Canvas&)> painter) {
  S().painter = std::move(painter);
  InvalidateScreen();
}

}  // namespace detail
}  // namespace platform
