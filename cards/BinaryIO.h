// Little-endian reading and writing of the fixed-width fields that the program's binary files
// (saved games, deck files) are made of. Reads report failure instead of returning garbage.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

namespace binio {

void WriteU8(std::ostream& out, std::uint8_t value);
void WriteU32(std::ostream& out, std::uint32_t value);
void WriteI32(std::ostream& out, std::int32_t value);
void WriteZeros(std::ostream& out, std::size_t count);

// Each read fills value only when all its bytes were there; the result is stream.good().
bool ReadU8(std::istream& in, std::uint8_t& value);
bool ReadU32(std::istream& in, std::uint32_t& value);
bool ReadI32(std::istream& in, std::int32_t& value);
bool Skip(std::istream& in, std::size_t count);

// Decoding from a byte buffer that is known to hold enough bytes.
inline std::uint32_t LoadU32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}
inline void StoreU32(unsigned char* bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace binio
