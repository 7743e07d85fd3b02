// Feeds arbitrary bytes to Deckforge's card-sheet check, as any file named on its command line.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "deckforge/Deckforge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<unsigned char> bytes(data, data + size);
  deckforge::CheckCardSheet(bytes);
  return 0;
}
