// Whole-file reading and writing on POSIX.
//
// A write fills an unnamed file (O_TMPFILE) in the target's folder and flushes it; only then
// does it get a name: the target's own when there was no file, else a hidden name of the form
// ".<target>.XXXXXX.vellora-tmp" that is at once renamed over the target. A process killed at
// any moment thus leaves the old file or the new one, and at worst (killed between those two
// steps, or on a file system without unnamed files) one hidden file of that form, which the
// next read or write of the same target removes. The writer holds a lock on its temporary file,
// so a leftover is only removed when no living writer holds it.
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/AtomicFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::atomic<bool> gInterruptNext{false};

constexpr std::string_view kTempSuffix = ".vellora-tmp";
constexpr std::size_t kRandomLetters = 6;

// A descriptor closed when it goes out of scope.
struct Descriptor {
  int fd = -1;
  explicit Descriptor(int value) : fd(value) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string RandomLetters() {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random{std::random_device{}()};
  std::string out;
  for (std::size_t i = 0; i < kRandomLetters; ++i)
    out += kLetters[random() % (sizeof kLetters - 1)];
  return out;
}

std::string TempName(const std::string& fileName) {
  return "." + fileName + "." + RandomLetters() + std::string(kTempSuffix);
}

bool IsTempNameOf(std::string_view entry, const std::string& fileName) {
  const std::size_t expected = 1 + fileName.size() + 1 + kRandomLetters + kTempSuffix.size();
  if (entry.size() != expected || entry[0] != '.' || entry.substr(1, fileName.size()) != fileName ||
      entry[1 + fileName.size()] != '.' || !entry.ends_with(kTempSuffix)) {
    return false;
  }
  for (char c : entry.substr(fileName.size() + 2, kRandomLetters)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// The user new files belong to (the file-system user id, which a setfsuid changes).
uid_t FileOwner() { return static_cast<uid_t>(setfsuid(static_cast<uid_t>(-1))); }

// Removes the temporary files a killed writer of `target` left in its folder: only names of the
// writer's own form, only regular files of this user, only when no writer holds their lock.
void RemoveLeftovers(const fs::path& target) {
  const std::string fileName = target.filename().string();
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  const int dirFd = dirfd(dir);
  while (const dirent* entry = readdir(dir)) {
    if (!IsTempNameOf(entry->d_name, fileName)) continue;
    Descriptor file(openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {
    }, named{};
    if (file.fd < 0 || fstat(file.fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_uid != FileOwner() || flock(file.fd, LOCK_EX | LOCK_NB) != 0) {
      continue;
    }
    // The name must still be the file that was checked.
    if (fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_ino == opened.st_ino && named.st_dev == opened.st_dev) {
      unlinkat(dirFd, entry->d_name, 0);
    }
  }
  closedir(dir);
}

// Why a file could not be made in a folder that is there: the system answers some refusals
// (a system folder, even to the superuser) with "no such file", which would name the wrong cause.
int RefusalOfExistingFolder(const fs::path& folder) {
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return ENOENT;
  if (faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0 &&
      (errno == EACCES || errno == EROFS || errno == EPERM)) {
    return errno;
  }
  struct statvfs disk {};
  if (statvfs(folder.c_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY)) return EROFS;
  return kFolderTakesNoFiles;
}

std::string Account(const fs::path& path, int error) {
  return path.string() + ": " + DescribeFileError(error);
}

// The file a new temporary file is written into: unnamed when the file system allows it,
// else a hidden file of the temporary form. `named` is its name then, empty when unnamed.
int OpenTemporary(const fs::path& folder, const std::string& fileName, mode_t mode,
                  fs::path& named) {
  named.clear();
  const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    named = folder / TempName(fileName);
    const int made = open(named.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
    if (made >= 0 || errno != EEXIST) return made;
  }
  return -1;
}

// Gives the unnamed file a name in its folder: `target` itself when nothing is there, else a
// fresh temporary name (returned in `named`, to be renamed over the target).
bool LinkInPlace(int fd, const fs::path& target, bool targetExists, fs::path& named) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (!targetExists) {
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      named.clear();
      return true;
    }
    if (errno != EEXIST) return false;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    named = target.parent_path() / TempName(target.filename().string());
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

void SyncFolder(const fs::path& folder) {
  Descriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd >= 0) fsync(dir.fd);
}

}  // namespace

std::string DescribeFileError(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "permission denied";
    case EROFS:
      return "the disk is read-only";
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    case EISDIR:
      return "it is a folder, not a file";
    case kNotARegularFile:
      return "it is not a regular file";
    case kFolderTakesNoFiles:
      return "permission denied: the folder takes no new files";
    case ENOTDIR:
      return "a part of its path is a file, not a folder";
    case ENOENT:
      return "its folder does not exist";
    case ELOOP:
      return "too many symbolic links";
    case ENAMETOOLONG:
      return "the name is too long";
    case EIO:
      return "the disk reported an error";
    case EFBIG:
      return "the file is too large";
    case 0:
      return "the file is larger than the program reads";
    default:
      return std::strerror(error);
  }
}

fs::path FollowLinks(const fs::path& path) {
  fs::path current = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat info {};
    if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::error_code error;
    const fs::path target = fs::read_symlink(current, error);
    if (error) return current;
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return current;
}

ReadResult ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                         std::size_t maxBytes, int* error) {
  int ignored = 0;
  int& failure = error != nullptr ? *error : ignored;
  failure = 0;
  // Without O_NONBLOCK, opening a FIFO would wait for a writer; regular files ignore it.
  Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.fd < 0) {
    failure = errno;
    return ReadResult::NotOpened;
  }
  struct stat info {};
  if (fstat(file.fd, &info) != 0) {
    failure = errno;
    return ReadResult::NotOpened;
  }
  if (!S_ISREG(info.st_mode)) {
    failure = S_ISDIR(info.st_mode) ? EISDIR : kNotARegularFile;
    return ReadResult::NotOpened;
  }
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) return ReadResult::TooLarge;
  bytes.clear();
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  // The size is a hint only: the file may change while it is read.
  std::uint8_t chunk[65536];
  for (;;) {
    const ssize_t n = read(file.fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failure = errno;
      return ReadResult::Failed;
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) return ReadResult::TooLarge;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return ReadResult::Ok;
}

bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes,
                    std::string* reason) {
  std::string ignored;
  std::string& why = reason != nullptr ? *reason : ignored;
  const fs::path target = FollowLinks(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const auto fail = [&](int error) {
    if (error == ENOENT) error = RefusalOfExistingFolder(folder);
    why = Account(target, error);
    return false;
  };

  // An existing file keeps its permissions and owner; one that is not a file, or that this
  // user may not write, is not replaced.
  struct stat old {};
  const bool exists = stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return fail(errno);
  if (exists && !S_ISREG(old.st_mode))
    return fail(S_ISDIR(old.st_mode) ? EISDIR : kNotARegularFile);
  if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    if (errno != EACCES) return fail(errno);
    why = target.string() + ": the file is read-only";
    return false;
  }
  RemoveLeftovers(target);

  fs::path named;
  const mode_t mode = exists ? (old.st_mode & 07777) : 0666;
  Descriptor file(OpenTemporary(folder, target.filename().string(), mode, named));
  if (file.fd < 0) return fail(errno);
  const auto abandon = [&](int error) {
    if (!named.empty()) unlink(named.c_str());
    return fail(error);
  };
  // The lock marks the temporary file as in use for the leftover sweep of other processes.
  flock(file.fd, LOCK_EX);
  if (!WriteAll(file.fd, bytes.data(), bytes.size())) return abandon(errno);
  if (exists) {
    // Creation applied the umask; an existing file's own permissions are restored exactly.
    if (fchmod(file.fd, mode) != 0) return abandon(errno);
    if ((old.st_uid != FileOwner() || old.st_gid != getegid()) &&
        fchown(file.fd, old.st_uid, old.st_gid) != 0) {
      // Only the owner (or root) can give a file away; the content still goes in.
    }
  }
  if (fsync(file.fd) != 0) return abandon(errno);
  if (gInterruptNext.exchange(false)) {
    // As if the process died here: an unnamed file vanishes with its descriptor, a named one
    // stays until the next sweep.
    why = target.string() + ": interrupted";
    return false;
  }
  if (named.empty() && !LinkInPlace(file.fd, target, exists, named)) {
    // No /proc to name an unnamed file through: write it again under a name.
    if (errno != ENOENT) return fail(errno);
    Descriptor retry(open((named = folder / TempName(target.filename().string())).c_str(),
                          O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode));
    if (retry.fd < 0) return fail(errno);
    flock(retry.fd, LOCK_EX);
    if (!WriteAll(retry.fd, bytes.data(), bytes.size()) ||
        (exists && fchmod(retry.fd, mode) != 0) || fsync(retry.fd) != 0) {
      return abandon(errno);
    }
  }
  if (!named.empty() && std::rename(named.c_str(), target.c_str()) != 0) return abandon(errno);
  SyncFolder(folder);
  return true;
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string* reason) {
  std::error_code error;
  const fs::path target = FollowLinks(path);
  if (target.has_parent_path() && !fs::create_directories(target.parent_path(), error) && error) {
    // The folder's own reason (a read-only disk, a file in its place) says more than the
    // missing folder the write would find.
    const int code = error.value() == EEXIST ? ENOTDIR : error.value();  // a file stands there
    if (reason != nullptr) *reason = Account(target, code);
    return false;
  }
  return WriteWholeFile(
      path.string(), {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, reason);
}

std::optional<std::string> ReadWholeFile(const fs::path& path, std::size_t maxBytes) {
  std::vector<std::uint8_t> bytes;
  if (ReadWholeFile(path.string(), bytes, maxBytes) != ReadResult::Ok) return std::nullopt;
  return std::string(bytes.begin(), bytes.end());
}

OwnFile ReadOwnFile(const fs::path& path, bool setAside, std::size_t maxBytes) {
  OwnFile result;
  const fs::path target = FollowLinks(path);
  RemoveLeftovers(target);
  std::vector<std::uint8_t> bytes;
  int error = 0;
  switch (ReadWholeFile(target.string(), bytes, maxBytes, &error)) {
    case ReadResult::Ok:
      result.status = OwnFile::Ok;
      result.text.assign(bytes.begin(), bytes.end());
      return result;
    case ReadResult::NotOpened:
      if (error == ENOENT) return result;  // Missing
      if (error == EISDIR || error == kNotARegularFile || error == ENOTDIR) {
        result.status = OwnFile::Blocked;
        result.notice = Account(target, error);
        return result;
      }
      break;
    case ReadResult::TooLarge:
    case ReadResult::Failed:
      break;
  }
  // There, but unusable: moved aside whole, under a name that replaces nothing.
  const std::string problem = Account(target, error);
  if (!setAside) {
    result.status = OwnFile::Blocked;
    result.notice = problem;
    return result;
  }
  for (int n = 1; n < 100; ++n) {
    const fs::path aside = target.string() + (n == 1 ? ".bad" : ".bad-" + std::to_string(n));
    if (renameat2(AT_FDCWD, target.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
      result.status = OwnFile::SetAside;
      result.notice =
          problem + ". It was kept as " + aside.filename().string() + " and a new one is started.";
      return result;
    }
    if (errno != EEXIST) break;
  }
  result.status = OwnFile::Blocked;
  result.notice = problem + ". It could not be set aside (" + DescribeFileError(errno) +
                  "), so it is left as it is.";
  return result;
}

std::optional<fs::path> KeepCopyAside(const fs::path& path, std::string_view content) {
  const fs::path target = FollowLinks(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  fs::path named;
  Descriptor file(OpenTemporary(folder, target.filename().string(), 0600, named));
  if (file.fd < 0) return std::nullopt;
  flock(file.fd, LOCK_EX);
  const bool written =
      WriteAll(file.fd, reinterpret_cast<const std::uint8_t*>(content.data()), content.size()) &&
      fsync(file.fd) == 0;
  const std::string self = "/proc/self/fd/" + std::to_string(file.fd);
  std::optional<fs::path> result;
  for (int n = 1; written && n < 100 && !result; ++n) {
    const fs::path aside = target.string() + (n == 1 ? ".bad" : ".bad-" + std::to_string(n));
    // A link never replaces an existing name, so an older copy is kept.
    const int linked =
        named.empty() ? linkat(AT_FDCWD, self.c_str(), AT_FDCWD, aside.c_str(), AT_SYMLINK_FOLLOW)
                      : link(named.c_str(), aside.c_str());
    if (linked == 0)
      result = aside;
    else if (errno != EEXIST)
      break;
  }
  if (!named.empty()) unlink(named.c_str());
  return result;
}

namespace test {

void InterruptNextAtomicWrite() { gInterruptNext = true; }

}  // namespace test
}  // namespace platform
