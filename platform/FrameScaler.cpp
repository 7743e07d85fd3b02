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

// Bilinear filtering in two passes of a + (b - a) * w / 256 on 16-bit channels, rounded to
// nearest (as the processors' rounding high multiply does it, with w given times 128): across
// each source row once, then down between the two filtered rows each window row takes.
constexpr int kBlock = 8;
// Where the filtered row keeps column k of a block: the order in which widening the bytes of
// eight pixels within each 128-bit half gives them, and packing them again takes them back.
constexpr int kSlot[kBlock] = {0, 1, 4, 5, 2, 3, 6, 7};

inline int Mix(int a, int b, int weight128) { return a + (((b - a) * weight128 + 0x4000) >> 15); }

// (a * (256 - w) + b * w + 128) / 256, which is Mix with w times 128.
inline void FilterBlockPlain(const Color* row, const int* firsts, const int* seconds,
                             const std::uint8_t* weights, std::int16_t* out) {
  for (int k = 0; k < kBlock; ++k) {
    const Color a = row[firsts[k]], b = row[seconds[k]];
    const int slot = 4 * kSlot[k];
    for (int c = 0; c < 4; ++c) {
      const int pa = static_cast<int>((a >> (8 * c)) & 255);
      const int pb = static_cast<int>((b >> (8 * c)) & 255);
      const int at = 2 * (slot + c);
      out[slot + c] =
          static_cast<std::int16_t>((pa * weights[at] + pb * weights[at + 1] + 128) >> 8);
    }
  }
}

// One window row of blocks [0, n) from the two filtered rows.
void BlendRowPlain(const std::int16_t* above, const std::int16_t* below, int weight128,
                   const int* starts, const int* counts, int n, std::uint32_t* out) {
  for (int i = 0; i < n; ++i) {
    const std::int16_t* a = above + 32 * i;
    const std::int16_t* b = below + 32 * i;
    for (int k = 0; k < counts[i]; ++k) {
      const int slot = 4 * kSlot[k];
      std::uint32_t pixel = 0;
      for (int c = 0; c < 4; ++c)
        pixel |= static_cast<std::uint32_t>(Mix(a[slot + c], b[slot + c], weight128)) << (8 * c);
      out[starts[i] + k] = pixel;
    }
  }
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) inline __m256i MixWide(__m256i a, __m256i b, __m256i weight128) {
  return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_sub_epi16(b, a), weight128));
}

// A block whose taps lie within the eight pixels from `from`: both taps of each column picked
// out of one load, no gathering. The bytes of the two taps are interleaved and multiplied with
// their weights in one step; that step takes one side signed, so the pixels are taken less 128
// and the 128 * 256 added back after.
__attribute__((target("avx2"))) inline void FilterBlockAvx2(const Color* from, const int* firsts,
                                                            const int* seconds,
                                                            const std::uint8_t* weights,
                                                            std::int16_t* out) {
  const __m256i pixels =
      _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)),
                       _mm256_set1_epi8(static_cast<char>(0x80)));
  const __m256i a = _mm256_permutevar8x32_epi32(
      pixels, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(firsts)));
  const __m256i b = _mm256_permutevar8x32_epi32(
      pixels, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(seconds)));
  const __m256i back = _mm256_set1_epi16(static_cast<short>(0x8080));  // 128 * 256 + rounding
  const __m256i low = _mm256_maddubs_epi16(
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights)), _mm256_unpacklo_epi8(a, b));
  const __m256i high =
      _mm256_maddubs_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 32)),
                           _mm256_unpackhi_epi8(a, b));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                      _mm256_srli_epi16(_mm256_add_epi16(low, back), 8));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 16),
                      _mm256_srli_epi16(_mm256_add_epi16(high, back), 8));
}

// The same for a block whose halves each find their taps within four pixels: both halves
// loaded side by side, and the taps' bytes picked within each half.
__attribute__((target("avx2"))) inline void FilterBlockCloseAvx2(const Color* low,
                                                                 const Color* high,
                                                                 const std::uint8_t* picks,
                                                                 const std::uint8_t* weights,
                                                                 std::int16_t* out) {
  const __m256i pixels = _mm256_xor_si256(
      _mm256_inserti128_si256(
          _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1),
      _mm256_set1_epi8(static_cast<char>(0x80)));
  const __m256i back = _mm256_set1_epi16(static_cast<short>(0x8080));
  const __m256i first = _mm256_maddubs_epi16(
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights)),
      _mm256_shuffle_epi8(pixels, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(picks))));
  const __m256i second = _mm256_maddubs_epi16(
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 32)),
      _mm256_shuffle_epi8(pixels,
                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(picks + 32))));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                      _mm256_srli_epi16(_mm256_add_epi16(first, back), 8));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 16),
                      _mm256_srli_epi16(_mm256_add_epi16(second, back), 8));
}

__attribute__((target("avx2"))) void BlendRowAvx2(const std::int16_t* above,
                                                  const std::int16_t* below, int weight128,
                                                  const int* starts, const int* counts, int n,
                                                  std::uint32_t* out) {
  const __m256i w = _mm256_set1_epi16(static_cast<short>(weight128));
  for (int i = 0; i < n; ++i) {
    if (counts[i] != kBlock) {
      BlendRowPlain(above + 32 * i, below + 32 * i, weight128, starts + i, counts + i, 1, out);
      continue;
    }
    const auto* a = reinterpret_cast<const __m256i*>(above + 32 * i);
    const auto* b = reinterpret_cast<const __m256i*>(below + 32 * i);
    const __m256i low = MixWide(_mm256_loadu_si256(a), _mm256_loadu_si256(b), w);
    const __m256i high = MixWide(_mm256_loadu_si256(a + 1), _mm256_loadu_si256(b + 1), w);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + starts[i]),
                        _mm256_packus_epi16(low, high));
  }
}

// Two window rows between the same two filtered rows, which are read once for both.
__attribute__((target("avx2"))) void BlendTwoRowsAvx2(const std::int16_t* above,
                                                      const std::int16_t* below, int weight128,
                                                      int nextWeight128, const int* starts,
                                                      const int* counts, int n, std::uint32_t* out,
                                                      std::uint32_t* next) {
  const __m256i w = _mm256_set1_epi16(static_cast<short>(weight128));
  const __m256i v = _mm256_set1_epi16(static_cast<short>(nextWeight128));
  for (int i = 0; i < n; ++i) {
    if (counts[i] != kBlock) {
      BlendRowPlain(above + 32 * i, below + 32 * i, weight128, starts + i, counts + i, 1, out);
      BlendRowPlain(above + 32 * i, below + 32 * i, nextWeight128, starts + i, counts + i, 1, next);
      continue;
    }
    const auto* a = reinterpret_cast<const __m256i*>(above + 32 * i);
    const auto* b = reinterpret_cast<const __m256i*>(below + 32 * i);
    const __m256i lowA = _mm256_loadu_si256(a), highA = _mm256_loadu_si256(a + 1);
    const __m256i lowD = _mm256_sub_epi16(_mm256_loadu_si256(b), lowA);
    const __m256i highD = _mm256_sub_epi16(_mm256_loadu_si256(b + 1), highA);
    _mm256_storeu_si256(
        reinterpret_cast<__m256i*>(out + starts[i]),
        _mm256_packus_epi16(_mm256_add_epi16(lowA, _mm256_mulhrs_epi16(lowD, w)),
                            _mm256_add_epi16(highA, _mm256_mulhrs_epi16(highD, w))));
    _mm256_storeu_si256(
        reinterpret_cast<__m256i*>(next + starts[i]),
        _mm256_packus_epi16(_mm256_add_epi16(lowA, _mm256_mulhrs_epi16(lowD, v)),
                            _mm256_add_epi16(highA, _mm256_mulhrs_epi16(highD, v))));
  }
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

#if defined(__x86_64__)
__attribute__((target("avx2"))) void FrameScaler::FilterAvx2(const Color* row, int from, int to,
                                                             std::int16_t* out) const {
  for (int i = from; i < to; ++i) {
    const int p = patternOf_[static_cast<std::size_t>(i)];
    if (p >= 0) {
      const Pattern& pattern = patterns_[static_cast<std::size_t>(p)];
      FilterBlockCloseAvx2(row + bases_[2 * static_cast<std::size_t>(i)],
                           row + bases_[2 * static_cast<std::size_t>(i) + 1], pattern.picks,
                           pattern.weights, out + 32 * i);
      continue;
    }
    const Block& b = blocks_[static_cast<std::size_t>(i)];
    if (b.near) {
      FilterBlockAvx2(row + b.base, b.firsts, b.seconds, b.weights, out + 32 * i);
    } else {
      FilterBlockPlain(row, b.firsts, b.seconds, b.weights, out + 32 * i);
    }
  }
}
#endif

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
  // Both taps grow with the target, so the range is found by halving.
  const auto from = std::partition_point(taps.begin(), taps.end(),
                                         [&](const Tap& t) { return t.second < begin; });
  const auto to =
      std::partition_point(from, taps.end(), [&](const Tap& t) { return t.first < end; });
  return {static_cast<int>(from - taps.begin()), static_cast<int>(to - taps.begin())};
}

void FrameScaler::SetWindowSize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  placed_ = LetterboxRect(width, height);
  columns_ = Taps(kScreenWidth, placed_.Width());
  rows_ = Taps(kScreenHeight, placed_.Height());
  // Where a weight is 0 the second tap does not count: it is taken as the first, which keeps
  // the block's taps close together.
  for (Tap& t : columns_) {
    if (t.weight == 0) t.second = t.first;
  }
  blocks_.clear();
  patterns_.clear();
  patternOf_.clear();
  bases_.clear();
  const int across = placed_.Width();
  for (int start = 0; start < across; start += kBlock) {
    Block b;
    b.count = std::min(kBlock, across);
    b.start = std::min(start, across - b.count);
    int low = kScreenWidth, high = 0;
    for (int k = 0; k < kBlock; ++k) {
      const Tap& t = columns_[static_cast<std::size_t>(std::min(b.start + k, across - 1))];
      b.firsts[k] = t.first;
      b.seconds[k] = t.second;
      low = std::min(low, t.first);
      high = std::max(high, t.second);
      for (int c = 0; c < 4; ++c) {
        const int at = 2 * (4 * kSlot[k] + c);
        b.weights[at] = static_cast<std::uint8_t>(t.weight == 0 ? 255 : 256 - t.weight);
        b.weights[at + 1] = static_cast<std::uint8_t>(t.weight == 0 ? 1 : t.weight);
      }
    }
    // Each half's taps within four pixels?
    bool close = true;
    int bases[2] = {};
    for (int half = 0; half < 2; ++half) {
      int first = kScreenWidth, second = 0;
      for (int k = 4 * half; k < 4 * half + 4; ++k) {
        first = std::min(first, b.firsts[k]);
        second = std::max(second, b.seconds[k]);
      }
      bases[half] = std::min(first, kScreenWidth - 4);
      close = close && second - bases[half] < 4;
    }
    int patternIndex = -1;
    if (close) {
      Pattern pattern;
      std::copy(std::begin(b.weights), std::end(b.weights), pattern.weights);
      for (int k = 0; k < kBlock; ++k) {
        // Column k's place in the filtered row: its half's lane, its register and pair there.
        const int lane = k / 4, half = (k % 4) / 2, pair = k % 2;
        for (int c = 0; c < 4; ++c) {
          const int at = 32 * half + 16 * lane + 8 * pair + 2 * c;
          pattern.picks[at] = static_cast<std::uint8_t>(4 * (b.firsts[k] - bases[lane]) + c);
          pattern.picks[at + 1] = static_cast<std::uint8_t>(4 * (b.seconds[k] - bases[lane]) + c);
        }
      }
      const auto found = std::find(patterns_.begin(), patterns_.end(), pattern);
      patternIndex = static_cast<int>(found - patterns_.begin());
      if (found == patterns_.end()) patterns_.push_back(pattern);
    }
    patternOf_.push_back(patternIndex);
    bases_.push_back(bases[0]);
    bases_.push_back(bases[1]);
    b.base = std::min(low, kScreenWidth - kBlock);
    b.near = high - b.base < kBlock;
    if (b.near) {
      for (int k = 0; k < kBlock; ++k) {
        b.firsts[k] -= b.base;
        b.seconds[k] -= b.base;
      }
    }
    blocks_.push_back(b);
  }
  above_.assign(blocks_.size() * 32, 0);
  below_.assign(blocks_.size() * 32, 0);
  starts_.clear();
  counts_.clear();
  for (const Block& b : blocks_) {
    starts_.push_back(b.start);
    counts_.push_back(b.count);
  }
}

void FrameScaler::Filter(const Color* row, int from, int to, std::int16_t* out) const {
#if defined(__x86_64__)
  if (HasAvx2()) {
    FilterAvx2(row, from, to, out);
    return;
  }
#endif
  for (int i = from; i < to; ++i) {
    const Block& b = blocks_[static_cast<std::size_t>(i)];
    FilterBlockPlain(b.near ? row + b.base : row, b.firsts, b.seconds, b.weights, out + 32 * i);
  }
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
  const Color* source = frame.Pixels().data();
  return Draw(
      [source](int y, int, int) { return source + static_cast<std::ptrdiff_t>(y) * kScreenWidth; },
      changed, window, pitch);
}

Rect FrameScaler::Draw(const RowSource& row, const Rect& changed, std::uint32_t* window,
                       int pitch) {
  const Rect area = changed.Intersect({0, 0, kScreenWidth, kScreenHeight});
  if (area.Empty() || placed_.Empty()) return {};
  const auto [left, right] = Reached(columns_, area.left, area.right);
  const auto [top, bottom] = Reached(rows_, area.top, area.bottom);
  if (left >= right || top >= bottom) return {};
  // The blocks that hold the columns reached; whole blocks are drawn.
  const int last = static_cast<int>(blocks_.size()) - 1;
  const int from = std::min(left / kBlock, last), to = std::min((right - 1) / kBlock, last) + 1;
  // The source columns the blocks read.
  int readFrom = kScreenWidth, readTo = 0;
  for (int i = from; i < to; ++i) {
    const Block& b = blocks_[static_cast<std::size_t>(i)];
    const int low = b.near ? b.base : *std::min_element(b.firsts, b.firsts + kBlock);
    const int high =
        b.near ? b.base + kBlock : *std::max_element(b.seconds, b.seconds + kBlock) + 1;
    readFrom = std::min(readFrom, low);
    readTo = std::max(readTo, high);
  }
  // Each source row is filtered across once into one of the two row buffers, and each window
  // row blends the two its taps name.
  int aboveRow = -1, belowRow = -1;
  for (int y = top; y < bottom; ++y) {
    const Tap& t = rows_[static_cast<std::size_t>(y)];
    if (t.first == belowRow) {
      std::swap(above_, below_);
      std::swap(aboveRow, belowRow);
    }
    if (t.first != aboveRow) {
      aboveRow = t.first;
      Filter(row(aboveRow, readFrom, readTo), from, to, above_.data());
    }
    if (t.second != belowRow) {
      belowRow = t.second;
      Filter(row(belowRow, readFrom, readTo), from, to, below_.data());
    }
    std::uint32_t* out =
        window + static_cast<std::ptrdiff_t>(placed_.top + y) * pitch + placed_.left;
    const int weight128 = static_cast<int>(t.weight) * 128;
    const std::int16_t* a = above_.data() + 32 * from;
    const std::int16_t* b = below_.data() + 32 * from;
#if defined(__x86_64__)
    if (HasAvx2()) {
      if (y + 1 < bottom && rows_[static_cast<std::size_t>(y + 1)].first == t.first &&
          rows_[static_cast<std::size_t>(y + 1)].second == t.second) {
        ++y;
        BlendTwoRowsAvx2(a, b, weight128,
                         static_cast<int>(rows_[static_cast<std::size_t>(y)].weight) * 128,
                         starts_.data() + from, counts_.data() + from, to - from, out, out + pitch);
        continue;
      }
      BlendRowAvx2(a, b, weight128, starts_.data() + from, counts_.data() + from, to - from, out);
      continue;
    }
#endif
    BlendRowPlain(a, b, weight128, starts_.data() + from, counts_.data() + from, to - from, out);
  }
  const Block& first = blocks_[static_cast<std::size_t>(from)];
  const Block& end = blocks_[static_cast<std::size_t>(to - 1)];
  return Rect{first.start, top, end.start + end.count, bottom}.Offset(placed_.left, placed_.top);
}

}  // namespace platform
