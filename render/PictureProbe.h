// Finding out what a picture file is without loading it: the bitmap information header, and
// the size of a JPEG picture.
#pragma once

#include <cstdint>
#include <span>

namespace render {

// The 40-byte information header of a BMP file.
struct BitmapInfoHeader {
  std::uint32_t size = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t planes = 0;
  std::uint16_t bitCount = 0;
  std::uint32_t compression = 0;
  std::uint32_t sizeImage = 0;
  std::int32_t xPelsPerMeter = 0;
  std::int32_t yPelsPerMeter = 0;
  std::uint32_t clrUsed = 0;
  std::uint32_t clrImportant = 0;
};

enum ProbeBits : int { kProbeNotOpened = 1, kProbeBitmap = 2, kProbeJpeg = 4 };

// A path whose lower-cased form holds ".jpg" or ".jpeg" is a JPEG, any other a bitmap. With
// `info`, the file's header is read into it: a bitmap's own (width rounded up to a multiple of
// 4), or a JPEG's width and height with a bit count of 24. kProbeNotOpened is added when the
// file cannot be read.
int ProbeImageFile(const char* path, BitmapInfoHeader* info);

// The size of a JPEG picture from its header; false when the data is not a JPEG.
bool ReadJpegSize(std::span<const std::uint8_t> data, int& width, int& height);

}  // namespace render
