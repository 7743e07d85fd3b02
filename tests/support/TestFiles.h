// Helpers for tests that read and write files: a private scratch folder per test process,
// and the path of a fixture in the source tree.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// A folder made with mkdtemp for this test process, removed when the process ends. The
// process's XDG configuration and data folders point into it, so no test touches a user's files.
const std::filesystem::path& ScratchDir();

// A new, empty folder inside ScratchDir().
std::filesystem::path NewScratchFolder();

// The absolute path of a file under the source tree, e.g. SourcePath("tests/cards/x.bin").
std::filesystem::path SourcePath(const std::string& relative);

}  // namespace testsupport
