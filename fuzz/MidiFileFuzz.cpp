// Feeds arbitrary bytes to the song check, as a damaged song file in a play list would; what it
// passes must hold up to its own figures.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/MidiFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::MidiFileInfo info;
  std::string why;
  const bool sound =
      platform::CheckMidiFile(std::span<const std::uint8_t>(data, size), &info, &why);
  // A refusal always carries its reason, and a pass none.
  if (sound != why.empty()) __builtin_trap();
  if (sound && (info.trackCount < 1 || info.format > 2 || info.division == 0 || size < 22)) {
    __builtin_trap();
  }
  return 0;
}
