// PNG decoding through libpng's simplified interface, which checks the data as it reads.
#include "platform/PngImage.h"

#include <png.h>

#include <bit>

namespace platform {

bool DecodePng(std::span<const std::uint8_t> bytes, PngPicture& out, int maxSide) {
  out = PngPicture{};
  if (bytes.empty()) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return false;
  if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(maxSide) ||
      image.height > static_cast<png_uint_32>(maxSide)) {
    png_image_free(&image);
    return false;
  }
  // BGRA bytes in memory are 0xAARRGGBB words on a little-endian machine.
  static_assert(std::endian::native == std::endian::little);
  image.format = PNG_FORMAT_BGRA;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return false;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.argb = std::move(pixels);
  return true;
}

}  // namespace platform
