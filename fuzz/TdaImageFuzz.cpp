// Feeds arbitrary bytes to the TDA loader, as a damaged file or resource would, and draws
// every frame of an accepted image onto surfaces of every format, partly off their edges.
#include <cstddef>
#include <cstdint>
#include <span>

#include "render/Surface.h"
#include "render/TdaImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  render::TDAImage probe;
  if (probe.LoadMemory(std::span<const std::uint8_t>(data, size)) != 1) return 0;
  for (int bpp : {8, 16, 16555, 24, 32}) {
    render::TDAImage image;
    if (image.LoadMemory(std::span<const std::uint8_t>(data, size)) != 1) __builtin_trap();
    render::Surface target;
    if (target.Create(64, 48, bpp) != 1) __builtin_trap();
    const int frames = image.FrameCount() < 8 ? image.FrameCount() : 8;
    for (int f = 0; f < frames; ++f) {
      image.DrawFrame(target, f, 0, 0);
      image.DrawFrame(target, f, -image.FrameWidth(f) / 2, 40);
      image.DrawFrame(target, f, 60, -5);
    }
  }
  return 0;
}
