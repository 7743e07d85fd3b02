// The TDA image format: multi-frame, run-length coded pictures with transparent skips. This
// file holds the layout constants, the pixel formats, the encoder and the validator that every
// reader of outside TDA data goes through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace render {

enum class PixelFormat : std::uint16_t {
  Indexed8 = 0,
  Rgb555 = 1,
  Rgb565 = 2,
  Rgb24 = 3,
  Rgb32 = 4
};

// Bytes of one pixel in a format: 2, 3 or 4, and 1 for Indexed8 and unknown values.
int BytesPerPixelOf(PixelFormat format);

namespace tda {

constexpr std::size_t kHeaderSize = 812;  // including the first frame offset
constexpr std::size_t kFrameTableOffset = 808;
constexpr std::size_t kPaletteOffset = 40;
constexpr std::size_t kPixelFormatOffset = 24;
constexpr std::size_t kFrameHeaderSize = 20;
constexpr int kMaxCount = 4095;                  // the largest count one row code holds
constexpr std::uint8_t kTransparentIndex = 254;  // never a visible colour of 8-bit work

// Row code kinds (the low two bits of a code byte).
enum Kind : std::uint8_t { kSkip = 0, kSkipAlt = 1, kRun = 2, kLiteral = 3 };

// One source pixel for the encoder: its kind and its palette index.
struct PixelPair {
  std::uint8_t kind;
  std::uint8_t value;
};

// Writes the code for a group of `count` (0-4095) pixels of `kind`; returns 1 or 2 bytes.
int EncodeRowCode(std::uint8_t* out, int count, int kind);

// The length of the leading group of `pairs`: consecutive pairs of the same kind with the
// same value, or of kind literal whatever their values.
int CountEqualPixels(const PixelPair* pairs, int remaining);

// Encodes one frame of width x rows pairs (rows in stored order, bottom row first) and appends
// it to `out`; returns the frame size. Groups longer than 4095 pixels are split.
std::size_t EncodeFrame(int width, int rows, const PixelPair* pairs,
                        std::vector<std::uint8_t>& out);

// Builds a whole stored image (pixel format Indexed8) from encoded frames and a palette of
// 256 red, green, blue triples.
struct EncodedFrame {
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> bytes;  // from the frame's size field to the end of its last row
};
std::vector<std::uint8_t> BuildImage(std::span<const EncodedFrame> frames,
                                     std::span<const std::uint8_t, 768> palette);

// Little-endian field access on image bytes; the caller checks the bounds.
std::uint16_t ReadU16(const std::uint8_t* p);
std::uint32_t ReadU32(const std::uint8_t* p);
void WriteU16(std::uint8_t* p, std::uint16_t v);
void WriteU32(std::uint8_t* p, std::uint32_t v);

// Checks a whole image in any pixel format: the length matches the header, at least one frame,
// the frames lie inside and follow each other, the row offsets ascend inside their frame, no
// code uses the invalid count form, and every row decodes to exactly the frame width. On
// failure `why` (when given) receives the reason.
bool ValidateImage(std::span<const std::uint8_t> image, std::string* why = nullptr);

}  // namespace tda
}  // namespace render
