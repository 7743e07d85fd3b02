// Surface creation, locking, fills, colour keys, corner rounding, rotation and palettes.
#include "render/Surface.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/Files.h"
#include "render/TdaImage.h"

namespace render {
namespace {

// Owns the pixel memory of a surface and does the basic work on it: creation, locking, clipped
// reads and writes, fills, rotation and palette changes. Creation checks the size, sets the pitch
// and marks the whole surface changed; later writes widen that changed rectangle, which a consumer
// reads and then resets. Pixel access goes through byte-wise load and store helpers, so the same
// loops serve 1 to 4 bytes per pixel. The palette setters meet in one routine, except for the grey
// ramp, which is installed directly.
void StorePixel(std::uint8_t* p, int bytes, std::uint32_t value) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Builds the value from the low byte up, so the 24-bit bytes 10 20 30 (hex) read as 0x302010. This
// matches StorePixel and needs no alignment.
std::uint32_t LoadPixel(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return v;
}

// Cuts a rectangle to [0, w) x [0, h).
void ClipTo(Rect& r, int w, int h) {
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, w);
  r.bottom = std::min(r.bottom, h);
}

}  // namespace

// Rounds up to a multiple of 4: 5 pixels at 24 bits take 15 bytes and get a pitch of 16. Callers
// treat 0 as a refusal.
std::size_t SurfacePitch(int w, int bitsPerPixel) {
  if (w < 1 || w > kMaxSurfaceSide || bitsPerPixel < 8 || bitsPerPixel % 8 != 0) return 0;
  const std::size_t row = static_cast<std::size_t>(w) * static_cast<std::size_t>(bitsPerPixel / 8);
  return (row + 3) & ~std::size_t{3};
}

Surface::Surface() = default;

Surface::Surface(const char* bitmapPath) { LoadBitmapFile(bitmapPath, 0); }

Surface::~Surface() = default;

// The old block is freed before the new size is checked, so a refused request leaves the surface
// without pixels. On success the new pixels are all 0.
int Surface::Allocate(int w, int h, const SurfaceFormat& format) {
  pixels_.clear();
  pixels_.shrink_to_fit();
  lockedPixels_ = nullptr;
  const std::size_t rowPitch = SurfacePitch(w, format.bitsPerPixel);
  // Dividing the cap by h, instead of multiplying pitch by h, keeps the test itself from
  // overflowing; h < 1 is ruled out first, so the division is never by zero.
  if (rowPitch == 0 || h < 1 || h > kMaxSurfaceSide ||
      rowPitch > kMaxSurfaceBytes / static_cast<std::size_t>(h)) {
    return 0;
  }
  pixels_.assign(rowPitch * static_cast<std::size_t>(h), 0);
  format_ = format;
  width = requestedWidth = w;
  height = requestedHeight = h;
  pitch = static_cast<int>(rowPitch);
  bitsPerPixel = format.bitsPerPixel;
  originX = originY = 0;
  changed_ = {0, 0, w, h};
  return 1;
}

int Surface::ReadPictureFile(const char* path, std::vector<std::uint8_t>& bytes,
                             std::size_t maxBytes) {
  switch (platform::ReadWholeFile(path, bytes, maxBytes)) {
    case platform::ReadResult::Ok:
      return 1;
    case platform::ReadResult::NotOpened:
      lastError = kErrorNotOpened;
      return 0;
    case platform::ReadResult::TooLarge:
      lastError = kErrorSizeRefused;
      return 0;
    default:
      lastError = kErrorBadData;
      return 0;
  }
}

// When size and format already match, the pixels stay as they are, so a caller that needs an empty
// surface must fill it afterwards.
int Surface::Create(int w, int h, int bpp) {
  const SurfaceFormat format = FormatForDepth(bpp);
  if (format.bitsPerPixel == 0) return 0;
  // The whole format decides reuse, so a 555 request never keeps a 565 surface.
  if (HasPixels() && w == width && h == height && format == format_) return 1;
  return Allocate(w, h, format);
}

int Surface::CreateCompatible(const Surface& like, int w, int h) {
  const SurfaceFormat format = like.format_;
  if (format.bitsPerPixel == 0) return 0;
  return Allocate(w == -1 ? like.width : w, h == -1 ? like.height : h, format);
}

int Surface::Attach(std::vector<std::uint8_t> pixels, int w, int h, int rowPitch,
                    const SurfaceFormat& format) {
  // Everything is checked before any member changes, so a refused block leaves the surface as it
  // was. A pitch wider than the usual one is accepted if the block holds pitch x h bytes.
  const std::size_t minPitch = SurfacePitch(w, format.bitsPerPixel);
  if (minPitch == 0 || h < 1 || h > kMaxSurfaceSide || rowPitch < 0 ||
      static_cast<std::size_t>(rowPitch) < minPitch ||
      static_cast<std::size_t>(rowPitch) > kMaxSurfaceBytes / static_cast<std::size_t>(h) ||
      pixels.size() < static_cast<std::size_t>(rowPitch) * static_cast<std::size_t>(h)) {
    return 0;
  }
  pixels_ = std::move(pixels);
  lockedPixels_ = nullptr;
  format_ = format;
  width = requestedWidth = w;
  height = requestedHeight = h;
  pitch = rowPitch;
  bitsPerPixel = format.bitsPerPixel;
  changed_ = {0, 0, w, h};
  return 1;
}

// The width, height and format keep their last values, so HasPixels is the test for a usable
// surface, not the size.
void Surface::Release() {
  pixels_.clear();
  pixels_.shrink_to_fit();
  lockedPixels_ = nullptr;
  hasPalette_ = false;
  changed_ = {};
}

std::uint8_t* Surface::Lock() { return LockArea({0, 0, width, height}); }

// The pointer returned is the start of the whole surface, not of the area. A call on a surface
// already locked returns the same pointer but still adds its area to the changed rectangle.
std::uint8_t* Surface::LockArea(const Rect& area) {
  if (lockedPixels_ == nullptr && HasPixels()) lockedPixels_ = pixels_.data();
  if (lockedPixels_ != nullptr) NoteChanged(area);
  return lockedPixels_;
}

// Clipping comes first so that off-surface writes cannot stretch the changed area. It is const
// because the area is mutable bookkeeping.
void Surface::NoteChanged(const Rect& area) const {
  Rect r = area;
  ClipTo(r, width, height);
  if (r.right <= r.left || r.bottom <= r.top) return;
  changed_ = UnionOf(changed_, r);
}

// One rectangle must cover both, so it may hold untouched pixels: {0,0,2,2} and {5,5,6,6} give
// {0,0,6,6}.
Rect UnionOf(const Rect& a, const Rect& b) {
  if (a.right <= a.left || a.bottom <= a.top) return b;
  if (b.right <= b.left || b.bottom <= b.top) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

void Surface::Unlock() { lockedPixels_ = nullptr; }

std::uint32_t Surface::ReadPixel(int x, int y) const {
  if (!HasPixels() || x < 0 || y < 0 || x >= width || y >= height) return 0;
  const int b = BytesPerPixel();
  return LoadPixel(
      pixels_.data() + static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x) * b, b);
}

void Surface::WritePixel(int x, int y, std::uint32_t value) {
  if (!HasPixels() || x < 0 || y < 0 || x >= width || y >= height) return;
  const int b = BytesPerPixel();
  NoteChanged({x, y, x + 1, y + 1});
  StorePixel(RawRow(y) + static_cast<std::size_t>(x) * b, b, value);
}

// The caller sees its rectangle clipped afterwards. An area that clips to nothing counts as
// success, unlike a surface without pixels.
int Surface::Fill(int pixelValue, Rect* rect) {
  if (!HasPixels()) return 0;
  Rect whole{0, 0, width, height};
  Rect& r = rect != nullptr ? *rect : whole;
  ClipTo(r, width, height);
  if (r.right <= r.left || r.bottom <= r.top) return 1;
  const int b = BytesPerPixel();
  const std::size_t span = static_cast<std::size_t>(r.Width()) * b;
  NoteChanged(r);
  std::uint8_t* first = RawRow(r.top) + static_cast<std::size_t>(r.left) * b;
  // Only the top row is built pixel by pixel; the rows below are copies of it, which works for
  // 3-byte pixels too.
  for (int x = 0; x < r.Width(); ++x) {
    StorePixel(first + static_cast<std::size_t>(x) * b, b, static_cast<std::uint32_t>(pixelValue));
  }
  for (int y = r.top + 1; y < r.bottom; ++y) {
    std::memcpy(RawRow(y) + static_cast<std::size_t>(r.left) * b, first, span);
  }
  return 1;
}

int Surface::ReplaceColor(int from, int to, const Rect* rect) {
  if (!HasPixels()) return 1;
  Rect r = rect != nullptr ? *rect : Rect{0, 0, width, height};
  ClipTo(r, width, height);
  const int b = BytesPerPixel();
  // Values are cut to the pixel's width so that they compare equal to what LoadPixel returns: at 8
  // bits, -1 becomes 0xFF. Four bytes need their own case because shifting a 32-bit value by 32 is
  // undefined.
  const std::uint32_t mask =
      b >= 4 ? std::numeric_limits<std::uint32_t>::max() : (std::uint32_t{1} << (8 * b)) - 1;
  const std::uint32_t f = static_cast<std::uint32_t>(from) & mask;
  const std::uint32_t t = static_cast<std::uint32_t>(to) & mask;
  NoteChanged(r);
  for (int y = r.top; y < r.bottom; ++y) {
    std::uint8_t* p = RawRow(y) + static_cast<std::size_t>(r.left) * b;
    for (int x = r.left; x < r.right; ++x, p += b) {
      if (LoadPixel(p, b) == f) StorePixel(p, b, t);
    }
  }
  return 1;
}

void Surface::RoundCorners() {
  if (!HasPixels() || bitsPerPixel == 8) return;
  // Pixels that already hold 1 become 0 first; otherwise they would match the key and turn
  // transparent along with the corners.
  ReplaceColor(1, 0);
  colorKeyIndex = 1;
  colorKeyValue = 1;
  const int w = width;
  const int h = height;
  const Point corners[12] = {{0, 0},     {1, 0},         {0, 1},         {0, h - 2},
                             {0, h - 1}, {1, h - 1},     {w - 2, 0},     {w - 1, 0},
                             {w - 1, 1}, {w - 2, h - 1}, {w - 1, h - 1}, {w - 1, h - 2}};
  // On very small surfaces some of these points fall outside; WritePixel drops them.
  for (const Point& p : corners) WritePixel(p.x, p.y, 1);
}

// A source of 4 x 3 needs a destination of 3 x 4. Its pixel (0, 0) goes to (2, 0) for one turn and
// to (0, 3) for three. Any mismatch in size, depth or turn count returns without drawing.
void Surface::RotateInto(Surface& dest, int quarterTurns) const {
  if (!HasPixels() || !dest.HasPixels() || dest.bitsPerPixel != bitsPerPixel) return;
  if (quarterTurns != 1 && quarterTurns != 3) return;
  if (dest.width != height || dest.height != width) return;
  const int b = BytesPerPixel();
  std::uint8_t* out = dest.Lock();
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = pixels_.data() + static_cast<std::size_t>(y) * pitch;
    for (int x = 0; x < width; ++x, in += b) {
      const int dx = quarterTurns == 1 ? dest.width - 1 - y : y;
      const int dy = quarterTurns == 1 ? x : dest.height - 1 - x;
      std::memcpy(
          out + static_cast<std::size_t>(dy) * dest.pitch + static_cast<std::size_t>(dx) * b, in,
          static_cast<std::size_t>(b));
    }
  }
  dest.Unlock();
}

// Pure red 0xFF0000 becomes 0xFC00 in 555, where the converter also sets the top bit, and 0xF800
// in 565.
int Surface::ToPixel16(int rgb) const {
  return format_.redMask == 0x7C00 ? Rgb888To555(rgb) : Rgb888To565(rgb);
}

// The low bits lost in packing come back as 0, so 565 white 0xFFFF gives 0xF8FCF8, not 0xFFFFFF.
int Surface::FromPixel16(int pixel) const {
  return Is555() ? Rgb555To888(pixel) : Rgb565To888(pixel);
}

int Surface::Is555() const { return bitsPerPixel == 16 && format_.redMask == 0x7C00 ? 1 : 0; }

// Sets flags to 2 in the caller's own array as well, so callers holding a const or shared palette
// pass a copy.
int Surface::SetPaletteEntries(Palette& entries, int clearFirst) {
  if (bitsPerPixel != 8) return 1;
  for (PaletteEntry& e : entries) e.flags = 2;
  if (clearFirst != 0) Fill(0);
  palette_ = entries;
  hasPalette_ = true;
  return 1;
}

void Surface::SetDefaultPalette() {
  if (bitsPerPixel != 8) return;
  Palette grey;
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    grey[static_cast<std::size_t>(i)] = {v, v, v, 2};
  }
  palette_ = grey;
  hasPalette_ = true;
}

int Surface::CopyPaletteFrom(const Surface& source, int clearFirst) {
  if (bitsPerPixel != 8) return 1;
  // A source without a palette gives the grey ramp, and clearFirst has no effect on this path.
  if (!source.hasPalette_) {
    SetDefaultPalette();
    return 1;
  }
  Palette entries = source.palette_;
  SetPaletteEntries(entries, clearFirst);
  return 1;
}

void Surface::SetPaletteFromImage(const TDAImage& image, int clearFirst) {
  const std::uint8_t* rgb = image.PaletteBytes();
  if (rgb == nullptr) return;
  SetPaletteFromRgbSource(std::span<const std::uint8_t, 768>(rgb, 768), clearFirst);
}

// Quads are stored blue, green, red, reserved, so the order is turned round here; the 768-byte
// form below is already red first.
void Surface::SetPaletteFromRgbQuads(std::span<const std::uint8_t, 1024> quads, int clearFirst) {
  Palette entries;
  for (std::size_t i = 0; i < 256; ++i) {
    entries[i] = {quads[4 * i + 2], quads[4 * i + 1], quads[4 * i], 0};
  }
  SetPaletteEntries(entries, clearFirst);
}

void Surface::SetPaletteFromRgbSource(std::span<const std::uint8_t, 768> rgb, int clearFirst) {
  Palette entries;
  for (std::size_t i = 0; i < 256; ++i) {
    entries[i] = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 0};
  }
  SetPaletteEntries(entries, clearFirst);
}

void Surface::SetBuiltInPalette() {
  Palette entries = BuiltInPalette();
  SetPaletteEntries(entries, 0);
}

int Surface::GetPaletteEntries(Palette& out) const {
  if (bitsPerPixel != 8 || !hasPalette_) return 0;
  out = palette_;
  return 1;
}

}  // namespace render
