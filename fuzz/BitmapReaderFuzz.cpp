// Feeds arbitrary bytes to the BMP readers: as a whole file and as a header-less bitmap.
#include <cstddef>
#include <cstdint>
#include <span>

#include "render/Surface.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  render::Surface file;
  file.LoadBitmapMemory(bytes);
  render::Surface dib;
  dib.LoadDibMemory(bytes);
  return 0;
}
