// Little-endian field streams.
#include "cards/BinaryIO.h"

namespace binio {

void WriteU8(std::ostream& out, std::uint8_t value) { out.put(static_cast<char>(value)); }

void WriteU32(std::ostream& out, std::uint32_t value) {
  unsigned char bytes[4];
  StoreU32(bytes, value);
  out.write(reinterpret_cast<const char*>(bytes), 4);
}

void WriteI32(std::ostream& out, std::int32_t value) {
  // The cast keeps the bit pattern, so -1 is stored as four FF bytes and ReadI32 casts them back
  // to -1.
  WriteU32(out, static_cast<std::uint32_t>(value));
}

void WriteZeros(std::ostream& out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) out.put('\0');
}

bool ReadU8(std::istream& in, std::uint8_t& value) {
  char byte = 0;
  if (in.get(byte)) value = static_cast<std::uint8_t>(byte);
  return in.good();
}

bool ReadU32(std::istream& in, std::uint32_t& value) {
  unsigned char bytes[4];
  if (in.read(reinterpret_cast<char*>(bytes), 4)) value = LoadU32(bytes);
  // Reading exactly up to the last byte leaves the stream good; only a short read sets the fail
  // and end flags, so a field at the very end still succeeds.
  return in.good();
}

bool ReadI32(std::istream& in, std::int32_t& value) {
  std::uint32_t raw = 0;
  if (!ReadU32(in, raw)) return false;
  value = static_cast<std::int32_t>(raw);
  return true;
}

bool Skip(std::istream& in, std::size_t count) {
  char sink[64];
  // Reads the bytes away in pieces instead of seeking: 150 goes as 64, 64 and 22. A short read
  // ends the loop through good().
  while (count > 0 && in.good()) {
    const std::size_t chunk = count < sizeof sink ? count : sizeof sink;
    in.read(sink, static_cast<std::streamsize>(chunk));
    count -= chunk;
  }
  return in.good();
}

}  // namespace binio
