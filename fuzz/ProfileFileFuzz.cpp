// Feeds arbitrary bytes to the profile reader as an .ini file: reads and writes of keys and whole
// sections must work on whatever is there, and a write must keep every other line.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/ProfileFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file = [] {
    char pattern[] = "/tmp/vellora-fuzz-profile.XXXXXX";
    return std::string(mkdtemp(pattern)) + "/VLScore.ini";
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto lines = platform::profile_format::Parse(text);
  if (platform::profile_format::Parse(platform::profile_format::Write(lines)).size() !=
      lines.size()) {
    __builtin_trap();
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  char buffer[300];
  for (const auto& line : lines) {
    if (line.kind != platform::profile_format::Line::Section) continue;
    platform::GetPrivateProfileSection(line.name, buffer, sizeof buffer, file);
    platform::GetPrivateProfileString(line.name, "Scores", "", buffer, 160, file);
    break;
  }
  platform::GetPrivateProfileSection("KlondikeNames", buffer, 7, file);
  platform::WritePrivateProfileString("Klondike", "Scores", "1 2 3 ", file);
  if (platform::GetPrivateProfileString("klondike", "scores", "", buffer, 160, file) != 5) {
    __builtin_trap();
  }
  platform::WritePrivateProfileSection("KlondikeNames", std::string("Winner0=A\0\0", 11), file);
  if (platform::GetPrivateProfileSection("KLONDIKENAMES", buffer, sizeof buffer, file) != 10) {
    __builtin_trap();
  }
  return 0;
}
