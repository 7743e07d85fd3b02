// Letterboxing and bilinear scaling of the composed frame into the window.
#include "platform/FrameScaler.h"

#include <algorithm>
#include <cstring>

#include "platform/Screen.h"

namespace platform {
namespace {

// a + (b - a) * weight / 256 on the three 8-bit channels at once: red and blue share one
// multiplication, green has its own, and the spare bits between them take the carries. P is
// one pixel or a vector of four.
template <typename P>
inline P Blend(P a, P b, P weight) {
  const P keep = 256 - weight;
  const P rb = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
  const P g = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
  return rb | g;
}

using Four = std::uint32_t __attribute__((vector_size(16)));

Four Load(const std::uint32_t* at) {
  Four v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

void Store(std::uint32_t* at, Four v) { std::memcpy(at, &v, sizeof v); }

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
  // Each source row is filtered across once into one of the two row buffers, and each window
  // row blends the two its taps name.
  int aboveRow = -1, belowRow = -1;
  auto filter = [&](int sourceRow, std::vector<std::uint32_t>& out) {
    const Color* row = source + static_cast<std::ptrdiff_t>(sourceRow) * kScreenWidth;
    int x = left;
    for (; x + 4 <= right; x += 4) {
      const Tap* t = columns_.data() + x;
      const Four a{row[t[0].first], row[t[1].first], row[t[2].first], row[t[3].first]};
      const Four b{row[t[0].second], row[t[1].second], row[t[2].second], row[t[3].second]};
      const Four w{t[0].weight, t[1].weight, t[2].weight, t[3].weight};
      Store(out.data() + x, Blend(a, b, w));
    }
    for (; x < right; ++x) {
      const Tap& t = columns_[static_cast<std::size_t>(x)];
      out[static_cast<std::size_t>(x)] = Blend(row[t.first], row[t.second], t.weight);
    }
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
    int x = left;
    const Four w = Four{} + t.weight;
    for (; x + 4 <= right; x += 4) {
      Store(out + x, Blend(Load(above_.data() + x), Load(below_.data() + x), w));
    }
    for (; x < right; ++x) {
      const auto i = static_cast<std::size_t>(x);
      out[x] = Blend(above_[i], below_[i], t.weight);
    }
  }
  return Rect{left, top, right, bottom}.Offset(placed_.left, placed_.top);
}

}  // namespace platform
