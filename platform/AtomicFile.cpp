// Temporary file and rename, on POSIX.
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace platform {
namespace {

// Writes build the new content in a temporary file in the target's folder, sync it, then rename it
// over the target. Every step must succeed before the rename is tried. The flag here is set by
// InterruptNextAtomicWrite and used up by the next write that reaches the rename. Reading is
// separate and bounded by a size limit.
std::atomic<bool> gInterruptNext{false};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may accept only part of the bytes, so the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  // The same folder keeps the rename within one file system; "a/b.txt" gives "a/.b.txt.XXXXXX",
  // whose X's mkstemp overwrites in place.
  std::string pattern =
      (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return false;
  // mkstemp creates the file 0600; the program's files are ordinary user files.
  ::fchmod(fd, 0644);
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // close comes first in the expression so that it also runs after a failed write.
  ok = (::close(fd) == 0) && ok;
  if (ok && gInterruptNext.exchange(false)) return false;
  if (ok) ok = ::rename(pattern.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(pattern.c_str());
  return ok;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string content;
  char chunk[8192];
  while (in) {
    in.read(chunk, sizeof chunk);
    const auto got = static_cast<std::size_t>(in.gcount());
    // Checked before appending, so a file of exactly maxBytes is still accepted.
    if (content.size() + got > maxBytes) return std::nullopt;
    content.append(chunk, got);
  }
  if (in.bad()) return std::nullopt;
  return content;
}

namespace test {

void InterruptNextAtomicWrite() { gInterruptNext = true; }

}  // namespace test
}  // namespace platform
