// Encoding and validation of TDA images.
#include "render/TdaFormat.h"

#include <algorithm>
#include <cstring>

namespace render {

int BytesPerPixelOf(PixelFormat format) {
  switch (format) {
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565:
      return 2;
    case PixelFormat::Rgb24:
      return 3;
    case PixelFormat::Rgb32:
      return 4;
    default:
      return 1;
  }
}

namespace tda {

std::uint16_t ReadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Each byte is widened to 32 bits before its shift, because a top byte of 0x80 or more shifted
// left by 24 as a plain int would reach the sign bit.
std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void WriteU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

void WriteU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The size of the count picks one of three forms, told apart by bits 2 and 3 of the first byte:
// both clear for a count in the high nibble, 0x04 for a count in the next byte, 0x08 for a
// twelve-bit count split over both bytes. The caller provides room for two bytes.
int EncodeRowCode(std::uint8_t* out, int count, int kind) {
  const auto k = static_cast<std::uint8_t>(kind & 3);
  if (count < 16) {
    out[0] = static_cast<std::uint8_t>((count << 4) | k);
    return 1;
  }
  if (count < 256) {
    out[0] = static_cast<std::uint8_t>(k | 0x04);
    out[1] = static_cast<std::uint8_t>(count);
    return 2;
  }
  // The top four bits of the count stay in the high nibble. A literal group of 300 (0x12C) becomes
  // 0x1B 0x2C. A count above 4095 would lose its upper bits, so EncodeFrame caps its groups at
  // kMaxCount.
  out[0] = static_cast<std::uint8_t>(((count >> 4) & 0xF0) | k | 0x08);
  out[1] = static_cast<std::uint8_t>(count & 0xFF);
  return 2;
}

int CountEqualPixels(const PixelPair* pairs, int remaining) {
  if (remaining <= 0) return 0;
  const PixelPair first = pairs[0];
  int n = 1;
  // Run values 5, 5, 6 give a group of 2, while literal values 5, 5, 6 give 3. Skip pairs are
  // compared by value too, so a transparent stretch with mixed values is split into several codes.
  while (n < remaining && pairs[n].kind == first.kind &&
         (first.kind == kLiteral || pairs[n].value == first.value)) {
    ++n;
  }
  return n;
}

std::size_t EncodeFrame(int width, int rows, const PixelPair* pairs,
                        std::vector<std::uint8_t>& out) {
  const std::size_t start = out.size();
  const std::size_t tableSize = 4 * static_cast<std::size_t>(rows);
  // Room for the header and row table is made first, and the fields are filled in as their values
  // become known. Header bytes that are not written below stay zero.
  out.resize(start + kFrameHeaderSize + tableSize, 0);
  WriteU16(&out[start + 8], static_cast<std::uint16_t>(width));
  WriteU16(&out[start + 10], static_cast<std::uint16_t>(rows));
  const std::size_t rowArea = start + kFrameHeaderSize + tableSize;
  for (int row = 0; row < rows; ++row) {
    // Row offsets count from the end of the row table, so the first one is 0. The address is taken
    // afresh for each row because growing `out` may move its storage.
    WriteU32(&out[start + kFrameHeaderSize + 4 * static_cast<std::size_t>(row)],
             static_cast<std::uint32_t>(out.size() - rowArea));
    const PixelPair* line = pairs + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    int x = 0;
    if (width == 0) {
      // An empty row still holds one code, so that every row has bytes of its own.
      out.push_back(kSkip);
    }
    while (x < width) {
      // A row of 5000 literal pixels gives groups of 4095 and 905. The search is limited to width
      // - x, so no code spans two rows.
      const int group = std::min(CountEqualPixels(line + x, width - x), kMaxCount);
      std::uint8_t code[2];
      const int codeBytes = EncodeRowCode(code, group, line[x].kind);
      out.insert(out.end(), code, code + codeBytes);
      if (line[x].kind == kRun) {
        out.push_back(line[x].value);
      } else if (line[x].kind == kLiteral) {
        for (int i = 0; i < group; ++i) out.push_back(line[x + i].value);
      }
      x += group;
    }
  }
  // The size covers this frame's header, row table and rows, not what `out` held before. A 4 x 1
  // frame of run pairs with value 7 takes 20 + 4 + 2 = 26 bytes.
  const std::size_t size = out.size() - start;
  WriteU32(&out[start], static_cast<std::uint32_t>(size));
  return size;
}

std::vector<std::uint8_t> BuildImage(std::span<const EncodedFrame> frames,
                                     std::span<const std::uint8_t, 768> palette) {
  const std::size_t n = frames.size();
  std::size_t framesTotal = 0;
  std::size_t largestFrame = 0;
  int width = 0;
  int height = 0;
  for (const EncodedFrame& f : frames) {
    framesTotal += f.bytes.size();
    largestFrame = std::max(largestFrame, f.bytes.size());
    width = std::max(width, f.width);
    height = std::max(height, f.rows);
  }
  // The zero fill also sets the pixel format field, as 0 is Indexed8.
  std::vector<std::uint8_t> image(kFrameTableOffset + 4 * n + framesTotal, 0);
  WriteU16(&image[0], 1);
  WriteU16(&image[2], static_cast<std::uint16_t>(width));
  WriteU16(&image[4], static_cast<std::uint16_t>(height));
  WriteU16(&image[6], static_cast<std::uint16_t>(n));
  // This field counts a single frame offset, the one inside kHeaderSize. Three frames of 300 bytes
  // in total make an image of 808 + 12 + 300 = 1120 bytes with 1112 stored here; ValidateImage
  // adds the other two offsets back.
  WriteU32(&image[8], static_cast<std::uint32_t>(kHeaderSize + framesTotal));
  WriteU32(&image[12], static_cast<std::uint32_t>(largestFrame));
  std::memcpy(&image[kPaletteOffset], palette.data(), palette.size());
  std::size_t offset = kFrameTableOffset + 4 * n;
  for (std::size_t i = 0; i < n; ++i) {
    // Offsets count from the start of the image, and the frames are packed in table order without
    // gaps, as ValidateImage demands.
    WriteU32(&image[kFrameTableOffset + 4 * i], static_cast<std::uint32_t>(offset));
    std::memcpy(&image[offset], frames[i].bytes.data(), frames[i].bytes.size());
    offset += frames[i].bytes.size();
  }
  return image;
}

namespace {

bool Fail(std::string* why, const std::string& reason) {
  if (why != nullptr) *why = reason;
  return false;
}

// Walks the codes of one row of `length` bytes; true when they are well formed, stay inside
// the row and cover exactly `width` pixels.
bool ValidateRow(const std::uint8_t* row, std::size_t length, std::size_t width,
                 std::size_t pixelBytes) {
  std::size_t pos = 0;
  std::size_t pixels = 0;
  while (pos < length) {
    const std::uint8_t b = row[pos++];
    std::size_t count = 0;
    switch (b & 0x0C) {
      case 0x00:
        count = b >> 4;
        break;
      case 0x04:
        if (pos >= length) return false;
        count = row[pos++];
        break;
      case 0x08:
        if (pos >= length) return false;
        count = (static_cast<std::size_t>(b & 0xF0) << 4) | row[pos++];
        break;
      default:
        return false;
    }
    std::size_t payload = 0;
    if ((b & 3) == kRun) payload = pixelBytes;
    if ((b & 3) == kLiteral) payload = count * pixelBytes;
    // `pos` is at most `length` here, so the subtraction cannot wrap. With 3-byte pixels a literal
    // of 5 needs 15 bytes and a run of 5 needs 3.
    if (payload > length - pos) return false;
    pos += payload;
    pixels += count;
    if (pixels > width) return false;
  }
  return pixels == width;
}

}  // namespace

bool ValidateImage(std::span<const std::uint8_t> image, std::string* why) {
  if (image.size() < kHeaderSize) return Fail(why, "shorter than a TDA header");
  const std::uint8_t* p = image.data();
  const std::size_t n = ReadU16(p + 6);
  if (n == 0) return Fail(why, "no frames");
  const std::uint16_t format = ReadU16(p + kPixelFormatOffset);
  if (format > static_cast<std::uint16_t>(PixelFormat::Rgb32)) {
    return Fail(why, "unknown pixel format");
  }
  const std::size_t pixelBytes =
      static_cast<std::size_t>(BytesPerPixelOf(static_cast<PixelFormat>(format)));
  const std::size_t sizeField = ReadU32(p + 8);
  if (sizeField + 4 * (n - 1) != image.size()) return Fail(why, "length does not match header");
  // `expected` is where the next frame must start. It stays within the image, since it is checked
  // here and later grows only by frame sizes already bounded, so image.size() - offset cannot
  // wrap.
  std::size_t expected = kFrameTableOffset + 4 * n;
  if (expected > image.size()) return Fail(why, "frame table outside the image");
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t offset = ReadU32(p + kFrameTableOffset + 4 * i);
    if (offset != expected) return Fail(why, "frame " + std::to_string(i) + " out of place");
    if (image.size() - offset < kFrameHeaderSize) return Fail(why, "frame header outside");
    const std::uint8_t* frame = p + offset;
    const std::size_t frameSize = ReadU32(frame);
    if (frameSize > image.size() - offset) return Fail(why, "frame outside the image");
    const std::size_t width = ReadU16(frame + 8);
    const std::size_t rows = ReadU16(frame + 10);
    const std::size_t rowArea = kFrameHeaderSize + 4 * rows;
    // This also rejects a frame size smaller than the frame header, so rowBytes cannot wrap.
    if (rowArea > frameSize) return Fail(why, "row table outside the frame");
    const std::size_t rowBytes = frameSize - rowArea;
    for (std::size_t r = 0; r < rows; ++r) {
      const std::size_t start = ReadU32(frame + kFrameHeaderSize + 4 * r);
      const std::size_t end =
          r + 1 < rows ? ReadU32(frame + kFrameHeaderSize + 4 * (r + 1)) : rowBytes;
      // A row ends where the next one starts and the last ends with the frame, so rows have no
      // gaps and hold at least one byte each.
      if ((r == 0 && start != 0) || end <= start || end > rowBytes) {
        return Fail(why, "bad row offsets in frame " + std::to_string(i));
      }
      if (!ValidateRow(frame + rowArea + start, end - start, width, pixelBytes)) {
        return Fail(why, "bad row " + std::to_string(r) + " in frame " + std::to_string(i));
      }
    }
    // When there are rows, the last one runs to the end of the frame, so only a frame without rows
    // can have bytes left over.
    if (rows == 0 && rowBytes != 0) return Fail(why, "bytes after the last row");
    expected = offset + frameSize;
  }
  if (expected != image.size()) return Fail(why, "bytes after the last frame");
  return true;
}

}  // namespace tda
}  // namespace render
