// Loading, converting and drawing TDA images.
#include "render/TdaImage.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <utility>

#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "render/Surface.h"

namespace render {
namespace {

using tda::ReadU16;
using tda::ReadU32;

// The largest TDA file the loader reads.
constexpr std::size_t kMaxTdaFileBytes = std::size_t{64} << 20;

// Reads one row code; advances p past the code byte or bytes. Rows are validated, so the
// invalid count form never occurs here.
inline void ReadCode(const std::uint8_t*& p, int& kind, std::size_t& count) {
  // The bytes are read without a bounds check; callers rely on ValidateRow having rejected rows
  // that end inside a code.
  const std::uint8_t b = *p++;
  kind = b & 3;
  switch (b & 0x0C) {
    case 0x00:
      count = b >> 4;
      break;
    case 0x04:
      count = *p++;
      break;
    default:
      // For 0x1B 0x2C the high nibble gives 0x100 and the next byte 0x2C, a literal group of 300.
      count = (static_cast<std::size_t>(b & 0xF0) << 4) | *p++;
      break;
  }
}

// Brings a pixel of any format to one 0xRRGGBB integer, the form WriteColour takes. The palette is
// read only for Indexed8, where index 2 starts at byte 6.
int ColourOf(const std::uint8_t* src, PixelFormat format, const std::uint8_t* palette) {
  switch (format) {
    case PixelFormat::Indexed8: {
      const std::uint8_t* e = palette + 3 * static_cast<std::size_t>(src[0]);
      return (e[0] << 16) | (e[1] << 8) | e[2];
    }
    case PixelFormat::Rgb555:
      return Rgb555To888(src[0] | (src[1] << 8));
    case PixelFormat::Rgb565:
      return Rgb565To888(src[0] | (src[1] << 8));
    default:
      // Pixels of 24 and 32 bits are stored blue first, and the fourth byte of a 32-bit pixel is
      // ignored.
      return (src[2] << 16) | (src[1] << 8) | src[0];
  }
}

void WriteColour(std::uint8_t* dst, PixelFormat format, int rgb) {
  switch (format) {
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565: {
      const int p = format == PixelFormat::Rgb555 ? Rgb888To555(rgb) : Rgb888To565(rgb);
      dst[0] = static_cast<std::uint8_t>(p);
      dst[1] = static_cast<std::uint8_t>(p >> 8);
      break;
    }
    case PixelFormat::Rgb24:
    case PixelFormat::Rgb32:
      dst[0] = static_cast<std::uint8_t>(rgb);
      dst[1] = static_cast<std::uint8_t>(rgb >> 8);
      dst[2] = static_cast<std::uint8_t>(rgb >> 16);
      if (format == PixelFormat::Rgb32) dst[3] = 0;
      break;
    // An RGB value has no direct Indexed8 form, so nothing is written. ConvertTo refuses that
    // target before it converts any pixels.
    default:
      break;
  }
}

std::size_t FrameSizeOf(const std::uint8_t* frame) { return ReadU32(frame); }
std::size_t RowsOf(const std::uint8_t* frame) { return ReadU16(frame + 10); }

// Start and length of stored row i of a frame.
const std::uint8_t* StoredRow(const std::uint8_t* frame, std::size_t i, std::size_t& length) {
  // Row offsets count from the end of the row table. In a frame of 100 bytes with 3 rows the area
  // starts at 32, so a last row starting at 50 ends at 68 and is 18 bytes long.
  const std::size_t rows = RowsOf(frame);
  const std::size_t area = tda::kFrameHeaderSize + 4 * rows;
  const std::size_t start = ReadU32(frame + tda::kFrameHeaderSize + 4 * i);
  const std::size_t end = i + 1 < rows ? ReadU32(frame + tda::kFrameHeaderSize + 4 * (i + 1))
                                       : FrameSizeOf(frame) - area;
  // Offsets out of order would make the unsigned subtraction wrap to a huge length, so such a row
  // is reported with length 0.
  length = end > start ? end - start : 0;
  return frame + area + start;
}

}  // namespace

PixelFormat TargetFormatOf(const Surface& surface) {
  switch (surface.bitsPerPixel) {
    case 16:
      // 0x7C00 is five red bits at positions 10 to 14, the 5-5-5 layout; any other mask is taken
      // as 5-6-5.
      return surface.Format().redMask == 0x7C00 ? PixelFormat::Rgb555 : PixelFormat::Rgb565;
    case 24:
      return PixelFormat::Rgb24;
    case 32:
      return PixelFormat::Rgb32;
    default:
      return PixelFormat::Indexed8;
  }
}

TDAImage::TDAImage() = default;

// The load result is dropped here, so a caller that must know it calls LoadFile itself.
TDAImage::TDAImage(const char* path) { LoadFile(path); }

TDAImage::TDAImage(std::uint16_t resourceId) { LoadResource(resourceId); }

TDAImage::~TDAImage() = default;

// Owned bytes are released, while resource bytes are only forgotten. The frame table is emptied
// too, because its pointers lead into the data.
void TDAImage::FreeData() {
  data_ = nullptr;
  size_ = 0;
  owned_.clear();
  owned_.shrink_to_fit();
  frames_.clear();
  fromResource_ = false;
}

int TDAImage::Adopt(std::vector<std::uint8_t> bytes) {
  // Validation comes before FreeData, so a malformed image leaves the current one in place.
  if (!tda::ValidateImage(bytes)) return 0;
  FreeData();
  owned_ = std::move(bytes);
  // The pointer is taken after the move, so that it refers to the storage owned_ now holds.
  data_ = owned_.data();
  size_ = owned_.size();
  return BuildFrameTable();
}

// Returns 1 on success, -1 when the file cannot be opened, and 0 for any other read failure or a
// malformed image. `out` is changed only on success.
int TDAImage::LoadTdaStream(std::vector<std::uint8_t>& out, const char* path) {
  std::vector<std::uint8_t> bytes;
  switch (platform::ReadWholeFile(path, bytes, kMaxTdaFileBytes)) {
    case platform::ReadResult::Ok:
      break;
    case platform::ReadResult::NotOpened:
      return -1;
    default:
      return 0;
  }
  if (!tda::ValidateImage(bytes)) return 0;
  out = std::move(bytes);
  return 1;
}

int TDAImage::LoadFile(const char* path) {
  std::vector<std::uint8_t> bytes;
  const int result = LoadTdaStream(bytes, path);
  // Only a file that cannot be opened brings up a message; malformed data returns 0 silently.
  // Either way the image loaded before is kept.
  if (result == -1) {
    platform::MessageBox(nullptr, std::string(path) + ": No such file, or sharing violation?",
                         "TDA Load Failure", platform::MbOk | platform::MbIconInformation);
    return -1;
  }
  if (result == 0) return 0;
  return Adopt(std::move(bytes));
}

int TDAImage::LoadMemory(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > kMaxTdaFileBytes) return 0;
  // The copy is made before the old data is freed, so the caller's buffer need not outlive the
  // call and may even lie inside this image's own data.
  return Adopt(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// Unlike the other loaders, this one makes no copy: data_ points straight at the resource bytes,
// which must stay available while the image uses them. A missing resource gives -1 and a malformed
// one 0.
int TDAImage::LoadResource(std::uint16_t id) {
  const std::span<const std::uint8_t> bytes = platform::FindResource("TDA", id);
  if (bytes.empty()) return -1;
  if (!tda::ValidateImage(bytes)) return 0;
  FreeData();
  data_ = bytes.data();
  size_ = bytes.size();
  fromResource_ = true;
  return BuildFrameTable();
}

// Turns the stored offsets into pointers into data_, so it must run again whenever data_ changes.
// Adopt, LoadResource and ConvertTo all end with it.
int TDAImage::BuildFrameTable() {
  frames_.clear();
  if (data_ == nullptr) return 0;
  const std::size_t n = ReadU16(data_ + 6);
  frames_.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    frames_.push_back(data_ + ReadU32(data_ + tda::kFrameTableOffset + 4 * i));
  }
  return 1;
}

int TDAImage::Width() const { return data_ != nullptr ? ReadU16(data_ + 2) : 0; }

int TDAImage::Height() const { return data_ != nullptr ? ReadU16(data_ + 4) : 0; }

std::uint16_t TDAImage::FrameWidth(int frame) const {
  if (frame < 0 || frame >= FrameCount()) return 0;
  return ReadU16(frames_[static_cast<std::size_t>(frame)] + 8);
}

std::uint16_t TDAImage::FrameHeight(int frame) const {
  if (frame < 0 || frame >= FrameCount()) return 0;
  return ReadU16(frames_[static_cast<std::size_t>(frame)] + 10);
}

TDAImage::Size TDAImage::FrameSize(int frame) const {
  return {FrameWidth(frame), FrameHeight(frame)};
}

PixelFormat TDAImage::Format() const {
  return data_ != nullptr ? static_cast<PixelFormat>(ReadU16(data_ + tda::kPixelFormatOffset))
                          : PixelFormat::Indexed8;
}

const std::uint8_t* TDAImage::PaletteBytes() const {
  return data_ != nullptr ? data_ + tda::kPaletteOffset : nullptr;
}

const std::uint8_t* TDAImage::RowData(int frame, int row, std::size_t* length) const {
  const int rows = FrameHeight(frame);
  // FrameHeight gives 0 for a frame out of range, so this test rejects a bad frame as well as a
  // bad row, and the index into frames_ below is valid.
  if (row < 0 || row >= rows) return nullptr;
  std::size_t len = 0;
  // Row 0 is the top of the picture but is stored last: with 10 rows it is stored row 9. The
  // pointer leads into the image data, so a later successful load or conversion makes it stale.
  const std::uint8_t* p = StoredRow(frames_[static_cast<std::size_t>(frame)],
                                    static_cast<std::size_t>(rows - 1 - row), len);
  if (length != nullptr) *length = len;
  return p;
}

int TDAImage::DrawFrame(Surface& target, int frame, int x, int y) {
  if (data_ == nullptr || frame < 0 || frame >= FrameCount()) return 0;
  const PixelFormat f = TargetFormatOf(target);
  // This converts the whole image in place, not just the frame being drawn, so further draws to
  // surfaces of the same format skip the work.
  if (Format() != f) ConvertTo(target);
  // Catches a conversion that did not happen, such as a true-colour image on an 8-bit surface.
  if (Format() != f) return 0;
  // The locked area and the blit both use coordinates with the surface origin added. Clipping to
  // the surface size is left to BlitFrame.
  const int left = x + target.originX;
  const int top = y + target.originY;
  std::uint8_t* pixels =
      target.LockArea({left, top, left + FrameWidth(frame), top + FrameHeight(frame)});
  if (pixels == nullptr) return 0;
  BlitFrame(pixels, frame, x + target.originX, y + target.originY, target.pitch, target.width,
            target.height);
  target.Unlock();
  return 0;
}

// Row codes count pixels, not bytes, so they are kept as they are and only the pixel data after
// them changes size. The new image is built beside the old one, so a return of 0 leaves the image
// as it was.
int TDAImage::ConvertTo(const Surface& target) {
  if (data_ == nullptr) return 0;
  const PixelFormat to = TargetFormatOf(target);
  const PixelFormat from = Format();
  if (to == from) return 1;
  if (to == PixelFormat::Indexed8) return 0;
  const std::size_t inBytes = static_cast<std::size_t>(BytesPerPixelOf(from));
  const std::size_t outBytes = static_cast<std::size_t>(BytesPerPixelOf(to));
  const std::size_t n = frames_.size();

  // First pass: the size of every converted frame.
  std::vector<std::size_t> newSizes(n);
  std::size_t total = tda::kFrameTableOffset + 4 * n;
  for (std::size_t f = 0; f < n; ++f) {
    const std::uint8_t* frame = frames_[f];
    const std::size_t rows = RowsOf(frame);
    std::size_t size = tda::kFrameHeaderSize + 4 * rows;
    for (std::size_t r = 0; r < rows; ++r) {
      std::size_t length = 0;
      const std::uint8_t* p = StoredRow(frame, r, length);
      if (length == 0) return 0;
      const std::uint8_t* end = p + length;
      while (p < end) {
        const std::uint8_t* code = p;
        int kind = 0;
        std::size_t count = 0;
        ReadCode(p, kind, count);
        size += static_cast<std::size_t>(p - code);
        // From Indexed8 to Rgb565 a literal of 20 grows from 2 + 20 to 2 + 40 bytes, and a run of
        // 5 from 1 + 1 to 1 + 2. Skips keep their size.
        if (kind == tda::kRun) {
          size += outBytes;
          p += inBytes;
        } else if (kind == tda::kLiteral) {
          size += count * outBytes;
          p += count * inBytes;
        }
      }
    }
    newSizes[f] = size;
    total += size;
  }
  // The header's size field has 32 bits and leaves out every frame offset but the first, as in
  // BuildImage. A validated image has at least one frame, so n - 1 does not wrap.
  if (total - 4 * (n - 1) > std::numeric_limits<std::uint32_t>::max()) return 0;

  std::vector<std::uint8_t> out;
  try {
    out.assign(total, 0);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  // The copy brings the palette along. Its last four bytes are the old first frame offset, which
  // the loop below replaces.
  std::memcpy(out.data(), data_, tda::kHeaderSize);
  tda::WriteU16(&out[tda::kPixelFormatOffset], static_cast<std::uint16_t>(to));
  tda::WriteU32(&out[8], static_cast<std::uint32_t>(total - 4 * (n - 1)));
  const std::uint8_t* palette = data_ + tda::kPaletteOffset;

  // Second pass: headers, row offsets, codes and converted pixels.
  std::size_t offset = tda::kFrameTableOffset + 4 * n;
  for (std::size_t f = 0; f < n; ++f) {
    tda::WriteU32(&out[tda::kFrameTableOffset + 4 * f], static_cast<std::uint32_t>(offset));
    const std::uint8_t* frame = frames_[f];
    std::uint8_t* dst = &out[offset];
    // The frame's width and row count carry over unchanged; its size is then replaced by the one
    // from the first pass.
    std::memcpy(dst, frame, tda::kFrameHeaderSize);
    tda::WriteU32(dst, static_cast<std::uint32_t>(newSizes[f]));
    const std::size_t rows = RowsOf(frame);
    std::uint8_t* rowArea = dst + tda::kFrameHeaderSize + 4 * rows;
    std::uint8_t* w = rowArea;
    for (std::size_t r = 0; r < rows; ++r) {
      tda::WriteU32(dst + tda::kFrameHeaderSize + 4 * r, static_cast<std::uint32_t>(w - rowArea));
      std::size_t length = 0;
      const std::uint8_t* p = StoredRow(frame, r, length);
      const std::uint8_t* end = p + length;
      while (p < end) {
        const std::uint8_t* code = p;
        int kind = 0;
        std::size_t count = 0;
        ReadCode(p, kind, count);
        std::memcpy(w, code, static_cast<std::size_t>(p - code));
        w += p - code;
        // A run stores one pixel however long it is, and a skip stores none, so a run of 300
        // converts a single pixel.
        const std::size_t pixels = kind == tda::kRun ? 1 : kind == tda::kLiteral ? count : 0;
        ConvertPixels(w, p, to, from, palette, pixels);
        // `w` must advance by exactly what the first pass counted, or this frame would run into
        // the next one or leave a gap before it.
        w += pixels * outBytes;
        p += pixels * inBytes;
      }
    }
    offset += newSizes[f];
  }

  // The swap waits until here because frames_ and `palette` still point into the old data, which
  // this assignment may release.
  owned_ = std::move(out);
  data_ = owned_.data();
  size_ = owned_.size();
  fromResource_ = false;
  return BuildFrameTable();
}

int TDAImage::BlitFrame(std::uint8_t* pixels, int frame, int x, int y, int pitch, int surfaceWidth,
                        int surfaceHeight) const {
  if (frame < 0 || frame >= FrameCount()) return 0;
  const std::uint8_t* f = frames_[static_cast<std::size_t>(frame)];
  const int rows = static_cast<int>(RowsOf(f));
  const int frameWidth = ReadU16(f + 8);
  const PixelFormat format = Format();
  const int b = BytesPerPixelOf(format);
  // The sum is made in 64 bits so that a large x cannot overflow. A frame 100 pixels wide at x 600
  // on a surface of width 640 is not inside and takes the clipped path.
  const bool inside = x >= 0 && static_cast<std::int64_t>(x) + frameWidth <= surfaceWidth;
  for (int i = 0; i < rows; ++i) {
    // Stored rows run from the bottom of the picture up.
    const std::int64_t destRow = static_cast<std::int64_t>(y) + rows - 1 - i;
    if (destRow < 0 || destRow >= surfaceHeight) continue;
    std::size_t length = 0;
    const std::uint8_t* src = StoredRow(f, static_cast<std::size_t>(i), length);
    if (length == 0) break;
    std::uint8_t* row =
        pixels + static_cast<std::size_t>(destRow) * static_cast<std::size_t>(pitch);
    if (inside) {
      // This path has no width check; it relies on each row decoding to exactly the frame width,
      // which ValidateRow established.
      DecodeRow(format, row + static_cast<std::size_t>(x) * static_cast<std::size_t>(b), src,
                length);
    } else {
      DecodeRowClipped(format, row, x, surfaceWidth, src, length);
    }
  }
  return rows;
}

namespace {

// Repeats one pixel `count` times. Going through memcpy means that neither pointer has to be
// aligned for 2-byte or 4-byte pixels.
template <std::size_t B>
void StorePixels(std::uint8_t* dst, const std::uint8_t* pixel, std::size_t count) {
  if constexpr (B == 1) {
    std::memset(dst, *pixel, count);
  } else if constexpr (B == 2) {
    std::uint16_t v;
    std::memcpy(&v, pixel, 2);
    for (std::size_t i = 0; i < count; ++i) std::memcpy(dst + 2 * i, &v, 2);
  } else if constexpr (B == 4) {
    std::uint32_t v;
    std::memcpy(&v, pixel, 4);
    for (std::size_t i = 0; i < count; ++i) std::memcpy(dst + 4 * i, &v, 4);
  } else {
    for (std::size_t i = 0; i < count; ++i) std::memcpy(dst + B * i, pixel, B);
  }
}

// Skips write nothing and only move `dst`, so what the surface already shows stays visible. With B
// = 1 the bytes 0x20 0x32 0x07 leave two pixels alone and set the next three to 7.
template <std::size_t B>
void DecodeRowOf(std::uint8_t* dst, const std::uint8_t* src, std::size_t length) {
  const std::uint8_t* end = src + length;
  while (src < end) {
    int kind = 0;
    std::size_t count = 0;
    ReadCode(src, kind, count);
    if (kind == tda::kRun) {
      StorePixels<B>(dst, src, count);
      src += B;
    } else if (kind == tda::kLiteral) {
      std::memcpy(dst, src, count * B);
      src += count * B;
    }
    dst += count * B;
  }
}

// Keeps the position as a 64-bit pixel number rather than a pointer, so a negative x never forms
// an address before rowStart.
template <std::size_t B>
void DecodeRowClippedOf(std::uint8_t* rowStart, int x, int clipWidth, const std::uint8_t* src,
                        std::size_t length) {
  const std::uint8_t* end = src + length;
  std::int64_t pos = x;
  constexpr auto b = static_cast<std::int64_t>(B);
  while (src < end) {
    int kind = 0;
    std::size_t count = 0;
    ReadCode(src, kind, count);
    const std::int64_t n = static_cast<std::int64_t>(count);
    // Cuts the group to the visible columns. With x -3, a clip width of 5 and a first literal of
    // 10, `from` is 0 and `to` is 5, so five pixels are copied, starting at the fourth stored one.
    const std::int64_t from = std::max<std::int64_t>(pos, 0);
    const std::int64_t to = std::min<std::int64_t>(pos + n, clipWidth);
    if (kind == tda::kRun) {
      if (to > from) StorePixels<B>(rowStart + from * b, src, static_cast<std::size_t>(to - from));
      src += B;
    } else if (kind == tda::kLiteral) {
      if (to > from) {
        std::memcpy(rowStart + from * b, src + (from - pos) * b,
                    static_cast<std::size_t>((to - from) * b));
      }
      // The source moves past the whole group even when it was partly or fully clipped; otherwise
      // pixel data would be read as the next code.
      src += n * b;
    }
    pos += n;
  }
}

}  // namespace

// The 8-bit hot path: the same loop with one-byte pixels.
void DecodeSpans8(std::uint8_t* dst, const std::uint8_t* src, std::size_t length) {
  DecodeRowOf<1>(dst, src, length);
}

// Pixels are copied unchanged, so only their size matters and Rgb555 and Rgb565 share one decoder.
void DecodeRow(PixelFormat format, std::uint8_t* dst, const std::uint8_t* src, std::size_t length) {
  switch (BytesPerPixelOf(format)) {
    case 2:
      DecodeRowOf<2>(dst, src, length);
      break;
    case 3:
      DecodeRowOf<3>(dst, src, length);
      break;
    case 4:
      DecodeRowOf<4>(dst, src, length);
      break;
    default:
      DecodeSpans8(dst, src, length);
      break;
  }
}

void DecodeRowClipped(PixelFormat format, std::uint8_t* rowStart, int x, int clipWidth,
                      const std::uint8_t* src, std::size_t length) {
  switch (BytesPerPixelOf(format)) {
    case 2:
      DecodeRowClippedOf<2>(rowStart, x, clipWidth, src, length);
      break;
    case 3:
      DecodeRowClippedOf<3>(rowStart, x, clipWidth, src, length);
      break;
    case 4:
      DecodeRowClippedOf<4>(rowStart, x, clipWidth, src, length);
      break;
    default:
      DecodeRowClippedOf<1>(rowStart, x, clipWidth, src, length);
      break;
  }
}

void DecodeDeltaSpans8(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* reference,
                       std::size_t length) {
  const std::uint8_t* end = src + length;
  while (src < end) {
    int kind = 0;
    std::size_t count = 0;
    ReadCode(src, kind, count);
    // The two skip kinds differ here: kSkip takes its pixels from the reference row, while
    // kSkipAlt leaves `dst` as it is.
    if (kind == tda::kSkip) {
      std::memcpy(dst, reference, count);
    } else if (kind == tda::kRun) {
      std::memset(dst, *src++, count);
    } else if (kind == tda::kLiteral) {
      std::memcpy(dst, src, count);
      src += count;
    }
    dst += count;
    // The reference moves on for every kind, to stay in the same column as `dst`, so it must span
    // as many pixels as the row.
    reference += count;
  }
}

// Takes plain pixels, not row codes, so transparency is decided by the index alone: a source byte
// of 254 keeps the destination pixel.
void CopyTransparent8(std::uint8_t* dst, const std::uint8_t* src, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (src[i] != tda::kTransparentIndex) dst[i] = src[i];
  }
}

// For a validated row of one-byte pixels this gives the same result as DecodeSpans8, but it tracks
// an index and unpacks the codes itself.
void DecodeRowIndexed(std::uint8_t* dst, const std::uint8_t* src, std::size_t length) {
  std::size_t i = 0;
  while (i < length) {
    const std::uint8_t b = src[i++];
    std::size_t count = b >> 4;
    if ((b & 0x0C) == 0x04) count = src[i++];
    if ((b & 0x0C) == 0x08) count = (static_cast<std::size_t>(b & 0xF0) << 4) | src[i++];
    for (std::size_t k = 0; k < count; ++k) {
      if ((b & 3) == tda::kRun) dst[k] = src[i];
      if ((b & 3) == tda::kLiteral) dst[k] = src[i + k];
    }
    // The pixel data is passed only after the loop, because each pixel of a run rereads src[i] and
    // literal pixel k is found at i + k.
    if ((b & 3) == tda::kRun) i += 1;
    if ((b & 3) == tda::kLiteral) i += count;
    dst += count;
  }
}

// Each pixel passes through 0xRRGGBB, so one loop serves every pair of source and target formats.
// The two sides advance at their own pixel sizes, for example 1 byte read and 3 written from
// Indexed8 to Rgb24, so the buffers must not overlap.
void ConvertPixels(std::uint8_t* dst, const std::uint8_t* src, PixelFormat dstFormat,
                   PixelFormat srcFormat, const std::uint8_t* srcPalette, std::size_t count) {
  const std::size_t sb = static_cast<std::size_t>(BytesPerPixelOf(srcFormat));
  const std::size_t db = static_cast<std::size_t>(BytesPerPixelOf(dstFormat));
  for (std::size_t i = 0; i < count; ++i) {
    WriteColour(dst + i * db, dstFormat, ColourOf(src + i * sb, srcFormat, srcPalette));
  }
}

}  // namespace render
