// Helpers for the checks of the embedded art and sounds: resource bytes, TDA frames decoded to
// palette indices, and the outside decoders (djpeg, sox) run on a scratch copy of a resource.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace arttest {

std::vector<std::uint8_t> Resource(const char* type, int id);

// One decoded TDA frame: width x height indices, top row first; -1 marks a skip.
struct Frame {
  int width = 0, height = 0;
  std::vector<int> pixels;
  int At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};
struct Tda {
  int width = 0, height = 0, frames = 0, pixelFormat = -1;
  std::vector<Frame> frame;
};
// Decodes a stored image that render::tda::ValidateImage accepted.
Tda DecodeTda(std::span<const std::uint8_t> bytes);

// Writes bytes into a new scratch file and returns its path.
std::string ScratchCopy(std::span<const std::uint8_t> bytes, const std::string& name);

// An RGB picture decoded by djpeg; width 0 when djpeg refused it.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  double Luma(int x, int y) const;
};
Picture DecodeWithDjpeg(std::span<const std::uint8_t> jpeg);

// The first line that a command prints.
std::string FirstLineOf(const std::string& command);

}  // namespace arttest
