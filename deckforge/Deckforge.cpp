// The Deckforge command line: each named JPEG card sheet is checked and wrapped into a deck
// file beside it. The deck file is written whole or not at all (a unique temporary file in the
// same folder, then a rename), through a symbolic link to the file it names.
#include "deckforge/Deckforge.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string_view>

#include "cards/DeckFileFormat.h"

namespace deckforge {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxNameLength = 255;  // The name buffer of the deck format's tools.

const char kUsage[] =
    "Usage: deckforge FILE.jpg [FILE2.jpg ...]\n"
    "Wraps each JPEG card sheet (1232x528 pixels: 13 cards of 88x132 and a column of four\n"
    "backs, in rows of Spades, Hearts, Clubs and Diamonds) into a Vellora deck file beside it:\n"
    "sheet.jpg becomes sheet.tc. Load it in the game on the Options screen: Cards, then\n"
    "Load Deck From Disk.\n"
    "Why a file could not be converted is said on the error stream; put -- before names\n"
    "that begin with a dash. The exit status is 0 when every file was converted, 1 when one\n"
    "failed.\n";

// The reason a file operation failed, in plain words.
std::string Reason(int error) {
  switch (error) {
    case ENOENT:
      return "no such file";
    case EACCES:
    case EPERM:
      return "permission denied";
    case EISDIR:
      return "it is a folder, not a file";
    case EROFS:
      return "the disk is read-only";
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    case ENOTDIR:
      return "a part of the path is a file, not a folder";
    default:
      return std::strerror(error);
  }
}

// A descriptor closed when it goes out of scope.
struct Descriptor {
  int fd;
  explicit Descriptor(int value) : fd(value) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

// Reads a whole regular file of at most the deck format's size; the reason when it can't.
std::optional<std::string> ReadWholeFile(const std::string& path,
                                         std::vector<unsigned char>& bytes) {
  // Without O_NONBLOCK a FIFO would wait for a writer; only regular files are read.
  Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (file.fd < 0 || fstat(file.fd, &info) != 0) return Reason(errno);
  if (S_ISDIR(info.st_mode)) return Reason(EISDIR);
  if (!S_ISREG(info.st_mode)) return "it is not a regular file";
  const std::string tooLarge = "the file is larger than " +
                               std::to_string(deckfile::kMaxFileSize >> 20) +
                               " MiB, the most a deck file may hold";
  if (static_cast<unsigned long long>(info.st_size) > deckfile::kMaxFileSize) return tooLarge;
  bytes.clear();
  unsigned char chunk[65536];
  for (;;) {
    const ssize_t n = read(file.fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Reason(errno);
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
    if (bytes.size() > deckfile::kMaxFileSize) return tooLarge;
  }
  return std::nullopt;
}

// Writes the version word and the picture; false with errno set when the disk refused.
bool WriteContent(int fd, const std::vector<unsigned char>& jpeg) {
  const unsigned char version[4] = {deckfile::kVersionWritten & 0xFF, 0, 0, 0};
  const std::pair<const unsigned char*, std::size_t> parts[] = {{version, 4},
                                                                {jpeg.data(), jpeg.size()}};
  for (const auto& [data, size] : parts) {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = write(fd, data + done, size - done);
      if (n > 0)
        done += static_cast<std::size_t>(n);
      else if (n == 0)
        errno = ENOSPC;
      if (n == 0 || (n < 0 && errno != EINTR)) return false;
    }
  }
  return true;
}

// A temporary deck file's name: ".<output name>.<six letters>.deckforge-tmp" beside the output.
constexpr std::string_view kTempSuffix = ".deckforge-tmp";
constexpr std::size_t kTempLetters = 6;

std::string TempName(const std::string& fileName) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937_64 random{std::random_device{}()};
  std::string name = "." + fileName + ".";
  for (std::size_t i = 0; i < kTempLetters; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return name + std::string(kTempSuffix);
}

bool IsTempNameOf(std::string_view entry, const std::string& fileName) {
  if (entry.size() != 1 + fileName.size() + 1 + kTempLetters + kTempSuffix.size() ||
      entry[0] != '.' || entry.substr(1, fileName.size()) != fileName ||
      entry[1 + fileName.size()] != '.' || !entry.ends_with(kTempSuffix)) {
    return false;
  }
  for (const char c : entry.substr(2 + fileName.size(), kTempLetters)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// The path with its symbolic links followed to the file they name (which may not exist yet).
fs::path FollowLinks(fs::path path) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::error_code error;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return path;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

// Removes the temporary files an earlier, killed run left beside `output`: names of the exact
// temporary form only, and of those only regular files of this user that no running writer
// holds locked (the user new files belong to) and whose content begins as a deck file written
// by this tool does.
void RemoveLeftovers(const fs::path& output) {
  const std::string fileName = output.filename().string();
  const fs::path folder = output.has_parent_path() ? output.parent_path() : fs::path(".");
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  const int dirFd = dirfd(dir);
  const unsigned char start[] = {deckfile::kVersionWritten & 0xFF, 0, 0, 0, 0xFF, 0xD8};
  while (const dirent* entry = readdir(dir)) {
    if (!IsTempNameOf(entry->d_name, fileName)) continue;
    Descriptor file(openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {
    }, named{};
    if (file.fd < 0 || fstat(file.fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_uid != static_cast<uid_t>(setfsuid(static_cast<uid_t>(-1))) ||
        flock(file.fd, LOCK_EX | LOCK_NB) != 0) {
      continue;
    }
    unsigned char head[sizeof start] = {};
    const ssize_t got = pread(file.fd, head, sizeof head, 0);
    if (got < 0 || std::memcmp(head, start, static_cast<std::size_t>(got)) != 0) continue;
    // The name must still be the file that was checked.
    if (fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_ino == opened.st_ino && named.st_dev == opened.st_dev) {
      unlinkat(dirFd, entry->d_name, 0);
    }
  }
  closedir(dir);
}

// Writes the deck file whole or not at all: the bytes go to an unnamed file in the output's
// folder, which is given a name only once it is complete (the output's own when there is none,
// else a temporary one renamed over the output at once), so a killed run leaves no part of a
// file, at worst a complete temporary file, which the next run over the same output removes.
// A symbolic link as the output is followed, and the file it names is written. The reason when
// it fails.
std::optional<std::string> WriteDeckFile(const std::string& outputPath,
                                         const std::vector<unsigned char>& jpeg) {
  const fs::path output = FollowLinks(outputPath);
  const fs::path folder = output.has_parent_path() ? output.parent_path() : fs::path(".");
  struct stat old {};
  const bool exists = stat(output.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return Reason(EISDIR);
  if (exists && !S_ISREG(old.st_mode)) return "it is not a regular file";
  RemoveLeftovers(output);
  const std::string fileName = output.filename().string();
  std::string named;  // the temporary file's name, while it has one
  Descriptor file(open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644));
  if (file.fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    for (int attempt = 0; attempt < 100 && file.fd < 0; ++attempt) {
      named = (folder / TempName(fileName)).string();
      file.fd = open(named.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
      if (file.fd < 0 && errno != EEXIST) break;
    }
    if (file.fd < 0) named.clear();
  }
  if (file.fd < 0) return Reason(errno);
  // The lock tells the leftover sweep of another run that this file is still being written.
  flock(file.fd, LOCK_EX);
  const auto fail = [&](int error) -> std::optional<std::string> {
    if (!named.empty()) unlink(named.c_str());
    return Reason(error);
  };
  if (!WriteContent(file.fd, jpeg) || fchmod(file.fd, exists ? (old.st_mode & 07777) : 0644) != 0 ||
      fsync(file.fd) != 0) {
    return fail(errno);
  }
  if (named.empty()) {
    const std::string self = "/proc/self/fd/" + std::to_string(file.fd);
    if (!exists &&
        linkat(AT_FDCWD, self.c_str(), AT_FDCWD, output.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return std::nullopt;
    }
    for (int attempt = 0;; ++attempt) {
      named = (folder / TempName(fileName)).string();
      if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) == 0) break;
      const int error = errno;
      named.clear();
      if (error != EEXIST || attempt == 100) return Reason(error);
    }
  }
  if (std::rename(named.c_str(), output.c_str()) != 0) return fail(errno);
  return std::nullopt;
}

// Writes the processing text, and the message of a failure on the error stream.
void Fail(std::ostream& out, std::ostream& err, const std::string& message) {
  out.flush();
  err << message << "\n";
}

// Converts one file; the result is whether it worked. The processing text goes to the output;
// after a failure its message, with the reason, goes to the error stream.
bool ConvertOne(const std::string& name, std::ostream& out, std::ostream& err) {
  out << "Processing file " << name << " :  ";
  if (name.size() > kMaxNameLength) {
    Fail(out, err,
         "File name too long (at most " + std::to_string(kMaxNameLength) + " characters)");
    return false;
  }
  std::vector<unsigned char> jpeg;
  if (const auto problem = ReadWholeFile(name, jpeg)) {
    Fail(out, err, "Unable to open file " + name + " (" + *problem + ")");
    return false;
  }
  const std::optional<std::string> outputName = OutputNameFor(name);
  if (!outputName) {
    Fail(out, err, "Source file must be a jpeg");
    return false;
  }
  const std::string problem = CheckCardSheet(jpeg);
  if (!problem.empty()) {
    Fail(out, err, "Not a card sheet: " + problem);
    return false;
  }
  if (const auto failure = WriteDeckFile(*outputName, jpeg)) {
    Fail(out, err, "Unable to open output file " + *outputName + " (" + *failure + ")");
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> OutputNameFor(const std::string& inputPath) {
  const std::size_t slash = inputPath.find_last_of("/\\");
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  // ".jp" in any case: "GOOD.JPG" is as much a JPEG as "good.jpg".
  std::string lower = inputPath;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::size_t dot = lower.find(".jp", nameStart);
  if (dot == std::string::npos) return std::nullopt;
  return inputPath.substr(0, dot + 1) + deckfile::kExtension;
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // "--" ends the options: every argument after it is a file name, even "--help".
  std::vector<std::string> names;
  bool options = true;
  bool help = false;
  for (const std::string& arg : args) {
    if (options && arg == "--") {
      options = false;
    } else if (options && (arg == "--help" || arg == "-h")) {
      help = true;
    } else {
      names.push_back(arg);
    }
  }
  if (help && names.empty()) {
    out << kUsage;
    return 0;
  }
  if (names.empty()) {
    out << "SYNTAX: Deckforge filename1 [filename2] etc.\n";
    return 0;
  }
  bool allConverted = true;
  bool lineOpen = false;
  for (const std::string& name : names) {
    const bool converted = ConvertOne(name, out, err);
    allConverted = allConverted && converted;
    lineOpen = converted;
  }
  if (lineOpen) out << "\n";
  return allConverted ? 0 : 1;
}

}  // namespace deckforge
