// Feeds arbitrary bytes to the sprite-sheet reader and draws the frames of an accepted sheet.
#include <cstddef>
#include <cstdint>
#include <span>

#include "render/SpriteSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  render::SpriteSheet sheet;
  if (sheet.LoadSbfMemory(std::span<const std::uint8_t>(data, size), 2) != 1) return 0;
  render::Surface target;
  if (target.Create(40, 40, 8) != 1) __builtin_trap();
  for (int f = -1; f <= sheet.frameCount && f < 6; ++f) sheet.DrawFrame(target, f, f * 7 - 10, 3);
  return 0;
}
