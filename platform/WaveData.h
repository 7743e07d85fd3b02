// WAVE sound data read from memory: the RIFF walk, the checks every file must pass before its
// samples are used, and the conversion of its samples into the mixer's format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {

// The "fmt " record of a WAVE file, as stored (the 18-byte extended form; cbSize is 0 when the
// file's record is the 16-byte one).
struct WaveFormat {
  std::uint16_t formatTag = 0;
  std::uint16_t channels = 0;
  std::uint32_t samplesPerSec = 0;
  std::uint32_t avgBytesPerSec = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
  std::uint16_t cbSize = 0;
};

inline constexpr std::uint16_t kWaveFormatPcm = 1;
inline constexpr std::uint32_t kWaveMinRate = 2000;
inline constexpr std::uint32_t kWaveMaxRate = 192000;
// Longer sounds are refused: the program's effects last a few seconds, and a limit keeps a
// damaged header from asking for gigabytes once the samples are converted.
inline constexpr std::uint32_t kWaveMaxSeconds = 60;

// A parsed WAVE: its format and its sample bytes, a view into the bytes given to ParseWave.
struct WaveData {
  WaveFormat format;
  std::span<const std::uint8_t> samples;
  std::size_t FrameCount() const { return samples.size() / format.blockAlign; }
};

// Walks the RIFF/WAVE chunks of `bytes` and fills `out`. Accepts only PCM with 1 or 2 channels
// of 8-bit unsigned or 16-bit signed samples at a rate of kWaveMinRate to kWaveMaxRate, a block
// align of channels × bits / 8, and every chunk whole within the bytes. The first "fmt " and the
// first "data" chunk count; the data is trimmed to whole blocks and must hold at least one and
// at most kWaveMaxSeconds of sound. Returns false, leaving `out` unspecified, for anything else.
bool ParseWave(std::span<const std::uint8_t> bytes, WaveData& out);

// Sound in the mixer's format: interleaved stereo float frames in -1..1 at `rate`.
struct SoundSamples {
  int rate = 0;
  std::vector<float> frames;
  std::size_t FrameCount() const { return frames.size() / 2; }
};

// Samples never change once made, so voices and their duplicates share them.
using SoundBuffer = std::shared_ptr<const SoundSamples>;

// Converts a parsed WAVE to stereo float at `rate`, resampling when the rates differ. 8-bit
// samples are unsigned and centred on 128; a mono sound goes to both channels at full level.
// Returns null when `rate` is outside kWaveMinRate..kWaveMaxRate or the resampler fails.
SoundBuffer ConvertWave(const WaveData& wave, int rate);

// ParseWave and ConvertWave in one; null for data that ParseWave refuses.
SoundBuffer DecodeWave(std::span<const std::uint8_t> bytes, int rate);

}  // namespace platform
