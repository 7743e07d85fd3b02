// Builds WAVE files in memory for tests: whole RIFF files from chunks, and plain PCM sounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

struct WaveChunk {
  std::string id;  // Four characters.
  Bytes body;
  // The size written in the header; -1 writes the body's size.
  std::int64_t declaredSize = -1;
};

inline void PutU16(Bytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void PutU32(Bytes& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

// "RIFF", size, "WAVE" and the chunks, each odd-sized body followed by a pad byte.
inline Bytes RiffWave(const std::vector<WaveChunk>& chunks) {
  Bytes out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  for (const WaveChunk& chunk : chunks) {
    out.insert(out.end(), chunk.id.begin(), chunk.id.end());
    PutU32(out, chunk.declaredSize < 0 ? static_cast<std::uint32_t>(chunk.body.size())
                                       : static_cast<std::uint32_t>(chunk.declaredSize));
    out.insert(out.end(), chunk.body.begin(), chunk.body.end());
    if (chunk.body.size() % 2 != 0) out.push_back(0);
  }
  const auto riffSize = static_cast<std::uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>(riffSize >> (8 * i));
  return out;
}

struct FmtFields {
  unsigned tag = 1;
  unsigned channels = 1;
  std::uint32_t rate = 22050;
  unsigned bits = 16;
  int blockAlign = -1;  // -1: channels × bits / 8.
  bool withCbSize = false;
};

inline Bytes FmtBody(const FmtFields& f) {
  const unsigned align =
      f.blockAlign < 0 ? f.channels * f.bits / 8 : static_cast<unsigned>(f.blockAlign);
  Bytes out;
  PutU16(out, f.tag);
  PutU16(out, f.channels);
  PutU32(out, f.rate);
  PutU32(out, f.rate * align);
  PutU16(out, align);
  PutU16(out, f.bits);
  if (f.withCbSize) PutU16(out, 0);
  return out;
}

// A 16-bit mono PCM WAVE of the given samples.
inline Bytes Wave16(std::uint32_t rate, const std::vector<std::int16_t>& samples) {
  Bytes data;
  for (std::int16_t s : samples) PutU16(data, static_cast<std::uint16_t>(s));
  return RiffWave({{"fmt ", FmtBody({1, 1, rate, 16})}, {"data", data}});
}

}  // namespace testsupport
