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

// While it lives, this thread's file operations run as an ordinary user (nobody) when the tests
// run as root, so that permissions bind as they do for a player: the folder (a scratch folder)
// and everything in it is given to that user first. Does nothing for an ordinary user.
class AsOrdinaryUser {
 public:
  explicit AsOrdinaryUser(const std::filesystem::path& folder);
  ~AsOrdinaryUser();
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

 private:
  bool switched_ = false;
};

// The absolute path of a file under the source tree, e.g. SourcePath("tests/cards/x.bin").
std::filesystem::path SourcePath(const std::string& relative);

}  // namespace testsupport
