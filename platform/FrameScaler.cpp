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

// Bilinear filtering in two passes of (a * (256 - w) + b * w + 128) / 256 on 8-bit channels,
// w the weight of b from 0 to 255: across each source row once, then down between the two
// filtered rows each window row takes. The filtered rows keep each channel less 128 (as a
// signed byte), the form in which the processors' multiply-add of bytes takes one side.
constexpr int kBlock = 8;
constexpr int kBlockBytes = 4 * kBlock;
// Where a block's weights keep column k: the order in which widening the bytes of eight pixels
// within each 128-bit half gives the columns (0, 1, 4, 5, then 2, 3, 6, 7).
constexpr int kSlot[kBlock] = {0, 1, 4, 5, 2, 3, 6, 7};

inline int Weigh(int a, int aWeight, int b, int bWeight) {
  return (a * aWeight + b * bWeight + 128) >> 8;
}

inline void FilterBlockPlain(const Color* row, const int* firsts, const int* seconds,
                             const std::uint8_t* weights, std::uint8_t* out) {
  for (int k = 0; k < kBlock; ++k) {
    const Color a = row[firsts[k]], b = row[seconds[k]];
    for (int c = 0; c < 4; ++c) {
      const int at = 2 * (4 * kSlot[k] + c);
      const int level = Weigh(static_cast<int>((a >> (8 * c)) & 255), weights[at],
                              static_cast<int>((b >> (8 * c)) & 255), weights[at + 1]);
      out[4 * k + c] = static_cast<std::uint8_t>(level ^ 0x80);
    }
  }
}

// One window row of blocks [0, n) from the two filtered rows.
void BlendRowPlain(const std::uint8_t* above, const std::uint8_t* below, int weight,
                   const int* starts, const int* counts, int n, std::uint32_t* out) {
  for (int i = 0; i < n; ++i) {
    const std::uint8_t* a = above + kBlockBytes * i;
    const std::uint8_t* b = below + kBlockBytes * i;
    for (int k = 0; k < counts[i]; ++k) {
      std::uint32_t pixel = 0;
      for (int c = 0; c < 4; ++c) {
        const int level = Weigh(a[4 * k + c] ^ 0x80, 256 - weight, b[4 * k + c] ^ 0x80, weight);
        pixel |= static_cast<std::uint32_t>(level) << (8 * c);
      }
      out[starts[i] + k] = pixel;
    }
  }
}

#if defined(__x86_64__)
// Sixteen weighed pairs of signed bytes (the pair's first less 128 times its weight, plus the
// second's) back to levels: 128 * 256 added back, rounded, divided by 256.
__attribute__((target("avx2"))) inline __m256i Levels(__m256i weighed) {
  return _mm256_srli_epi16(_mm256_add_epi16(weighed, _mm256_set1_epi16(static_cast<short>(0x8080))),
                           8);
}

// Two registers of levels (columns 0, 1, 4, 5 and 2, 3, 6, 7) as a filtered block.
__attribute__((target("avx2"))) inline void StoreFiltered(__m256i low, __m256i high,
                                                          std::uint8_t* out) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                      _mm256_xor_si256(_mm256_packus_epi16(Levels(low), Levels(high)),
                                       _mm256_set1_epi8(static_cast<char>(0x80))));
}

// A block whose taps lie within the eight pixels from `from`: both taps of each column picked
// out of one load, no gathering, their bytes interleaved and weighed in one multiply-add.
__attribute__((target("avx2"))) inline void FilterBlockAvx2(const Color* from, const int* firsts,
                                                            const int* seconds,
                                                            const std::uint8_t* weights,
                                                            std::uint8_t* out) {
  const __m256i pixels =
      _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)),
                       _mm256_set1_epi8(static_cast<char>(0x80)));
  const __m256i a = _mm256_permutevar8x32_epi32(
      pixels, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(firsts)));
  const __m256i b = _mm256_permutevar8x32_epi32(
      pixels, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(seconds)));
  StoreFiltered(
      _mm256_maddubs_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights)),
                           _mm256_unpacklo_epi8(a, b)),
      _mm256_maddubs_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 32)),
                           _mm256_unpackhi_epi8(a, b)),
      out);
}

// The same for a block whose halves each find their taps within four pixels: both halves
// loaded side by side, and the taps' bytes picked within each half.
__attribute__((target("avx2"))) inline void FilterBlockCloseAvx2(const Color* low,
                                                                 const Color* high,
                                                                 const std::uint8_t* picks,
                                                                 const std::uint8_t* weights,
                                                                 std::uint8_t* out) {
  const __m256i pixels = _mm256_xor_si256(
      _mm256_inserti128_si256(
          _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1),
      _mm256_set1_epi8(static_cast<char>(0x80)));
  StoreFiltered(
      _mm256_maddubs_epi16(
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights)),
          _mm256_shuffle_epi8(pixels, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(picks)))),
      _mm256_maddubs_epi16(
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 32)),
          _mm256_shuffle_epi8(pixels,
                              _mm256_loadu_si256(reinterpret_cast<const __m256i*>(picks + 32)))),
      out);
}

// A window row's eight pixels from the interleaved bytes of the two filtered rows (columns
// 0, 1, 4, 5 and 2, 3, 6, 7), with both weights in each 16-bit lane.
__attribute__((target("avx2"))) inline __m256i BlendBlock(__m256i low, __m256i high,
                                                          __m256i weights) {
  return _mm256_packus_epi16(Levels(_mm256_maddubs_epi16(weights, low)),
                             Levels(_mm256_maddubs_epi16(weights, high)));
}

// Both weights of a row blend in each 16-bit lane; weights from 1 to 255 (0 is a copy).
__attribute__((target("avx2"))) inline __m256i RowWeights(int weight) {
  return _mm256_set1_epi16(static_cast<short>(weight << 8 | (256 - weight)));
}

__attribute__((target("avx2"))) void BlendRowAvx2(const std::uint8_t* above,
                                                  const std::uint8_t* below, int weight,
                                                  const int* starts, const int* counts, int n,
                                                  std::uint32_t* out) {
  const __m256i signs = _mm256_set1_epi8(static_cast<char>(0x80));
  const __m256i w = RowWeights(weight == 0 ? 1 : weight);
  for (int i = 0; i < n; ++i) {
    if (counts[i] != kBlock) {
      BlendRowPlain(above + kBlockBytes * i, below + kBlockBytes * i, weight, starts + i,
                    counts + i, 1, out);
      continue;
    }
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(above + kBlockBytes * i));
    auto* to = reinterpret_cast<__m256i*>(out + starts[i]);
    if (weight == 0) {
      _mm256_storeu_si256(to, _mm256_xor_si256(a, signs));
      continue;
    }
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(below + kBlockBytes * i));
    _mm256_storeu_si256(to, BlendBlock(_mm256_unpacklo_epi8(a, b), _mm256_unpackhi_epi8(a, b), w));
  }
}

// Two window rows between the same two filtered rows, which are read once for both; weights
// from 1 to 255.
__attribute__((target("avx2"))) void BlendTwoRowsAvx2(const std::uint8_t* above,
                                                      const std::uint8_t* below, int weight,
                                                      int nextWeight, const int* starts,
                                                      const int* counts, int n, std::uint32_t* out,
                                                      std::uint32_t* next) {
  const __m256i w = RowWeights(weight), v = RowWeights(nextWeight);
  for (int i = 0; i < n; ++i) {
    if (counts[i] != kBlock) {
      BlendRowPlain(above + kBlockBytes * i, below + kBlockBytes * i, weight, starts + i,
                    counts + i, 1, out);
      BlendRowPlain(above + kBlockBytes * i, below + kBlockBytes * i, nextWeight, starts + i,
                    counts + i, 1, next);
      continue;
    }
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(above + kBlockBytes * i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(below + kBlockBytes * i));
    const __m256i low = _mm256_unpacklo_epi8(a, b), high = _mm256_unpackhi_epi8(a, b);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + starts[i]), BlendBlock(low, high, w));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(next + starts[i]), BlendBlock(low, high, v));
  }
}

bool HasAvx2() { return detail::WideVectorCode(); }
#endif

}  // namespace

#if defined(__x86_64__)
__attribute__((target("avx2"))) void FrameScaler::FilterAvx2(const Color* row, int from, int to,
                                                             std::uint8_t* out) const {
  for (int i = from; i < to; ++i) {
    const int p = patternOf_[static_cast<std::size_t>(i)];
    if (p >= 0) {
      const Pattern& pattern = patterns_[static_cast<std::size_t>(p)];
      FilterBlockCloseAvx2(row + bases_[2 * static_cast<std::size_t>(i)],
                           row + bases_[2 * static_cast<std::size_t>(i) + 1], pattern.picks,
                           pattern.weights, out + kBlockBytes * i);
      continue;
    }
    const Block& b = blocks_[static_cast<std::size_t>(i)];
    if (b.near) {
      FilterBlockAvx2(row + b.base, b.firsts, b.seconds, b.weights, out + kBlockBytes * i);
    } else {
      FilterBlockPlain(row, b.firsts, b.seconds, b.weights, out + kBlockBytes * i);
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
  prepared_ = false;
}

void FrameScaler::Prepare() {
  prepared_ = true;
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
  above_.assign(blocks_.size() * kBlockBytes, 0);
  below_.assign(blocks_.size() * kBlockBytes, 0);
  starts_.clear();
  counts_.clear();
  for (const Block& b : blocks_) {
    starts_.push_back(b.start);
    counts_.push_back(b.count);
  }
}

void FrameScaler::Filter(const Color* row, int from, int to, std::uint8_t* out) const {
#if defined(__x86_64__)
  if (HasAvx2()) {
    FilterAvx2(row, from, to, out);
    return;
  }
#endif
  for (int i = from; i < to; ++i) {
    const Block& b = blocks_[static_cast<std::size_t>(i)];
    FilterBlockPlain(b.near ? row + b.base : row, b.firsts, b.seconds, b.weights,
                     out + kBlockBytes * i);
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
  if (!prepared_) Prepare();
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
    const int weight = static_cast<int>(t.weight);
    const std::uint8_t* a = above_.data() + kBlockBytes * from;
    const std::uint8_t* b = below_.data() + kBlockBytes * from;
#if defined(__x86_64__)
    if (HasAvx2()) {
      const int nextWeight =
          y + 1 < bottom ? static_cast<int>(rows_[static_cast<std::size_t>(y + 1)].weight) : 0;
      if (y + 1 < bottom && rows_[static_cast<std::size_t>(y + 1)].first == t.first &&
          rows_[static_cast<std::size_t>(y + 1)].second == t.second && weight != 0 &&
          nextWeight != 0) {
        ++y;
        BlendTwoRowsAvx2(a, b, weight, nextWeight, starts_.data() + from, counts_.data() + from,
                         to - from, out, out + pitch);
        continue;
      }
      BlendRowAvx2(a, b, weight, starts_.data() + from, counts_.data() + from, to - from, out);
      continue;
    }
#endif
    BlendRowPlain(a, b, weight, starts_.data() + from, counts_.data() + from, to - from, out);
  }
  const Block& first = blocks_[static_cast<std::size_t>(from)];
  const Block& end = blocks_[static_cast<std::size_t>(to - 1)];
  return Rect{first.start, top, end.start + end.count, bottom}.Offset(placed_.left, placed_.top);
}

}  // namespace platform
