// A BIN/CUE disc image for tests: three audio tracks whose every sample holds a value that
// names its sector, so what reaches the mixer can be traced back to the disc.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/CdAudio.h"
#include "tests/support/TestFiles.h"

namespace testsupport {

// Track lengths in sectors: 10 s, 4 s and 125.4 s.
inline constexpr int kCdTrackSectors[3] = {750, 300, 9405};

// Every sample of sector s (counted from the disc's start) is this value, left and right apart.
inline std::int16_t CdSampleOf(int sector, int channel) {
  return static_cast<std::int16_t>((sector % 1000) * 16 + channel * 8 + 100);
}

// The sector a rendered left sample came from, -1 for silence.
inline int CdSectorOfSample(std::int16_t left) { return left == 0 ? -1 : (left - 100) / 16; }

// Writes disc.bin and disc.cue into a new scratch folder; the path of the CUE sheet.
inline std::string WriteCdImage() {
  const auto folder = NewScratchFolder();
  std::ofstream bin(folder / "disc.bin", std::ios::binary);
  int sector = 0;
  std::string cue = "FILE \"disc.bin\" BINARY\n";
  for (int t = 0; t < 3; ++t) {
    char entry[96];
    std::snprintf(entry, sizeof entry, "  TRACK %02d AUDIO\n    INDEX 01 %02d:%02d:%02d\n", t + 1,
                  sector / 4500, sector / 75 % 60, sector % 75);
    cue += entry;
    for (int k = 0; k < kCdTrackSectors[t]; ++k, ++sector) {
      std::array<char, platform::kCdSectorBytes> bytes;
      for (int f = 0; f < platform::kCdSectorBytes / 4; ++f) {
        for (int c = 0; c < 2; ++c) {
          const auto v = static_cast<std::uint16_t>(CdSampleOf(sector, c));
          bytes[static_cast<std::size_t>(4 * f + 2 * c)] = static_cast<char>(v & 0xFF);
          bytes[static_cast<std::size_t>(4 * f + 2 * c + 1)] = static_cast<char>(v >> 8);
        }
      }
      bin.write(bytes.data(), bytes.size());
    }
  }
  std::ofstream(folder / "disc.cue") << cue;
  return (folder / "disc.cue").string();
}

// The image every test of a program shares.
inline const std::string& CdImage() {
  static const std::string path = WriteCdImage();
  return path;
}

}  // namespace testsupport
