// Letterboxing and bilinear scaling of the composed frame into the window.
#include "platform/FrameScaler.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/Screen.h"

namespace platform {
namespace {

// a + (b - a) * weight / 256 on each 8-bit channel of n pixels, four pixels at a time with the
// channels widened to 16 bits (the largest sum, 255 * 256, fits). `weights` holds a weight per
// channel, four to a pixel: `perPixel` walks along it, else its first sixteen serve every pixel.
using Bytes = std::uint8_t __attribute__((vector_size(16)));
using Words = std::uint16_t __attribute__((vector_size(32)));

void BlendSpanPlain(const std::uint32_t* a, const std::uint32_t* b, const std::uint16_t* weights,
                    bool perPixel, std::uint32_t* out, int n, int i = 0) {
  Words w;
  std::memcpy(&w, weights, sizeof w);
  for (; i + 4 <= n; i += 4) {
    if (perPixel) std::memcpy(&w, weights + 4 * i, sizeof w);
    Bytes pa, pb;
    std::memcpy(&pa, a + i, sizeof pa);
    std::memcpy(&pb, b + i, sizeof pb);
    const Words wa = __builtin_convertvector(pa, Words);
    const Words wb = __builtin_convertvector(pb, Words);
    const Words mixed = (wa * (256 - w) + wb * w) >> 8;
    const Bytes o = __builtin_convertvector(mixed, Bytes);
    std::memcpy(out + i, &o, sizeof o);
  }
  for (; i < n; ++i) {
    const std::uint32_t weight = weights[perPixel ? 4 * i : 0];
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t rb = (((a[i] & 0xFF00FFu) * keep + (b[i] & 0xFF00FFu) * weight) >> 8);
    const std::uint32_t g = (((a[i] & 0x00FF00u) * keep + (b[i] & 0x00FF00u) * weight) >> 8);
    out[i] = (rb & 0xFF00FFu) | (g & 0x00FF00u);
  }
}

#if defined(__x86_64__)
// The same eight pixels at a time on processors with AVX2. The bytes are widened and narrowed
// again within each 128-bit half, so that the pixels come back in their order without moves
// across the halves; the weights are arranged to match (pixels 0, 1, 4, 5 go with the low
// bytes, 2, 3, 6, 7 with the high).
// x + (y - x) * w / 256 on sixteen 16-bit channels.
__attribute__((target("avx2"))) inline __m256i Mix(__m256i x, __m256i y, __m256i w) {
  const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(256), w);
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(x, keep), _mm256_mullo_epi16(y, w)),
                           8);
}

__attribute__((target("avx2"))) void BlendSpanAvx2(const std::uint32_t* a, const std::uint32_t* b,
                                                   const std::uint16_t* weights, bool perPixel,
                                                   std::uint32_t* out, int n) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i low = _mm256_set1_epi16(static_cast<short>(weights[0]));
  __m256i high = low;
  int i = 0;
  for (; i < n; i += 8) {
    // The rest as the last eight again, overlapping what is done (out never overlaps a or b).
    if (i + 8 > n) {
      if (n < 8) break;
      i = n - 8;
    }
    if (perPixel) {
      const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 4 * i));
      const __m256i second =
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 4 * i + 16));
      low = _mm256_permute2x128_si256(first, second, 0x20);
      high = _mm256_permute2x128_si256(first, second, 0x31);
    }
    const __m256i pa = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
    const __m256i pb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
    const __m256i lo = Mix(_mm256_unpacklo_epi8(pa, zero), _mm256_unpacklo_epi8(pb, zero), low);
    const __m256i hi = Mix(_mm256_unpackhi_epi8(pa, zero), _mm256_unpackhi_epi8(pb, zero), high);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
  }
  // Spans shorter than eight only: the plain code after AVX2 code costs a state switch.
  if (i < n) BlendSpanPlain(a, b, weights, perPixel, out, n, i);
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

void BlendSpan(const std::uint32_t* a, const std::uint32_t* b, const std::uint16_t* weights,
               bool perPixel, std::uint32_t* out, int n) {
#if defined(__x86_64__)
  if (HasAvx2()) {
    BlendSpanAvx2(a, b, weights, perPixel, out, n);
    return;
  }
#endif
  BlendSpanPlain(a, b, weights, perPixel, out, n);
}

}  // namespace

Rect LetterboxRect(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  int w = width, h = height;
  if (static_cast<long long>(width) * kScreenHeight >
      static_cast<long long>(height) * kScreenWidth) {
    w = static_cast<int>(static_cast<long long>(height) * kScreenWidth / kScreenHeight);
  } else {
    h = static_cast<int>(static_cast<long long>(width) * kScreenHeight / kScreenWidth);
  }
  const int x = (width - w) / 2, y = (height - h) / 2;
  return {x, y, x + w, y + h};
}

std::vector<FrameScaler::Tap> FrameScaler::Taps(int source, int target) {
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(target, 0)));
  for (int i = 0; i < target; ++i) {
    // The centre of target pixel i in source pixels, in 1/256: (i + 1/2) * source / target - 1/2.
    long long at = ((2LL * i + 1) * source * 256) / (2LL * target) - 128;
    at = std::clamp<long long>(at, 0, (source - 1) * 256LL);
    Tap& t = taps[static_cast<std::size_t>(i)];
    t.first = static_cast<int>(at >> 8);
    t.second = std::min(t.first + 1, source - 1);
    t.weight = static_cast<std::uint32_t>(at & 255);
  }
  return taps;
}

std::pair<int, int> FrameScaler::Reached(const std::vector<Tap>& taps, int begin, int end) {
  const auto n = static_cast<int>(taps.size());
  int from = 0;
  while (from < n && taps[static_cast<std::size_t>(from)].second < begin) ++from;
  int to = from;
  while (to < n && taps[static_cast<std::size_t>(to)].first < end) ++to;
  return {from, to};
}

void FrameScaler::SetWindowSize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  placed_ = LetterboxRect(width, height);
  columns_ = Taps(kScreenWidth, placed_.Width());
  rows_ = Taps(kScreenHeight, placed_.Height());
  above_.assign(columns_.size(), 0);
  below_.assign(columns_.size(), 0);
  firsts_.assign(columns_.size(), 0);
  seconds_.assign(columns_.size(), 0);
  columnWeights_.clear();
  for (const Tap& t : columns_)
    columnWeights_.insert(columnWeights_.end(), 4, static_cast<std::uint16_t>(t.weight));
}

void FrameScaler::WindowToFrame(int* x, int* y) const {
  if (placed_.Empty()) return;
  // The frame pixel under the middle of the window pixel, rounded down also left of the
  // picture, so that a position there stays outside.
  auto map = [](int at, int start, int size, int frame) {
    const long long d = (2LL * (at - start) + 1) * frame;
    const long long n = 2LL * size;
    return static_cast<int>(d >= 0 ? d / n : -((-d + n - 1) / n));
  };
  *x = map(*x, placed_.left, placed_.Width(), kScreenWidth);
  *y = map(*y, placed_.top, placed_.Height(), kScreenHeight);
}

Rect FrameScaler::Draw(const Canvas& frame, const Rect& changed, std::uint32_t* window, int pitch) {
  const Rect area = changed.Intersect({0, 0, kScreenWidth, kScreenHeight});
  if (area.Empty() || placed_.Empty()) return {};
  const Color* source = frame.Pixels().data();
  const std::pair<int, int> across = Reached(columns_, area.left, area.right);
  const std::pair<int, int> down = Reached(rows_, area.top, area.bottom);
  const int left = across.first, right = across.second, top = down.first, bottom = down.second;
  // Each source row is filtered across once into one of the two row buffers (its two taps
  // gathered, then blended), and each window row blends the two its taps name.
  int aboveRow = -1, belowRow = -1;
  const int span = right - left;
  auto filter = [&](int sourceRow, std::vector<std::uint32_t>& out) {
    const Color* row = source + static_cast<std::ptrdiff_t>(sourceRow) * kScreenWidth;
    for (int x = left; x < right; ++x) {
      const Tap& t = columns_[static_cast<std::size_t>(x)];
      firsts_[static_cast<std::size_t>(x)] = row[t.first];
      seconds_[static_cast<std::size_t>(x)] = row[t.second];
    }
    BlendSpan(firsts_.data() + left, seconds_.data() + left,
              columnWeights_.data() + 4 * static_cast<std::ptrdiff_t>(left), true,
              out.data() + left, span);
  };
  for (int y = top; y < bottom; ++y) {
    const Tap& t = rows_[static_cast<std::size_t>(y)];
    if (t.first == belowRow) {
      std::swap(above_, below_);
      std::swap(aboveRow, belowRow);
    }
    if (t.first != aboveRow) filter(aboveRow = t.first, above_);
    if (t.second != belowRow) filter(belowRow = t.second, below_);
    std::uint32_t* out =
        window + static_cast<std::ptrdiff_t>(placed_.top + y) * pitch + placed_.left;
    std::uint16_t weights[16];
    std::fill(std::begin(weights), std::end(weights), static_cast<std::uint16_t>(t.weight));
    BlendSpan(above_.data() + left, below_.data() + left, weights, false, out + left, span);
  }
  return Rect{left, top, right, bottom}.Offset(placed_.left, placed_.top);
}

}  // namespace platform
