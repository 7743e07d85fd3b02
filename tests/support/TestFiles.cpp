// Scratch folders and fixture paths for tests.
#include "tests/support/TestFiles.h"

#include <sys/fsuid.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testsupport {
namespace {

// Hands out folders under one temporary root and lets tests started by root give up root's file
// rights for a while. The root is made on the first call to ScratchDir and deleted with its
// contents at normal process exit.
struct Scratch {
  std::filesystem::path path;
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vellora-test.XXXXXX").string();
    // mkdtemp replaces the X's in place, so the string then holds the real name.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~Scratch() {
    // With an error code, a failed removal doesn't throw from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::filesystem::path& ScratchDir() {
  static Scratch scratch;
  return scratch.path;
}

std::filesystem::path NewScratchFolder() {
  std::string pattern = (ScratchDir() / "case.XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

AsOrdinaryUser::AsOrdinaryUser(const std::filesystem::path& folder) {
  if (geteuid() != 0) return;
  constexpr uid_t kNobody = 65534;
  // mkdtemp gives the root mode 0700; the added execute bits let the other user pass through it
  // without listing it.
  std::filesystem::permissions(ScratchDir(), std::filesystem::perms::owner_all |
                                                 std::filesystem::perms::group_exec |
                                                 std::filesystem::perms::others_exec);
  // Ownership has to change before the switch below, which takes away the right to chown.
  lchown(folder.c_str(), kNobody, kNobody);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    lchown(entry.path().c_str(), kNobody, kNobody);
  }
  setfsgid(kNobody);
  setfsuid(kNobody);
  switched_ = true;
}

// Must run on the constructing thread, since these ids belong to a thread.
AsOrdinaryUser::~AsOrdinaryUser() {
  if (!switched_) return;
  setfsuid(0);
  setfsgid(0);
}

std::filesystem::path SourcePath(const std::string& relative) {
  const char* root = std::getenv("VELLORA_SOURCE_DIR");
  // Without the variable, paths start at the working directory.
  return std::filesystem::path(root != nullptr ? root : ".") / relative;
}

}  // namespace testsupport
