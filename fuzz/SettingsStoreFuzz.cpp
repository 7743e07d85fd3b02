// Feeds arbitrary bytes to the settings store as its file, as a damaged or hand-edited file
// would be: the reader must take what is sound, and what it writes must read back the same.
// The store takes the text from memory, so nothing touches the disk. Inputs reach 1 MiB
// (fuzz/settings_store.options), so sizes that make a reader slow are tried too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/SettingsStore.h"

namespace {

void Walk(platform::RegKey key, int depth) {
  std::string name;
  platform::RegType type;
  std::vector<std::uint8_t> data;
  for (std::uint32_t i = 0; platform::RegEnumValue(key, i, &name, &type, &data) == platform::RegOk;
       ++i) {
    std::uint8_t small[4];
    std::uint32_t size = sizeof small;
    platform::RegQueryValue(key, name, type, small, &size);
  }
  if (depth > 70) __builtin_trap();
  for (std::uint32_t i = 0; platform::RegEnumKey(key, i, &name) == platform::RegOk; ++i) {
    platform::RegKey child = platform::kNoKey;
    if (platform::RegOpenKey(key, name, &child) == platform::RegOk) {
      Walk(child, depth + 1);
      platform::RegCloseKey(child);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto keys = platform::settings_format::Parse(text);
  const std::string written = platform::settings_format::Write(keys);
  if (platform::settings_format::Write(platform::settings_format::Parse(written)) != written) {
    __builtin_trap();
  }
  platform::test::LoadSettingsStoreFromText(text);
  Walk(platform::kLocalMachine, 0);
  Walk(platform::kClassesRoot, 0);
  return 0;
}
