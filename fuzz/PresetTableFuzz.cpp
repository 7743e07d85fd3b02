// Feeds arbitrary bytes to the SoundFont preset-table cut, as a damaged or foreign SoundFont
// installed on the system would give it; a cut, when there is one, is itself a sound table that
// cuts to the same bytes again.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/SoundFontView.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<int> keep = {0, 19, 128 * 128, 128 * 128 + 8};
  const std::vector<std::uint8_t> cut =
      platform::CutPresetTable(std::span<const std::uint8_t>(data, size), keep);
  if (cut.empty()) return 0;
  if (cut.size() > size || platform::CutPresetTable(cut, keep) != cut) __builtin_trap();
  return 0;
}
