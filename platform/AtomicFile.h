// Whole-file reading and writing for the program's own text files, on the byte forms of
// platform/Files.h: a write goes to a unique temporary file beside the target (mkstemp), is
// flushed to disk and then renamed over the target, so a crash at any moment leaves either the
// old file or the new one, never a mix.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Writes bytes as the whole new content of path, creating the parent folders. True on success;
// on failure the old file is untouched and no temporary file is left.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Reads a whole file of at most maxBytes; nothing when it is missing, unreadable or larger
// (a file that big is not one of ours, and reading it whole could exhaust memory).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::size_t maxBytes = 16u << 20);

namespace test {

// The next atomic write stops after the temporary file is complete and before the rename, as
// if the process had died there: the temporary file stays and the write reports failure.
void InterruptNextAtomicWrite();

}  // namespace test
}  // namespace platform
