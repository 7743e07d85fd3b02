// Little-endian numbers in bytes, as RIFF files (WAVE, SoundFont) keep them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

inline std::uint16_t ReadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The low 16 or 32 bits of `value`.
inline void PutU16(std::uint8_t* p, std::size_t value) {
  for (int i = 0; i < 2; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline void PutU32(std::uint8_t* p, std::size_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace platform
