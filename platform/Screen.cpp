// The presented frame, the composition with the dialogs, and its output, each kept up to date
// over the rectangle that changed.
#include "platform/Screen.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr Rect kWhole{0, 0, kScreenWidth, kScreenHeight};

struct State {
  // The presented frame as it came, for comparing the next one with and composing from.
  std::vector<std::uint16_t> frame =
      std::vector<std::uint16_t>(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  FrameFormat format = FrameFormat::Rgb565;
  Canvas composed{kScreenWidth, kScreenHeight};
  Rect stale;             // composed is out of date here
  Rect pending = kWhole;  // the output has not seen this yet
  bool overlayChanged = false;
  Rect lastOverlay;  // where the dialogs were at the last composition
  std::function<void(Canvas&)> painter;
  std::function<Rect()> overlayBounds;
  ScreenOutput output;
};

State& S() {
  static State state;
  return state;
}

bool Overlaps(const Rect& a, const Rect& b) { return !a.Intersect(b).Empty(); }

// The pixels of a row that differ, found eight bytes (four pixels) at a time from both ends;
// {0, 0} when the rows are equal.
std::pair<int, int> ChangedSpan(const unsigned char* now, const std::uint16_t* before) {
  constexpr int kChunks = kScreenWidth / 4;
  const auto* old = reinterpret_cast<const unsigned char*>(before);
  auto differs = [&](int chunk) { return std::memcmp(now + 8 * chunk, old + 8 * chunk, 8) != 0; };
  int first = 0;
  while (first < kChunks && !differs(first)) ++first;
  if (first == kChunks) return {0, 0};
  int last = kChunks - 1;
  while (!differs(last)) --last;
  return {first * 4, (last + 1) * 4};
}

Rect OverlayNow() {
  State& s = S();
  return s.overlayBounds ? s.overlayBounds().Intersect(kWhole) : Rect{};
}

}  // namespace

// Written for the compiler to turn into vector code: each pixel alone, no branches.
void Convert565(const std::uint16_t* from, Color* to, int count) {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t p = from[i];
    const std::uint32_t r = p >> 11, g = (p >> 5) & 63, b = p & 31;
    to[i] = r << 19 | (r >> 2) << 16 | g << 10 | (g >> 4) << 8 | b << 3 | b >> 2;
  }
}

void Convert555(const std::uint16_t* from, Color* to, int count) {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t p = from[i];
    const std::uint32_t r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
    to[i] = r << 19 | (r >> 2) << 16 | g << 11 | (g >> 2) << 8 | b << 3 | b >> 2;
  }
}

void PresentFrame(const void* pixels, int pitch, FrameFormat format) {
  State& s = S();
  const bool everything = format != s.format;
  s.format = format;
  const auto* bytes = static_cast<const unsigned char*>(pixels);
  Rect changed;
  for (int y = 0; y < kScreenHeight; ++y) {
    const unsigned char* row = bytes + static_cast<std::ptrdiff_t>(y) * pitch;
    std::uint16_t* mine = s.frame.data() + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
    const auto [left, right] =
        everything ? std::pair<int, int>{0, kScreenWidth} : ChangedSpan(row, mine);
    if (left == right) continue;
    std::memcpy(mine + left, row + 2 * left, static_cast<std::size_t>(right - left) * 2);
    changed = changed.Union(Rect{left, y, right, y + 1});
  }
  s.stale = s.stale.Union(changed);
}

const Canvas& ComposedFrame() {
  State& s = S();
  const Rect overlay = OverlayNow();
  Rect area = s.stale;
  if (s.overlayChanged) area = area.Union(s.lastOverlay.Union(overlay));
  // Dialogs blend their text over what is under them, so they are painted only over pixels
  // that were just made afresh: all of them, whenever any of them is touched.
  const bool paint = Overlaps(area, overlay);
  if (paint) area = area.Union(overlay);
  if (area.Empty()) return s.composed;
  const auto convert = s.format == FrameFormat::Rgb565 ? Convert565 : Convert555;
  for (int y = area.top; y < area.bottom; ++y) {
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * kScreenWidth + area.left;
    convert(s.frame.data() + at, s.composed.Pixels().data() + at, area.Width());
  }
  if (paint && s.painter) {
    s.composed.SetClip(kWhole);
    s.painter(s.composed);
    s.composed.SetClip(kWhole);
  }
  s.lastOverlay = overlay;
  s.overlayChanged = false;
  s.stale = {};
  s.pending = s.pending.Union(area);
  return s.composed;
}

void InvalidateScreen() { S().overlayChanged = true; }

void InvalidateScreenOutput() { S().pending = kWhole; }

void SetScreenOutput(ScreenOutput output) {
  S().output = std::move(output);
  S().pending = kWhole;
}

bool HasScreenOutput() { return static_cast<bool>(S().output); }

void FlushScreenOutput() {
  State& s = S();
  const Canvas& frame = ComposedFrame();
  if (!s.output || s.pending.Empty()) return;
  const Rect changed = s.pending;
  s.pending = {};
  s.output(frame, changed);
}

namespace detail {

void SetOverlayPainter(std::function<void(Canvas&)> painter, std::function<Rect()> bounds) {
  State& s = S();
  s.painter = std::move(painter);
  s.overlayBounds = std::move(bounds);
  s.overlayChanged = true;
  s.lastOverlay = kWhole;
}

}  // namespace detail
}  // namespace platform
