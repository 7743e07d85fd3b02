// Feeds arbitrary bytes to the WAVE reader and the conversion into the mixer's format, as a
// damaged sound resource would.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/WaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  platform::WaveData wave;
  if (!platform::ParseWave(bytes, wave)) return 0;
  // The samples are whole blocks inside the input.
  if (wave.samples.data() < data || wave.samples.data() + wave.samples.size() > data + size)
    __builtin_trap();
  if (wave.FrameCount() == 0 || wave.samples.size() % wave.format.blockAlign != 0) __builtin_trap();
  const platform::SoundBuffer sound = platform::ConvertWave(wave, 44100);
  if (!sound || sound->frames.size() % 2 != 0) __builtin_trap();
  const double expected =
      static_cast<double>(wave.FrameCount()) * 44100.0 / wave.format.samplesPerSec;
  if (static_cast<double>(sound->FrameCount()) > expected + 1.0) __builtin_trap();
  // Resampling a full-scale step rings past full scale (the mixer clips it); it stays finite.
  for (float v : sound->frames) {
    if (!(v >= -4.0f && v <= 4.0f)) __builtin_trap();
  }
  return 0;
}
