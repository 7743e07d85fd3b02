// Whole-file reading with a size limit, and whole-file writing that leaves either the complete
// new file or the old one: the bytes go to a unique temporary file beside the target, which is
// then renamed over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

enum class ReadResult { Ok, NotOpened, TooLarge, Failed };

// Reads the whole file into `bytes`; a file larger than `maxBytes` is not read (TooLarge).
ReadResult ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                         std::size_t maxBytes);

// Writes `bytes` as the file's whole content; false when anything failed (the old file, if
// any, is then left as it was).
bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace platform
