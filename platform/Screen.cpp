// The presented frame, the composition with the dialogs, and its output, each kept up to date
// over the rectangle that changed.
#include "platform/Screen.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/FrameScaler.h"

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
  std::vector<Color> scaledRow = std::vector<Color>(kScreenWidth);  // a row for the scaler
  // The frame presented in place: read there instead of `frame` while set.
  const unsigned char* lent = nullptr;
  int lentPitch = 0;
  ~State() { Gone() = true; }
  // Set once the state is destroyed at the program's exit (a display may go after it).
  static bool& Gone() {
    static bool gone = false;
    return gone;
  }
};

State& S() {
  static State state;
  return state;
}

// A row of the shown frame, wherever it lies.
const std::uint16_t* FrameRow(const State& s, int y) {
  if (s.lent != nullptr)
    return reinterpret_cast<const std::uint16_t*>(s.lent +
                                                  static_cast<std::ptrdiff_t>(y) * s.lentPitch);
  return s.frame.data() + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
}

// The frame presented in place is copied into the screen's own, which is read from then on.
void TakeBack(State& s) {
  if (s.lent == nullptr) return;
  for (int y = 0; y < kScreenHeight; ++y) {
    std::memcpy(s.frame.data() + static_cast<std::ptrdiff_t>(y) * kScreenWidth,
                s.lent + static_cast<std::ptrdiff_t>(y) * s.lentPitch, kScreenWidth * 2);
  }
  s.lent = nullptr;
}

bool Overlaps(const Rect& a, const Rect& b) { return !a.Intersect(b).Empty(); }

// The pixels of a row that differ, found from both ends a block of 32 pixels at a time, then
// four pixels (eight bytes) at a time within the block; {0, 0} when the rows are equal.
std::pair<int, int> ChangedSpan(const unsigned char* now, const std::uint16_t* before) {
  constexpr int kBlock = 64, kChunk = 8, kBytes = kScreenWidth * 2, kBlocks = kBytes / kBlock;
  static_assert(kBytes % kBlock == 0);
  const auto* old = reinterpret_cast<const unsigned char*>(before);
  auto differs = [&](int at, int size) { return std::memcmp(now + at, old + at, size) != 0; };
  int first = 0;
  while (first < kBlocks && !differs(first * kBlock, kBlock)) ++first;
  if (first == kBlocks) return {0, 0};
  int last = kBlocks - 1;
  while (!differs(last * kBlock, kBlock)) --last;
  int left = first * kBlock;
  while (!differs(left, kChunk)) left += kChunk;
  int right = (last + 1) * kBlock;
  while (!differs(right - kChunk, kChunk)) right -= kChunk;
  return {left / 2, right / 2};
}

Rect OverlayNow() {
  State& s = S();
  return s.overlayBounds ? s.overlayBounds().Intersect(kWhole) : Rect{};
}

}  // namespace

// Eight pixels at a time in the compiler's portable vector types (one SSE or NEON register of
// 16-bit lanes): each channel is widened in its own lanes, then blue with green and red are
// interleaved into the 32-bit pixels. Both layouts widen a level by repeating its high bits, so
// that white stays white and black stays black.
namespace {

using Lanes = std::uint16_t __attribute__((vector_size(16)));

struct Layout565 {
  template <typename P>
  static void Widen(const P& p, P& r, P& g, P& b) {
    r = ((p >> 8) & 0xF8) | (p >> 13);
    g = ((p >> 3) & 0xFC) | ((p >> 9) & 3);
    b = ((p << 3) & 0xF8) | ((p >> 2) & 7);
  }
};

struct Layout555 {
  template <typename P>
  static void Widen(const P& p, P& r, P& g, P& b) {
    r = ((p >> 7) & 0xF8) | ((p >> 12) & 7);
    g = ((p >> 2) & 0xF8) | ((p >> 7) & 7);
    b = ((p << 3) & 0xF8) | ((p >> 2) & 7);
  }
};

template <typename Layout>
int ConvertSingles(const std::uint16_t* from, Color* to, int i, int count) {
  for (; i < count; ++i) {
    std::uint32_t r, g, b;
    Layout::Widen(std::uint32_t{from[i]}, r, g, b);
    to[i] = r << 16 | g << 8 | b;
  }
  return i;
}

// Eight at a time from `i` on; the rest as the last eight again (overlapping what is done),
// or one by one when there are fewer than eight in all.
template <typename Layout>
void ConvertEights(const std::uint16_t* from, Color* to, int i, int count) {
  for (; i < count; i += 8) {
    if (i + 8 > count) {
      if (count < 8) break;
      i = count - 8;
    }
    Lanes p, r, g, b;
    std::memcpy(&p, from + i, sizeof p);
    Layout::Widen(p, r, g, b);
    const Lanes low = b | g << 8;  // the low half of each pixel, the red byte is the high half
    const Lanes first = __builtin_shufflevector(low, r, 0, 8, 1, 9, 2, 10, 3, 11);
    const Lanes second = __builtin_shufflevector(low, r, 4, 12, 5, 13, 6, 14, 7, 15);
    std::memcpy(to + i, &first, sizeof first);
    std::memcpy(to + i + 4, &second, sizeof second);
  }
  ConvertSingles<Layout>(from, to, i, count);
}

#if defined(__x86_64__)
// The same sixteen pixels at a time on processors with AVX2. A level is widened by one
// multiplication, keeping the high half: the level in place times 1 + 2^bits repeats its bits,
// and the constant shifts the result to the bottom byte.
struct Wide565 {
  static constexpr short kRedMask = static_cast<short>(0xF800), kRedTimes = 264;
  static constexpr short kGreenMask = 0x07E0, kGreenTimes = 8320;
};
struct Wide555 {
  static constexpr short kRedMask = 0x7C00, kRedTimes = 528;
  static constexpr short kGreenMask = 0x03E0, kGreenTimes = 16896;
};
template <typename Layout>
struct WideOf;
template <>
struct WideOf<Layout565> {
  using Type = Wide565;
};
template <>
struct WideOf<Layout555> {
  using Type = Wide555;
};

// Sixteen pixels. The interleaving of the channels works within each 128-bit half, giving
// pixels 0-3 and 8-11, then 4-7 and 12-15; the halves are put in order as they are stored.
template <typename Layout>
__attribute__((target("avx2"))) inline void WidenSixteen(const std::uint16_t* in, Color* out) {
  using W = typename WideOf<Layout>::Type;
  const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
  const __m256i r = _mm256_mulhi_epu16(_mm256_and_si256(p, _mm256_set1_epi16(W::kRedMask)),
                                       _mm256_set1_epi16(W::kRedTimes));
  const __m256i g = _mm256_mulhi_epu16(_mm256_and_si256(p, _mm256_set1_epi16(W::kGreenMask)),
                                       _mm256_set1_epi16(W::kGreenTimes));
  const __m256i b = _mm256_mulhi_epu16(_mm256_slli_epi16(p, 11), _mm256_set1_epi16(264));
  const __m256i low = _mm256_or_si256(b, _mm256_slli_epi16(g, 8));
  const __m256i first = _mm256_unpacklo_epi16(low, r), second = _mm256_unpackhi_epi16(low, r);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                      _mm256_permute2x128_si256(first, second, 0x20));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8),
                      _mm256_permute2x128_si256(first, second, 0x31));
}

// Rows of `count` pixels, `rows` of them, pitches in bytes and pixels.
template <typename Layout>
__attribute__((target("avx2"))) void ConvertWide(const unsigned char* from,
                                                 std::ptrdiff_t fromPitch, Color* to,
                                                 std::ptrdiff_t toPitch, int count, int rows) {
  for (int y = 0; y < rows; ++y) {
    const auto* in = reinterpret_cast<const std::uint16_t*>(from + y * fromPitch);
    Color* out = to + y * toPitch;
    if (count < 16) {
      ConvertEights<Layout>(in, out, 0, count);
      continue;
    }
    int i = 0;
    for (; i + 16 <= count; i += 16) WidenSixteen<Layout>(in + i, out + i);
    // The rest as the last sixteen again, overlapping what is done.
    if (i < count) WidenSixteen<Layout>(in + count - 16, out + count - 16);
  }
}

bool HasAvx2() { return detail::WideVectorCode(); }
#endif

template <typename Layout>
void ConvertArea(const unsigned char* from, std::ptrdiff_t fromPitch, Color* to,
                 std::ptrdiff_t toPitch, int count, int rows) {
#if defined(__x86_64__)
  if (HasAvx2()) {
    ConvertWide<Layout>(from, fromPitch, to, toPitch, count, rows);
    return;
  }
#endif
  for (int y = 0; y < rows; ++y) {
    ConvertEights<Layout>(reinterpret_cast<const std::uint16_t*>(from + y * fromPitch),
                          to + y * toPitch, 0, count);
  }
}

template <typename Layout>
void Convert(const std::uint16_t* from, Color* to, int count) {
  ConvertArea<Layout>(reinterpret_cast<const unsigned char*>(from), 0, to, 0, count, 1);
}
}  // namespace

void Convert565(const std::uint16_t* from, Color* to, int count) {
  Convert<Layout565>(from, to, count);
}

void Convert555(const std::uint16_t* from, Color* to, int count) {
  Convert<Layout555>(from, to, count);
}

void PresentFrame(const void* pixels, int pitch, FrameFormat format) {
  State& s = S();
  TakeBack(s);
  const bool everything = format != s.format;
  s.format = format;
  const auto* bytes = static_cast<const unsigned char*>(pixels);
  Rect changed;
  for (int y = 0; y < kScreenHeight; ++y) {
    const unsigned char* row = bytes + static_cast<std::ptrdiff_t>(y) * pitch;
    std::uint16_t* mine = s.frame.data() + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
    if (!everything && std::memcmp(row, mine, kScreenWidth * 2) == 0) continue;
    const auto [left, right] =
        everything ? std::pair<int, int>{0, kScreenWidth} : ChangedSpan(row, mine);
    if (left == right) continue;
    std::memcpy(mine + left, row + 2 * left, static_cast<std::size_t>(right - left) * 2);
    changed = changed.Union(Rect{left, y, right, y + 1});
  }
  s.stale = s.stale.Union(changed);
  s.pending = s.pending.Union(changed);
}

void PresentFrameInPlace(const void* pixels, int pitch, FrameFormat format, const Rect& changed) {
  State& s = S();
  const auto* bytes = static_cast<const unsigned char*>(pixels);
  const Rect area = format != s.format || bytes != s.lent || pitch != s.lentPitch
                        ? kWhole
                        : changed.Intersect(kWhole);
  s.format = format;
  s.lent = bytes;
  s.lentPitch = pitch;
  s.stale = s.stale.Union(area);
  s.pending = s.pending.Union(area);
}

void ReleaseFrame(const void* pixels) {
  if (State::Gone()) return;
  State& s = S();
  if (pixels != nullptr && pixels == s.lent) TakeBack(s);
}

namespace {

// Folds what the dialogs changed (where they were and where they are now) into the rectangles
// still to compose and to show.
void TakeOverlayChanges(State& s) {
  if (!s.overlayChanged) return;
  const Rect overlay = OverlayNow();
  const Rect touched = s.lastOverlay.Union(overlay);
  s.stale = s.stale.Union(touched);
  s.pending = s.pending.Union(touched);
  s.lastOverlay = overlay;
  s.overlayChanged = false;
}

void ConvertRows(const State& s, const Rect& area, Color* to, std::ptrdiff_t pitch) {
  if (area.Empty()) return;
  const auto* from = reinterpret_cast<const unsigned char*>(FrameRow(s, area.top) + area.left);
  const std::ptrdiff_t fromPitch = s.lent != nullptr ? s.lentPitch : kScreenWidth * 2;
  if (s.format == FrameFormat::Rgb565) {
    ConvertArea<Layout565>(from, fromPitch, to, pitch, area.Width(), area.Height());
  } else {
    ConvertArea<Layout555>(from, fromPitch, to, pitch, area.Width(), area.Height());
  }
}

}  // namespace

const Canvas& ComposedFrame() {
  State& s = S();
  TakeOverlayChanges(s);
  Rect area = s.stale;
  const Rect overlay = OverlayNow();
  // Dialogs blend their text over what is under them, so they are painted only over pixels
  // that were just made afresh: all of them, whenever any of them is touched.
  const bool paint = Overlaps(area, overlay);
  if (paint) area = area.Union(overlay);
  if (area.Empty()) return s.composed;
  ConvertRows(
      s, area,
      s.composed.Pixels().data() + static_cast<std::ptrdiff_t>(area.top) * kScreenWidth + area.left,
      kScreenWidth);
  if (paint && s.painter) {
    s.composed.SetClip(kWhole);
    s.painter(s.composed);
    s.composed.SetClip(kWhole);
  }
  s.stale = {};
  return s.composed;
}

void ReadShownPixels(const Rect& area, Color* to, std::ptrdiff_t pitch) {
  State& s = S();
  TakeOverlayChanges(s);
  const Rect r = area.Intersect(kWhole);
  if (r.Empty()) return;
  // Where no dialog is the frame goes out as it came, without the composition's copy.
  if (!Overlaps(r, OverlayNow())) {
    ConvertRows(s, r, to, pitch);
    return;
  }
  const Canvas& frame = ComposedFrame();
  for (int y = r.top; y < r.bottom; ++y) {
    std::memcpy(to + (y - r.top) * pitch,
                frame.Pixels().data() + static_cast<std::ptrdiff_t>(y) * kScreenWidth + r.left,
                static_cast<std::size_t>(r.Width()) * sizeof(Color));
  }
}

Rect DrawShownPixelsScaled(FrameScaler& scaler, const Rect& area, Color* to, int pitch) {
  State& s = S();
  TakeOverlayChanges(s);
  const Rect r = area.Intersect(kWhole);
  if (r.Empty()) return {};
  if (Overlaps(r, OverlayNow())) return scaler.Draw(ComposedFrame(), r, to, pitch);
  const auto convert = s.format == FrameFormat::Rgb565 ? Convert565 : Convert555;
  Color* row = s.scaledRow.data();
  return scaler.Draw(
      [&](int y, int left, int right) {
        convert(FrameRow(s, y) + left, row + left, right - left);
        return row;
      },
      r, to, pitch);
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
  TakeOverlayChanges(s);
  if (!s.output || s.pending.Empty()) return;
  const Rect changed = s.pending;
  s.pending = {};
  s.output(changed);
}

namespace {
bool gPlainPixelCode = false;
}  // namespace

namespace detail {

bool WideVectorCode() {
#if defined(__x86_64__)
  static const bool has = __builtin_cpu_supports("avx2");
  return has && !gPlainPixelCode;
#else
  return false;
#endif
}

void SetOverlayPainter(std::function<void(Canvas&)> painter, std::function<Rect()> bounds) {
  State& s = S();
  s.painter = std::move(painter);
  s.overlayBounds = std::move(bounds);
  s.overlayChanged = true;
  s.lastOverlay = kWhole;
}

}  // namespace detail

namespace test {
void UsePlainPixelCode(bool plain) { gPlainPixelCode = plain; }
}  // namespace test
}  // namespace platform
