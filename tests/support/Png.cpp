// PNG writing with libpng.
#include "tests/support/Png.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/support/TestFiles.h"

namespace testsupport {

// Writes a canvas as an 8-bit RGB PNG, one row at a time, and picks the folder for such pictures.
// The result is false when the file can't be opened, when libpng reports an error or when the
// closing flush fails.
bool WritePng(const platform::Canvas& canvas, const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // setjmp yields 0 when first reached; an error in a later libpng call jumps back here with a
  // nonzero value, so this one branch cleans up after both.
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  const auto width = static_cast<png_uint_32>(canvas.Width());
  const auto height = static_cast<png_uint_32>(canvas.Height());
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(width * 3);
  for (png_uint_32 y = 0; y < height; ++y) {
    for (png_uint_32 x = 0; x < width; ++x) {
      const platform::Color c = canvas.Pixels()[y * width + x];
      // Red sits in bits 16 to 23, so 0x336699 gives the bytes 0x33, 0x66, 0x99; the casts drop
      // higher bits.
      row[3 * x] = static_cast<png_byte>(c >> 16);
      row[3 * x + 1] = static_cast<png_byte>(c >> 8);
      row[3 * x + 2] = static_cast<png_byte>(c);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only now.
  return std::fclose(file) == 0;
}

std::filesystem::path ScreenshotDir() {
  const char* dir = std::getenv("VELLORA_SCREENSHOT_DIR");
  std::filesystem::path path =
      dir != nullptr && dir[0] != '\0' ? std::filesystem::path(dir) : ScratchDir() / "screens";
  std::filesystem::create_directories(path);
  return path;
}

}  // namespace testsupport
