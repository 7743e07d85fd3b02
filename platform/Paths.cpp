// Configuration and data folders, and the mapping of stored Windows-style paths.
#include "platform/Paths.h"

#include <cstdlib>

namespace platform {
namespace {

// Reads the environment afresh on each call and only builds the path; it neither checks for the
// folder nor creates it.
std::filesystem::path XdgFolder(const char* variable, const char* fallbackBelowHome) {
  const char* value = std::getenv(variable);
  // The XDG rules ignore a relative value.
  if (value != nullptr && value[0] == '/') return std::filesystem::path(value) / "vellora";
  const char* home = std::getenv("HOME");
  // Without an absolute HOME the base is /tmp, so the result stays absolute, such as
  // /tmp/.config/vellora.
  std::filesystem::path base = (home != nullptr && home[0] == '/') ? home : "/tmp";
  return base / fallbackBelowHome / "vellora";
}

// Folds ASCII letters only and takes either separator for the other, so "C:/TARNEK" equals the
// install folder token.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (IsSeparator(x) && IsSeparator(y)) continue;
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Appends the components of rest below base, dropping empty, "." and ".." components.
std::filesystem::path AppendConfined(std::filesystem::path base, std::string_view rest) {
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = start;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    const std::string_view part = rest.substr(start, end - start);
    // Skipping empty parts also keeps a leading separator from reaching /=, where an absolute
    // operand would replace base.
    if (!part.empty() && part != "." && part != "..") base /= std::string(part);
    start = end + 1;
  }
  return base;
}

}  // namespace

std::filesystem::path ConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

std::filesystem::path DataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path MapProgramPath(std::string_view path) {
  const std::string_view token = kInstallFolderToken;
  // The token must end at a separator or the end of the path: "c:\tarnekold" fails here and, as a
  // plain drive path, becomes DataFolder()/tarnekold.
  if (path.size() >= token.size() && EqualsIgnoringCase(path.substr(0, token.size()), token) &&
      (path.size() == token.size() || IsSeparator(path[token.size()]))) {
    return AppendConfined(DataFolder(), path.substr(token.size()));
  }
  const bool drive = path.size() >= 2 && path[1] == ':' &&
                     ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
  if (drive) return AppendConfined(DataFolder(), path.substr(2));
  // Only a leading backslash counts as rooted; a leading '/' marks a POSIX path, which falls
  // through unconfined.
  if (!path.empty() && path[0] == '\\') return AppendConfined(DataFolder(), path);
  std::string real(path);
  for (char& c : real) {
    if (c == '\\') c = '/';
  }
  return real;
}

std::filesystem::path MapDataPath(std::string_view path) {
  const std::filesystem::path mapped = MapProgramPath(path);
  const std::string text = mapped.string();
  // A path already inside the data folder stays there, with its ".." dropped like any other.
  const std::string data = DataFolder().string();
  // The added "/" keeps a sibling such as ".../vellora2" from counting as inside. The matched
  // prefix is cut off below, else the data folder would be appended to itself.
  const bool inside = text == data || text.compare(0, data.size() + 1, data + "/") == 0;
  return AppendConfined(DataFolder(), inside ? std::string_view(text).substr(data.size()) : text);
}

std::size_t LastSeparator(std::string_view path) { return path.find_last_of("\\/"); }

std::string_view FileNamePart(std::string_view path) {
  const std::size_t at = LastSeparator(path);
  return at == std::string_view::npos ? path : path.substr(at + 1);
}

// Keeps the separator, so this and FileNamePart join back to the whole path; both return views
// into the caller's text, which must outlive them.
std::string_view FolderPart(std::string_view path) {
  const std::size_t at = LastSeparator(path);
  return at == std::string_view::npos ? std::string_view{} : path.substr(0, at + 1);
}

}  // namespace platform
