// Feeds arbitrary bytes to the JPEG decoder at every depth, as a damaged deck file would. The
// first byte picks the depth; pictures larger than a card sheet are skipped to keep runs fast.
#include <cstddef>
#include <cstdint>
#include <span>

#include "render/PictureProbe.h"
#include "render/Surface.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const int kDepths[] = {8, 16, 16555, 24, 32};
  const int bpp = kDepths[data[0] % 5];
  const std::span<const std::uint8_t> jpeg(data + 1, size - 1);
  int w = 0;
  int h = 0;
  if (render::ReadJpegSize(jpeg, w, h) && static_cast<long>(w) * h > 1232L * 528L) return 0;
  render::Surface surface;
  if (surface.LoadJpegMemory(jpeg, bpp) == 1) {
    if (surface.width != w || surface.height != h) __builtin_trap();
  } else if (surface.lastError == 0) {
    __builtin_trap();
  }
  return 0;
}
