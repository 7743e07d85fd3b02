// BMP pictures: loading 8 and 24-bit uncompressed files and bitmap resources, saving any
// surface, and probing picture files. Every offset and size from the file is checked before
// it is followed.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Resources.h"
#include "render/PictureProbe.h"
#include "render/Surface.h"

namespace render {
namespace {

// Turns bitmap bytes into a Surface and a Surface back into bitmap bytes. File and memory loads
// pass the 14-byte file header first, the resource load starts directly at the information header,
// and both end in LoadDib, which makes its checks on the data before it creates the surface.
// Saving builds the whole file in memory, in the field order that ParseInfo reads, and writes it
// in one call. The probe fills in a header without making a surface.
constexpr std::size_t kMaxBitmapFileBytes = std::size_t{160} << 20;
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

// Puts the value together byte by byte, low byte first, so neither the machine's byte order nor
// the alignment of p matters. The caller must have checked that the bytes are there.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Reads 40 bytes from p without a length check, so callers test the size first. Width and height
// are signed: a stored 0xFFFFFFFE becomes -2.
BitmapInfoHeader ParseInfo(const std::uint8_t* p) {
  BitmapInfoHeader h;
  h.size = U32(p);
  h.width = static_cast<std::int32_t>(U32(p + 4));
  h.height = static_cast<std::int32_t>(U32(p + 8));
  h.planes = U16(p + 12);
  h.bitCount = U16(p + 14);
  h.compression = U32(p + 16);
  h.sizeImage = U32(p + 20);
  h.xPelsPerMeter = static_cast<std::int32_t>(U32(p + 24));
  h.yPelsPerMeter = static_cast<std::int32_t>(U32(p + 28));
  h.clrUsed = U32(p + 32);
  h.clrImportant = U32(p + 36);
  return h;
}

// Loads the bitmap whose information header starts at infoAt inside `data`; the pixels start
// at pixelsAt, or right after the palette when pixelsAt is 0. Returns 1, or 0 with lastError.
int LoadDib(Surface& surface, std::span<const std::uint8_t> data, std::size_t infoAt,
            std::size_t pixelsAt) {
  auto fail = [&surface](int code) {
    surface.lastError = code;
    return 0;
  };
  // The first test keeps the unsigned subtraction from wrapping round: with 10 bytes and infoAt
  // 14, the difference would be huge and pass the second test.
  if (data.size() < infoAt || data.size() - infoAt < kInfoHeaderSize) return fail(kErrorBadData);
  const BitmapInfoHeader info = ParseInfo(data.data() + infoAt);
  // A header longer than 40 bytes is accepted; its extra fields are skipped, because the palette
  // is looked for at infoAt + info.size.
  if (info.size < kInfoHeaderSize || info.size > data.size() - infoAt) return fail(kErrorBadData);
  if (info.bitCount != 8 && info.bitCount != 24) return fail(kErrorDepth);
  if (info.compression != kBiRgb) return fail(kErrorCompressed);
  // A negative height marks rows stored from the top down.
  const bool topDown = info.height < 0;
  // Negated in 64 bits, since -2147483648 has no positive counterpart in 32.
  const std::int64_t h64 = topDown ? -static_cast<std::int64_t>(info.height) : info.height;
  if (info.width < 1 || h64 < 1) return fail(kErrorBadData);
  if (info.width > kMaxSurfaceSide || h64 > kMaxSurfaceSide) return fail(kErrorSizeRefused);
  const int w = info.width;
  const int h = static_cast<int>(h64);

  // Starts as zeros, so the entries a shorter palette does not supply are black.
  std::uint8_t quads[1024] = {};
  std::size_t paletteEnd = infoAt + info.size;
  if (info.bitCount == 8) {
    // A colour count of 0 stands for the full 256.
    const std::size_t colours = info.clrUsed == 0 ? 256 : info.clrUsed;
    // The limit of 256 bounds both the multiplication and the copy into quads. The subtraction
    // cannot wrap, as info.size was checked against the bytes left after infoAt.
    if (colours > 256 || colours * 4 > data.size() - paletteEnd) return fail(kErrorBadData);
    std::memcpy(quads, data.data() + paletteEnd, colours * 4);
    paletteEnd += colours * 4;
  }
  if (pixelsAt == 0) pixelsAt = paletteEnd;
  // Rows are stored padded to a multiple of 4 bytes. For w = 5 at 24 bits, (120 + 31) / 32 = 4, so
  // rowBytes is 16 while copyBytes is 15.
  const std::size_t rowBytes = ((static_cast<std::size_t>(w) * info.bitCount + 31) / 32) * 4;
  const std::size_t copyBytes = static_cast<std::size_t>(w) * (info.bitCount / 8);
  if (pixelsAt > data.size() || rowBytes * static_cast<std::size_t>(h) > data.size() - pixelsAt) {
    return fail(kErrorBadData);
  }
  // The data checks are all done by now, so a refused bitmap changes nothing in the surface but
  // lastError.
  if (surface.Create(w, h, info.bitCount) == 0) return fail(kErrorNoSurface);
  if (info.bitCount == 8) surface.SetPaletteFromRgbQuads(quads, 0);
  std::uint8_t* pixels = surface.Lock();
  for (int r = 0; r < h; ++r) {
    // Rows normally come bottom first: with h = 3, stored row 0 goes to y = 2.
    const int y = topDown ? r : h - 1 - r;
    // Copied row by row, as the surface's pitch need not equal the file's rowBytes. The padding is
    // left out.
    std::memcpy(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.pitch),
                data.data() + pixelsAt + static_cast<std::size_t>(r) * rowBytes, copyBytes);
  }
  surface.Unlock();
  return 1;
}

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF, which a signed char can give.
std::string Lower(const char* s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

int Surface::LoadBitmapMemory(std::span<const std::uint8_t> data) {
  if (data.size() < kFileHeaderSize + kInfoHeaderSize || data[0] != 'B' || data[1] != 'M') {
    lastError = kErrorBadData;
    return 0;
  }
  const std::size_t pixelsAt = U32(data.data() + 10);
  // Pixels cannot start inside the two headers. This also keeps 0 away from LoadDib, where it
  // would mean "right after the palette".
  if (pixelsAt < kFileHeaderSize + kInfoHeaderSize) {
    lastError = kErrorBadData;
    return 0;
  }
  return LoadDib(*this, data, kFileHeaderSize, pixelsAt);
}

int Surface::LoadDibMemory(std::span<const std::uint8_t> data) {
  return LoadDib(*this, data, 0, 0);
}

int Surface::LoadBitmapFile(const char* path, int) {
  std::vector<std::uint8_t> bytes;
  if (ReadPictureFile(path, bytes, kMaxBitmapFileBytes) == 0) return 0;
  return LoadBitmapMemory(bytes);
}

// The resource holds no file header, so its bytes go to LoadDibMemory and the pixels are taken to
// follow the palette.
int Surface::LoadBitmapResource(int resourceId) {
  const std::span<const std::uint8_t> bytes = platform::FindResource("BITMAP", resourceId);
  if (bytes.empty()) return 0;
  return LoadDibMemory(bytes);
}

int Surface::SaveBitmapFile(const char* path) {
  if (!HasPixels()) return 0;
  const int bpp = bitsPerPixel;
  // Saving can thus change the surface: an 8-bit one without a palette keeps the default palette
  // afterwards.
  if (bpp == 8 && !hasPalette_) SetDefaultPalette();
  const std::size_t rowBytes = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
  const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(height);
  // 16-bit pictures carry their channel masks, so that 565 reads back as 565.
  const std::size_t extra = bpp == 8 ? 1024 : bpp == 16 ? 12 : 0;
  // Gives 54 + 1024 = 1078 for 8 bits, 54 + 12 = 66 for 16 bits and 54 for the rest. The bytes
  // written before the pixels must add up to exactly this.
  const std::size_t offset = kFileHeaderSize + kInfoHeaderSize + extra;

  std::vector<std::uint8_t> out;
  out.reserve(offset + pixelBytes);
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<std::uint32_t>(offset + pixelBytes));
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(offset));
  Put32(out, kInfoHeaderSize);
  Put32(out, static_cast<std::uint32_t>(width));
  // A positive height declares the rows bottom first, which the pixel loop below has to match.
  Put32(out, static_cast<std::uint32_t>(height));
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(bpp));
  Put32(out, bpp == 16 ? kBiBitfields : kBiRgb);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, bpp == 8 ? 256 : 0);
  Put32(out, bpp == 8 ? 256 : 0);
  if (bpp == 8) {
    // Blue, green, red and a zero byte per entry is the stored order of a bitmap palette.
    for (const PaletteEntry& e : palette_) {
      out.push_back(e.blue);
      out.push_back(e.green);
      out.push_back(e.red);
      out.push_back(0);
    }
  } else if (bpp == 16) {
    Put32(out, format_.redMask);
    Put32(out, format_.greenMask);
    Put32(out, format_.blueMask);
  }
  const std::size_t copyBytes = static_cast<std::size_t>(width) * BytesPerPixel();
  for (int y = height - 1; y >= 0; --y) {
    const std::uint8_t* row = pixels_.data() + static_cast<std::size_t>(y) * pitch;
    out.insert(out.end(), row, row + copyBytes);
    // Fills the row up to rowBytes: 3 pixels at 24 bits are 9 bytes and get 3 zeros.
    out.insert(out.end(), rowBytes - copyBytes, 0);
  }
  return platform::WriteWholeFile(path, out) ? 1 : 0;
}

// The kind is judged by the name alone and the extension may stand anywhere in the path, so
// "a.jpg.bmp" counts as JPEG. Without info the file is not even opened.
int ProbeImageFile(const char* path, BitmapInfoHeader* info) {
  const std::string lower = Lower(path);
  const bool jpeg =
      lower.find(".jpg") != std::string::npos || lower.find(".jpeg") != std::string::npos;
  int bits = jpeg ? kProbeJpeg : kProbeBitmap;
  if (info == nullptr) return bits;
  std::vector<std::uint8_t> bytes;
  if (platform::ReadWholeFile(path, bytes, kMaxBitmapFileBytes) != platform::ReadResult::Ok) {
    return bits | kProbeNotOpened;
  }
  if (jpeg) {
    int w = 0;
    int h = 0;
    // When no size can be read, info keeps what the caller put there and the result is still
    // kProbeJpeg.
    if (ReadJpegSize(bytes, w, h)) {
      *info = BitmapInfoHeader{};
      info->size = kInfoHeaderSize;
      info->width = w;
      info->height = h;
      info->planes = 1;
      info->bitCount = 24;
    }
    return bits;
  }
  if (bytes.size() >= kFileHeaderSize + kInfoHeaderSize) {
    *info = ParseInfo(bytes.data() + kFileHeaderSize);
    // Rounds the width up to a multiple of 4: 5 becomes 8, and 8 stays. Widths out of range are
    // passed on as stored, so the addition cannot overflow.
    if (info->width > 0 && info->width <= kMaxSurfaceSide) info->width = (info->width + 3) & ~3;
  }
  return bits;
}

}  // namespace render
