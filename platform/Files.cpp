// Whole-file reading and writing on POSIX.
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/AtomicFile.h"

namespace platform {
namespace {

std::atomic<bool> gInterruptNext{false};

}  // namespace

ReadResult ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                         std::size_t maxBytes) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer; regular files ignore it.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return ReadResult::NotOpened;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return ReadResult::NotOpened;
  }
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    close(fd);
    return ReadResult::TooLarge;
  }
  bytes.clear();
  // The size is a hint only: the file may change while it is read.
  std::uint8_t chunk[65536];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return ReadResult::Failed;
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      close(fd);
      return ReadResult::TooLarge;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  close(fd);
  return ReadResult::Ok;
}

bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  // The temporary file sits hidden beside the target, so the rename never crosses file systems.
  const std::filesystem::path target(path);
  std::string temp =
      (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      done += static_cast<std::size_t>(n);
  }
  // mkstemp makes the file private; the program's files are readable like any other.
  if (ok && fchmod(fd, 0644) != 0) ok = false;
  if (ok && fsync(fd) != 0) ok = false;
  if (close(fd) != 0) ok = false;
  if (ok && gInterruptNext.exchange(false)) return false;
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) unlink(temp.c_str());
  return ok;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  return WriteWholeFile(path.string(),
                        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
  std::vector<std::uint8_t> bytes;
  if (ReadWholeFile(path.string(), bytes, maxBytes) != ReadResult::Ok) return std::nullopt;
  return std::string(bytes.begin(), bytes.end());
}

namespace test {

void InterruptNextAtomicWrite() { gInterruptNext = true; }

}  // namespace test
}  // namespace platform
