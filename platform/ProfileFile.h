// Profile (.ini) files with the Windows private-profile semantics: sections and keys are
// case-insensitive, a missing file, section or key reads as the default, the file is created on
// the first write, and both CRLF and LF line ends are read. Files are written whole (temporary
// file and rename), keeping every other line as it was, so other INI tools can read and edit them.
//
// A bare file name ("tarnek.ini") resolves to ConfigFolder(); any other path through
// MapProgramPath ("c:\tarnek\VLScore.ini" lands in DataFolder()).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Copies the key's value (or the default) into buffer, cut to size - 1 characters, always
// terminated when size > 0; returns the number of characters copied. Leading and trailing blanks
// of the value are dropped, and one pair of matching quotes around it.
std::uint32_t GetPrivateProfileString(std::string_view section, std::string_view key,
                                      std::string_view defaultValue, char* buffer,
                                      std::uint32_t size, std::string_view fileName);
// Writes key=value into the section, creating file, section or key as needed. True on success.
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName);

// Copies the section's lines in order, each ended by a zero, the whole ended by a second zero.
// When the buffer is too small the copy is cut at a line end where possible, still double-zero
// terminated, and the result is size - 2. Returns the characters copied, without the final zero.
std::uint32_t GetPrivateProfileSection(std::string_view section, char* buffer, std::uint32_t size,
                                       std::string_view fileName);
// Copies zero-separated section lines into a buffer by the rules of GetPrivateProfileSection.
std::uint32_t CopySectionLines(std::string_view lines, char* buffer, std::uint32_t size);
// Replaces the whole section by the given lines (zero-separated, ending at a double zero or at the
// end of the view). The section is created at the end of the file when it is missing.
bool WritePrivateProfileSection(std::string_view section, std::string_view lines,
                                std::string_view fileName);

// The real path a profile file name resolves to.
std::filesystem::path ProfilePath(std::string_view fileName);

// A whole profile file held in memory: read once, asked and changed any number of times, and
// written back in one atomic write. Lookups follow the same rules as the functions above.
class ProfileDocument {
 public:
  ProfileDocument();
  ~ProfileDocument();
  ProfileDocument(ProfileDocument&&) noexcept;
  ProfileDocument& operator=(ProfileDocument&&) noexcept;

  // Reads the file at a real path. A missing file reads as empty. With `setAside` a file that is
  // there but cannot be read is moved aside (platform/AtomicFile.h, ReadOwnFile) and `notice`
  // says so; without, and for something that is not a file, Save refuses, with that reason.
  void Load(const std::filesystem::path& path, bool setAside, std::string* notice = nullptr);
  // Takes text as the file's content, without touching the disk (Path() stays empty).
  void LoadText(std::string text);
  // The whole document as Save writes it.
  std::string Text() const;
  // The file as it was read, byte for byte.
  const std::string& OriginalText() const;
  // Whether the file on disk is still the one that was loaded (same size, time and inode).
  bool Unchanged() const;
  const std::filesystem::path& Path() const;

  // The value of the key in the first section of that name, or nothing.
  std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;
  // The section's lines as GetPrivateProfileSection gives them, each ended by a zero.
  std::string SectionLines(std::string_view section) const;
  void SetValue(std::string_view section, std::string_view key, std::string_view value);
  // Replaces the section's lines (zero-separated, ending at a double zero or the view's end).
  void SetSection(std::string_view section, std::string_view lines);

  // Writes the whole document; false with `reason` when it could not be written.
  bool Save(std::string* reason = nullptr);
  // Why Save refuses to write over the file that was loaded (something not a file stands there,
  // or Refuse was called); empty when it may write.
  const std::string& Blocked() const;
  // Save refuses from now until the next Load, with this reason.
  void Refuse(std::string reason);

 private:
  void IndexLines();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The reader and writer of the text form (exposed for the fuzz target and tests).
namespace profile_format {
struct Line {
  enum Kind { Other, Section, Entry } kind = Other;
  std::string raw;    // the line as it stands in the file, without its line end
  std::string name;   // Section: its name; Entry: the key
  std::string value;  // Entry: the value, blanks and one pair of quotes dropped
};
std::vector<Line> Parse(std::string_view text);
std::string Write(const std::vector<Line>& lines);
}  // namespace profile_format

}  // namespace platform
