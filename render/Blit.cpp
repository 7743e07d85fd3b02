// The clipped blit: same-depth copies (stretched and rotated when asked), keyed copies, and
// software conversion between depths.
//
// Each rectangle is clipped to its own surface independently, so a destination cut at an edge
// receives the whole source squeezed into what is left. Stretching is nearest-neighbour:
// destination pixel i takes source pixel floor(i x sw / dw). Rotation 1 turns the source a
// quarter clockwise, 2 a half, 3 a quarter counter-clockwise, before it is stretched into the
// destination rectangle. A key is compared as the raw pixel value: the index on 8-bit
// destinations, colorKeyValue on the others.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/Surface.h"

namespace render {
namespace {

void ClipTo(Rect& r, int w, int h) {
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, w);
  r.bottom = std::min(r.bottom, h);
}

bool IsEmpty(const Rect& r) { return r.Width() <= 0 || r.Height() <= 0; }

template <int B>
std::uint32_t Load(const std::uint8_t* p) {
  if constexpr (B == 1) {
    return p[0];
  } else if constexpr (B == 2) {
    return static_cast<std::uint32_t>(p[0] | (p[1] << 8));
  } else if constexpr (B == 3) {
    return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
  } else {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  }
}

template <int B>
void CopyPixel(std::uint8_t* d, const std::uint8_t* s) {
  std::memcpy(d, s, B);
}

// Same-depth copy of source rectangle s onto destination rectangle d, with stretch, rotation
// and an optional key.
template <int B>
void StretchCopy(std::uint8_t* dst, int dstPitch, const Rect& d, const std::uint8_t* src,
                 int srcPitch, const Rect& s, int rotation, bool keyed, std::uint32_t key) {
  const int dw = d.Width();
  const int dh = d.Height();
  const int sw = s.Width();
  const int sh = s.Height();
  // Size of the rotated source, which is what gets stretched into d.
  const bool sideways = rotation == 1 || rotation == 3;
  const int rw = sideways ? sh : sw;
  const int rh = sideways ? sw : sh;

  if (rotation == 0 && !keyed && dw == sw && dh == sh) {
    for (int j = 0; j < dh; ++j) {
      std::memcpy(dst + static_cast<std::size_t>(d.top + j) * dstPitch +
                      static_cast<std::size_t>(d.left) * B,
                  src + static_cast<std::size_t>(s.top + j) * srcPitch +
                      static_cast<std::size_t>(s.left) * B,
                  static_cast<std::size_t>(dw) * B);
    }
    return;
  }

  if (rotation == 0 && dw == sw && dh == sh) {
    // The keyed copy at natural size: every card the game draws.
    for (int j = 0; j < dh; ++j) {
      std::uint8_t* out = dst + static_cast<std::size_t>(d.top + j) * dstPitch +
                          static_cast<std::size_t>(d.left) * B;
      const std::uint8_t* in = src + static_cast<std::size_t>(s.top + j) * srcPitch +
                               static_cast<std::size_t>(s.left) * B;
      for (int i = 0; i < dw; ++i, in += B, out += B) {
        if (Load<B>(in) != key) CopyPixel<B>(out, in);
      }
    }
    return;
  }

  std::vector<int> us(static_cast<std::size_t>(dw));
  for (int i = 0; i < dw; ++i) {
    us[static_cast<std::size_t>(i)] = static_cast<int>(static_cast<std::int64_t>(i) * rw / dw);
  }
  for (int j = 0; j < dh; ++j) {
    const int v = static_cast<int>(static_cast<std::int64_t>(j) * rh / dh);
    std::uint8_t* out =
        dst + static_cast<std::size_t>(d.top + j) * dstPitch + static_cast<std::size_t>(d.left) * B;
    for (int i = 0; i < dw; ++i, out += B) {
      const int u = us[static_cast<std::size_t>(i)];
      int x = u;
      int y = v;
      switch (rotation) {
        case 1:
          x = v;
          y = sh - 1 - u;
          break;
        case 2:
          x = sw - 1 - u;
          y = sh - 1 - v;
          break;
        case 3:
          x = sw - 1 - v;
          y = u;
          break;
        default:
          break;
      }
      const std::uint8_t* in = src + static_cast<std::size_t>(s.top + y) * srcPitch +
                               static_cast<std::size_t>(s.left + x) * B;
      if (keyed && Load<B>(in) == key) continue;
      CopyPixel<B>(out, in);
    }
  }
}

void SameDepthCopy(Surface& dst, const Surface& src, const Rect& d, const Rect& s, int rotation,
                   bool keyed, std::uint32_t key) {
  std::uint8_t* out = dst.LockArea(d);
  const std::uint8_t* in = src.Bits();
  switch (dst.BytesPerPixel()) {
    case 1:
      StretchCopy<1>(out, dst.pitch, d, in, src.pitch, s, rotation, keyed, key);
      break;
    case 2:
      StretchCopy<2>(out, dst.pitch, d, in, src.pitch, s, rotation, keyed, key);
      break;
    case 3:
      StretchCopy<3>(out, dst.pitch, d, in, src.pitch, s, rotation, keyed, key);
      break;
    case 4:
      StretchCopy<4>(out, dst.pitch, d, in, src.pitch, s, rotation, keyed, key);
      break;
    default:
      break;
  }
  dst.Unlock();
}

// Depth conversion without stretching: the block that fits both clipped rectangles, from
// their corners.
void ConvertCopy(Surface& dst, const Surface& src, const Rect& d, const Rect& s) {
  const int w = std::min(d.Width(), s.Width());
  const int h = std::min(d.Height(), s.Height());
  const int sb = src.BytesPerPixel();
  const int db = dst.BytesPerPixel();
  auto srcRow = [&](int j) {
    return src.Bits() + static_cast<std::size_t>(s.top + j) * src.pitch +
           static_cast<std::size_t>(s.left) * sb;
  };
  auto dstRow = [&](std::uint8_t* base, int j) {
    return base + static_cast<std::size_t>(d.top + j) * dst.pitch +
           static_cast<std::size_t>(d.left) * db;
  };
  const bool to555 = dst.Format().redMask == 0x7C00;
  const Rect written{d.left, d.top, d.left + w, d.top + h};

  if (sb == 1 && (db == 3 || db == 2)) {
    if (!src.HasPalette()) return;
    const Palette& pal = src.PaletteRef();
    std::uint8_t* base = dst.LockArea(written);
    if (db == 3) {
      for (int j = 0; j < h; ++j) {
        const std::uint8_t* in = srcRow(j);
        std::uint8_t* out = dstRow(base, j);
        for (int i = 0; i < w; ++i, out += 3) {
          const PaletteEntry& e = pal[in[i]];
          out[0] = e.blue;
          out[1] = e.green;
          out[2] = e.red;
        }
      }
    } else {
      std::array<std::uint16_t, 256> table;
      for (std::size_t k = 0; k < 256; ++k) {
        table[k] = static_cast<std::uint16_t>(
            dst.ToPixel16((pal[k].red << 16) | (pal[k].green << 8) | pal[k].blue));
      }
      for (int j = 0; j < h; ++j) {
        const std::uint8_t* in = srcRow(j);
        std::uint8_t* out = dstRow(base, j);
        for (int i = 0; i < w; ++i) std::memcpy(out + 2 * i, &table[in[i]], 2);
      }
    }
    dst.Unlock();
    return;
  }
  if (sb == 4 && db == 3) {
    std::uint8_t* base = dst.LockArea(written);
    for (int j = 0; j < h; ++j) {
      const std::uint8_t* in = srcRow(j);
      std::uint8_t* out = dstRow(base, j);
      for (int i = 0; i < w; ++i) std::memcpy(out + 3 * i, in + 4 * i, 3);
    }
    dst.Unlock();
    return;
  }
  if ((sb == 3 || sb == 4) && db == 2) {
    std::uint8_t* base = dst.LockArea(written);
    for (int j = 0; j < h; ++j) {
      const std::uint8_t* in = srcRow(j);
      std::uint8_t* out = dstRow(base, j);
      for (int i = 0; i < w; ++i, in += sb) {
        const unsigned b = in[0];
        const unsigned g = in[1];
        const unsigned r = in[2];
        const unsigned p = to555 ? 0x8000u | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)
                                 : ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
        out[2 * i] = static_cast<std::uint8_t>(p);
        out[2 * i + 1] = static_cast<std::uint8_t>(p >> 8);
      }
    }
    dst.Unlock();
    return;
  }
  if (sb == 2 && db == 3) {
    const bool from555 = src.Format().redMask == 0x7C00;
    std::uint8_t* base = dst.LockArea(written);
    for (int j = 0; j < h; ++j) {
      const std::uint8_t* in = srcRow(j);
      std::uint8_t* out = dstRow(base, j);
      for (int i = 0; i < w; ++i, out += 3) {
        const int p = in[2 * i] | (in[2 * i + 1] << 8);
        const int rgb = from555 ? Rgb555To888(p) : Rgb565To888(p);
        out[0] = static_cast<std::uint8_t>(rgb);
        out[1] = static_cast<std::uint8_t>(rgb >> 8);
        out[2] = static_cast<std::uint8_t>(rgb >> 16);
      }
    }
    dst.Unlock();
  }
  // Every other pair of depths draws nothing.
}

}  // namespace

void Surface::Blit(const Surface& src, int dx, int dy, int sx, int sy, int sw, int sh, int dw,
                   int dh, int rotation) {
  if (!HasPixels() || !src.HasPixels()) return;
  if (sw == 0) sw = src.width;
  if (sh == 0) sh = src.height;
  if (dw == -1) dw = sw;
  if (dh == -1) dh = sh;
  // Corners and sizes are ints from callers; 64-bit sums keep far-off rectangles from wrapping.
  auto makeRect = [](std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
    auto cap = [](std::int64_t v) {
      return static_cast<int>(
          std::clamp<std::int64_t>(v, -(std::int64_t{1} << 30), std::int64_t{1} << 30));
    };
    return Rect{cap(x), cap(y), cap(x + w), cap(y + h)};
  };
  Rect d = makeRect(std::int64_t{dx} + originX, std::int64_t{dy} + originY, dw, dh);
  Rect s = makeRect(std::int64_t{sx} + src.originX, std::int64_t{sy} + src.originY, sw, sh);
  ClipTo(d, width, height);
  ClipTo(s, src.width, src.height);
  if (IsEmpty(d) || IsEmpty(s)) return;
  if (rotation < 0 || rotation > 3) rotation = 0;

  if (&src == this) {
    // A surface drawn onto itself reads from a copy of the source rectangle, so that
    // overlapping rectangles come out as if the whole source had been read first.
    Surface copy;
    if (copy.CreateCompatible(*this, s.Width(), s.Height()) == 0) return;
    std::uint8_t* out = copy.Lock();
    const std::size_t rowBytes = static_cast<std::size_t>(s.Width()) * BytesPerPixel();
    for (int j = 0; j < s.Height(); ++j) {
      std::memcpy(out + static_cast<std::size_t>(j) * copy.pitch,
                  RawRow(s.top + j) + static_cast<std::size_t>(s.left) * BytesPerPixel(), rowBytes);
    }
    copy.Unlock();
    const bool keyed = colorKeyIndex != -1;
    std::uint32_t key =
        static_cast<std::uint32_t>(bitsPerPixel == 8 ? colorKeyIndex : colorKeyValue);
    if (BytesPerPixel() < 4) key &= (std::uint32_t{1} << (8 * BytesPerPixel())) - 1;
    SameDepthCopy(*this, copy, d, Rect{0, 0, s.Width(), s.Height()}, rotation, keyed, key);
    return;
  }

  if (src.colorKeyIndex != -1) {
    if (src.bitsPerPixel != bitsPerPixel) return;
    const int b = BytesPerPixel();
    std::uint32_t key =
        static_cast<std::uint32_t>(bitsPerPixel == 8 ? src.colorKeyIndex : src.colorKeyValue);
    if (b < 4) key &= (std::uint32_t{1} << (8 * b)) - 1;
    SameDepthCopy(*this, src, d, s, rotation, true, key);
    return;
  }
  if (src.bitsPerPixel == bitsPerPixel) {
    SameDepthCopy(*this, src, d, s, rotation, false, 0);
    return;
  }
  ConvertCopy(*this, src, d, s);
}

void Surface::DrawTo(Surface& dest, int dx, int dy, int sx, int sy, int sw, int sh, int dw, int dh,
                     int rotation) const {
  dest.Blit(*this, dx, dy, sx, sy, sw, sh, dw, dh, rotation);
}

void Surface::BlitRect(const Surface& src, const Rect& dstRect, const Rect& srcRect, int rotation) {
  Rect d = dstRect;
  Rect s = srcRect;
  if (d.left < 0) {
    s.left -= d.left;
    d.left = 0;
  }
  if (d.top < 0) {
    s.top -= d.top;
    d.top = 0;
  }
  if (d.right > width) {
    s.right -= d.right - width;
    d.right = width;
  }
  if (d.bottom > height) {
    s.bottom -= d.bottom - height;
    d.bottom = height;
  }
  // A source cut to nothing would read as "the whole source" in Blit's defaults.
  if (s.Width() <= 0 || s.Height() <= 0 || d.Width() <= 0 || d.Height() <= 0) return;
  Blit(src, d.left, d.top, s.left, s.top, s.Width(), s.Height(), d.Width(), d.Height(), rotation);
}

}  // namespace render
