// Where the program's files live, and how the Windows-style paths the program stores
// ("c:\tarnek", "c:\tarnek\VLScore.ini", "\VLScore.ini") map to real folders. Both '\' and '/'
// are separators wherever a path is split.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The install folder as the program stores it (in saved games, at most 16 bytes with its zero).
// It maps to DataFolder() itself.
inline constexpr std::string_view kInstallFolderToken = "c:\\tarnek";

// $XDG_CONFIG_HOME/vellora (else ~/.config/vellora): the settings store and bare-named .ini files.
std::filesystem::path ConfigFolder();
// $XDG_DATA_HOME/vellora (else ~/.local/share/vellora): scores, saved games, the install folder.
std::filesystem::path DataFolder();

// The real path of a path the program stores:
// - an absolute POSIX path ("/home/ann/decks/my.tc") stays as it is;
// - the install folder token and anything below it maps into DataFolder();
// - another drive path ("d:\cards\x.tc") or a rooted one ("\VLScore.ini") maps into DataFolder()
//   as well, the drive dropped;
// - a relative path stays relative to the current folder.
// In the mapped forms "." and ".." components are dropped, so a stored path can never reach
// outside DataFolder(). Backslashes become '/'.
std::filesystem::path MapProgramPath(std::string_view programPath);

// The real path of a stored path that must name one of the program's own files (the score
// file): every form maps into DataFolder() as above, and so do absolute POSIX and relative
// paths ("/etc/x" becomes DataFolder()/etc/x), so such a path never reaches outside it.
std::filesystem::path MapDataPath(std::string_view programPath);

// Position of the last '\' or '/' in path, or npos.
std::size_t LastSeparator(std::string_view path);
// The part after the last separator (the whole text when there is none).
std::string_view FileNamePart(std::string_view path);
// The part up to and including the last separator (empty when there is none).
std::string_view FolderPart(std::string_view path);
// Whether c is '\' or '/'.
constexpr bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace platform
