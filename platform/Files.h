// Whole-file reading with a size limit, and whole-file writing that leaves either the complete
// new file or the old one: the bytes go to an unnamed temporary file in the target's folder,
// which gets a name only once it is complete and is then renamed over the target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

enum class ReadResult { Ok, NotOpened, TooLarge, Failed };

// The error code of a path that names something other than a file or a folder.
inline constexpr int kNotARegularFile = -2;
// The error code of a folder that is there but takes no new files (a system folder such as
// /proc, which answers that the new name does not exist).
inline constexpr int kFolderTakesNoFiles = -3;

// Reads the whole file into `bytes`; a file larger than `maxBytes` is not read (TooLarge).
// `error`, when given, receives the errno of a failure, EISDIR for a folder and
// kNotARegularFile for a FIFO, device or socket (both NotOpened), 0 for TooLarge.
ReadResult ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                         std::size_t maxBytes, int* error = nullptr);

// Writes `bytes` as the file's whole content; false when anything failed (the old file, if
// any, is then left as it was, and no temporary file stays behind). A symbolic link is followed
// and its target written; an existing file keeps its permissions, and one that may not be
// written (read-only) is left alone. `reason`, when given, receives a plain account of a
// failure ("/home/ann/.config/vellora/settings.txt: the disk is full").
bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes,
                    std::string* reason = nullptr);

// A plain text for an errno value of a file operation ("the disk is full").
std::string DescribeFileError(int error);

}  // namespace platform
