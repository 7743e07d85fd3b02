// Whole-file reading and writing for the program's own text files, on the byte forms of
// platform/Files.h: a write goes to an unnamed temporary file beside the target, is flushed to
// disk, linked in place and renamed over the target, so a crash at any moment leaves either the
// old file or the new one, never a mix, and no temporary file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::size_t kMaxOwnFileBytes = 16u << 20;

// Writes bytes as the whole new content of path, creating the parent folders. True on success;
// on failure the old file is untouched, no temporary file is left, and `reason` (when given)
// says why in plain words.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* reason = nullptr);

// Reads a whole file of at most maxBytes; nothing when it is missing, unreadable or larger
// (a file that big is not one of ours, and reading it whole could exhaust memory).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::size_t maxBytes = kMaxOwnFileBytes);

// Reading one of the program's own files before it is updated. With `setAside`, a file that is
// there but cannot be used (unreadable, too large) is moved aside as "<name>.bad" so that
// writing a fresh one destroys nothing; without, or when that fails, it blocks writing, as does
// something that is not a file at all (a folder, a FIFO), which is always left alone.
struct OwnFile {
  enum Status { Ok, Missing, SetAside, Blocked } status = Missing;
  std::string text;    // Ok: the content
  std::string notice;  // SetAside, Blocked: what happened, for the player
};
OwnFile ReadOwnFile(const std::filesystem::path& path, bool setAside,
                    std::size_t maxBytes = kMaxOwnFileBytes);

// Keeps a copy of `content` (the readable part of a damaged file) beside path as "<name>.bad",
// or "<name>.bad-2" and so on when that is taken; never replaces a file. The name used, or
// nothing when the copy could not be written.
std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& path,
                                                   std::string_view content);

// The path with its symbolic links followed to the file they name (which may not exist yet).
std::filesystem::path FollowLinks(const std::filesystem::path& path);

namespace test {

// The next atomic write stops after the temporary file is complete and before it is put in
// place, as if the process had died there; the write reports failure.
void InterruptNextAtomicWrite();

}  // namespace test
}  // namespace platform
