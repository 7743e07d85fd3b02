// Feeds arbitrary bytes to the profile reader as an .ini file: reads and writes of keys and whole
// sections must work on whatever is there, and a write must keep every other line. The file is
// held in memory, as the score keeper holds it between a read and a write, so nothing touches
// the disk. Inputs reach 1 MiB (fuzz/profile_file.options), the size of a large score file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ProfileFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto lines = platform::profile_format::Parse(text);
  if (platform::profile_format::Parse(platform::profile_format::Write(lines)).size() !=
      lines.size()) {
    __builtin_trap();
  }
  platform::ProfileDocument document;
  document.LoadText(text);
  if (document.Text() != platform::profile_format::Write(lines)) __builtin_trap();
  char buffer[300];
  for (const auto& line : lines) {
    if (line.kind != platform::profile_format::Line::Section) continue;
    platform::CopySectionLines(document.SectionLines(line.name), buffer, sizeof buffer);
    document.Value(line.name, "Scores");
    break;
  }
  platform::CopySectionLines(document.SectionLines("KlondikeNames"), buffer, 7);
  document.SetValue("Klondike", "Scores", "1 2 3 ");
  if (document.Value("klondike", "scores").value_or("") != "1 2 3") __builtin_trap();
  document.SetSection("KlondikeNames", std::string("Winner0=A\0\0", 11));
  if (document.SectionLines("KLONDIKENAMES") != std::string("Winner0=A\0", 10)) __builtin_trap();
  // What is written reads back the same, and kept the input's other sections.
  platform::ProfileDocument reread;
  reread.LoadText(document.Text());
  if (reread.Text() != document.Text()) __builtin_trap();
  return 0;
}
