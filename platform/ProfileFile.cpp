// Private-profile reading and writing over the whole file held as lines. The lines are views
// into the text read from disk, or into the texts written since, so reading even a large file
// costs one pass and no allocation per line.
#include "platform/ProfileFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <deque>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"

namespace platform {
namespace {

using Kind = profile_format::Line::Kind;

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// One line as the profile rules see it.
struct LineView {
  std::string_view raw;  // without its line end
  Kind kind = Kind::Other;
  std::string_view name;   // Section: its name; Entry: the key
  std::string_view value;  // Entry: the value, blanks and one pair of quotes dropped
};

LineView Classify(std::string_view raw) {
  LineView line;
  line.raw = raw;
  const std::string_view body = Trim(raw);
  if (body.empty() || body[0] == ';' || body[0] == '#') {
    // Blank lines and comments: kept, never matched.
  } else if (body[0] == '[') {
    const std::size_t close = body.find(']');
    if (close != std::string_view::npos) {
      line.kind = Kind::Section;
      line.name = Trim(body.substr(1, close - 1));
    }
  } else if (const std::size_t eq = body.find('='); eq != std::string_view::npos) {
    line.kind = Kind::Entry;
    line.name = Trim(body.substr(0, eq));
    std::string_view value = Trim(body.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    line.value = value;
  }
  return line;
}

// Calls each(raw) for every line of text, line ends (LF or CRLF) removed. Every carriage return
// at the end goes, so that what is written (with LF ends) reads back the same.
template <typename Each>
void ForEachLine(std::string_view text, Each each) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    while (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    each(raw);
  }
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) {
             return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
           };
           return lower(x) == lower(y);
         });
}

// A line end inside a written text would start a new line, and so could forge another section
// or key; it is written as a blank.
std::string OneLine(std::string_view text) {
  std::string out(text);
  std::replace_if(
      out.begin(), out.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return out;
}

bool IsBlank(const LineView& line) {
  return line.kind == Kind::Other && line.raw.find_first_not_of(" \t") == std::string_view::npos;
}

// The identity of a file on disk, to tell whether someone else has written it since.
struct Stamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long seconds = 0, nanoseconds = 0;
  bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const std::filesystem::path& path) {
  Stamp stamp;
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return stamp;
  stamp = {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
  return stamp;
}

}  // namespace

namespace profile_format {

std::vector<Line> Parse(std::string_view text) {
  std::vector<Line> lines;
  ForEachLine(text, [&](std::string_view raw) {
    const LineView view = Classify(raw);
    lines.push_back(
        {view.kind, std::string(view.raw), std::string(view.name), std::string(view.value)});
  });
  return lines;
}

std::string Write(const std::vector<Line>& lines) {
  std::string out;
  for (const Line& line : lines) {
    out += line.raw;
    out += '\n';
  }
  return out;
}

}  // namespace profile_format

struct ProfileDocument::Impl {
  std::filesystem::path path;
  std::string text;               // the file as read
  std::deque<std::string> added;  // lines written since; a deque keeps their addresses
  std::vector<LineView> lines;
  std::string blocked;  // why Save must not write, when it must not
  Stamp stamp;

  // The range [begin, end) of the first section of that name: begin is its header line.
  struct Range {
    std::size_t begin, end;
  };

  std::optional<Range> Find(std::string_view name) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].kind != Kind::Section || !SameName(lines[i].name, name)) continue;
      std::size_t end = i + 1;
      while (end < lines.size() && lines[end].kind != Kind::Section) ++end;
      return Range{i, end};
    }
    return std::nullopt;
  }

  // The position after the last non-blank line of the section, where new lines go.
  std::size_t InsertionPoint(Range range) const {
    std::size_t at = range.end;
    while (at > range.begin + 1 && IsBlank(lines[at - 1])) --at;
    return at;
  }

  LineView Make(std::string line) {
    added.push_back(std::move(line));
    return Classify(added.back());
  }

  Range FindOrAppend(std::string_view name) {
    if (auto range = Find(name)) return *range;
    if (!lines.empty() && !lines.back().raw.empty()) lines.push_back(Make(""));
    lines.push_back(Make("[" + OneLine(name) + "]"));
    return {lines.size() - 1, lines.size()};
  }
};

ProfileDocument::ProfileDocument() : impl_(std::make_unique<Impl>()) {}
ProfileDocument::~ProfileDocument() = default;
ProfileDocument::ProfileDocument(ProfileDocument&&) noexcept = default;
ProfileDocument& ProfileDocument::operator=(ProfileDocument&&) noexcept = default;

void ProfileDocument::Load(const std::filesystem::path& path, bool setAside, std::string* notice) {
  *impl_ = Impl{};
  impl_->path = path;
  OwnFile file = ReadOwnFile(path, setAside);
  impl_->stamp = StampOf(path);
  if (file.status == OwnFile::Blocked) impl_->blocked = file.notice;
  if (notice != nullptr) *notice = file.status == OwnFile::SetAside ? file.notice : "";
  if (file.status != OwnFile::Ok) return;
  impl_->text = std::move(file.text);
  IndexLines();
}

void ProfileDocument::LoadText(std::string text) {
  *impl_ = Impl{};
  impl_->text = std::move(text);
  IndexLines();
}

void ProfileDocument::IndexLines() {
  ForEachLine(impl_->text, [&](std::string_view raw) { impl_->lines.push_back(Classify(raw)); });
}

std::string ProfileDocument::Text() const {
  std::string out;
  std::size_t size = 0;
  for (const LineView& line : impl_->lines) size += line.raw.size() + 1;
  out.reserve(size);
  for (const LineView& line : impl_->lines) {
    out += line.raw;
    out += '\n';
  }
  return out;
}

bool ProfileDocument::Unchanged() const { return StampOf(impl_->path) == impl_->stamp; }

const std::filesystem::path& ProfileDocument::Path() const { return impl_->path; }

std::optional<std::string_view> ProfileDocument::Value(std::string_view section,
                                                       std::string_view key) const {
  const auto range = impl_->Find(section);
  if (!range) return std::nullopt;
  for (std::size_t i = range->begin + 1; i < range->end; ++i) {
    const LineView& line = impl_->lines[i];
    if (line.kind == Kind::Entry && SameName(line.name, key)) return line.value;
  }
  return std::nullopt;
}

std::string ProfileDocument::SectionLines(std::string_view section) const {
  std::string out;
  const auto range = impl_->Find(section);
  if (!range) return out;
  for (std::size_t i = range->begin + 1; i < range->end; ++i) {
    const LineView& line = impl_->lines[i];
    if (line.kind == Kind::Entry) {
      // The value as it stands after the '=', quotes and all.
      out += line.name;
      out += '=';
      out += Trim(line.raw.substr(line.raw.find('=') + 1));
    } else {
      const std::string_view body = Trim(line.raw);
      if (body.empty() || body[0] == ';' || body[0] == '#') continue;
      out += body;
    }
    out += '\0';
  }
  return out;
}

void ProfileDocument::SetValue(std::string_view section, std::string_view key,
                               std::string_view value) {
  Impl& d = *impl_;
  const Impl::Range range = d.FindOrAppend(section);
  for (std::size_t i = range.begin + 1; i < range.end; ++i) {
    if (d.lines[i].kind == Kind::Entry && SameName(d.lines[i].name, key)) {
      // The key keeps its spelling.
      d.lines[i] = d.Make(std::string(d.lines[i].name) + "=" + OneLine(value));
      return;
    }
  }
  const std::size_t at = d.InsertionPoint(range);
  d.lines.insert(d.lines.begin() + static_cast<std::ptrdiff_t>(at),
                 d.Make(OneLine(key) + "=" + OneLine(value)));
}

void ProfileDocument::SetSection(std::string_view section, std::string_view text) {
  Impl& d = *impl_;
  std::vector<LineView> fresh;
  while (!text.empty() && text.front() != '\0') {
    const std::size_t end = text.find('\0');
    fresh.push_back(d.Make(OneLine(text.substr(0, end))));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  const Impl::Range range = d.FindOrAppend(section);
  // Blank lines that separate this section from the next one stay.
  const std::size_t keepFrom = d.InsertionPoint(range);
  d.lines.erase(d.lines.begin() + static_cast<std::ptrdiff_t>(range.begin + 1),
                d.lines.begin() + static_cast<std::ptrdiff_t>(keepFrom));
  d.lines.insert(d.lines.begin() + static_cast<std::ptrdiff_t>(range.begin + 1), fresh.begin(),
                 fresh.end());
}

bool ProfileDocument::Save(std::string* reason) {
  Impl& d = *impl_;
  if (!d.blocked.empty()) {
    if (reason != nullptr) *reason = d.blocked;
    return false;
  }
  if (!WriteFileAtomically(d.path, Text(), reason)) return false;
  d.stamp = StampOf(d.path);
  return true;
}

const std::string& ProfileDocument::OriginalText() const { return impl_->text; }

const std::string& ProfileDocument::Blocked() const { return impl_->blocked; }

void ProfileDocument::Refuse(std::string reason) { impl_->blocked = std::move(reason); }

namespace {

// Reading alone never moves a file; a write moves an unreadable one aside first.
ProfileDocument Open(std::string_view fileName, bool forWriting) {
  ProfileDocument document;
  document.Load(ProfilePath(fileName), forWriting);
  return document;
}

}  // namespace

std::filesystem::path ProfilePath(std::string_view fileName) {
  if (LastSeparator(fileName) == std::string_view::npos &&
      fileName.find(':') == std::string_view::npos) {
    return ConfigFolder() / std::string(fileName);
  }
  return MapProgramPath(fileName);
}

std::uint32_t GetPrivateProfileString(std::string_view section, std::string_view key,
                                      std::string_view defaultValue, char* buffer,
                                      std::uint32_t size, std::string_view fileName) {
  if (buffer == nullptr || size == 0) return 0;
  const ProfileDocument document = Open(fileName, false);
  const std::string_view result = document.Value(section, key).value_or(defaultValue);
  const auto count = static_cast<std::uint32_t>(std::min<std::size_t>(result.size(), size - 1));
  std::memcpy(buffer, result.data(), count);
  buffer[count] = '\0';
  return count;
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName) {
  ProfileDocument document = Open(fileName, true);
  document.SetValue(section, key, value);
  return document.Save();
}

std::uint32_t GetPrivateProfileSection(std::string_view section, char* buffer, std::uint32_t size,
                                       std::string_view fileName) {
  if (buffer == nullptr || size == 0) return 0;
  return CopySectionLines(Open(fileName, false).SectionLines(section), buffer, size);
}

std::uint32_t CopySectionLines(std::string_view out, char* buffer, std::uint32_t size) {
  if (buffer == nullptr || size == 0) return 0;
  if (size == 1) {
    buffer[0] = '\0';
    return 0;
  }
  // Room for the text and the final zero: the whole section fits, or it is cut at the last line
  // end that fits, still ending in two zeros.
  if (out.size() + 1 <= size) {
    std::memcpy(buffer, out.data(), out.size());
    buffer[out.size()] = '\0';
    if (out.empty() && size >= 2) buffer[1] = '\0';
    return static_cast<std::uint32_t>(out.size());
  }
  // The last line end that leaves room for the two closing zeros.
  const std::size_t lineEnd = size >= 3 ? out.rfind('\0', size - 3) : std::string_view::npos;
  const std::size_t keep = (lineEnd == std::string_view::npos) ? 0 : lineEnd + 1;
  std::memcpy(buffer, out.data(), keep);
  std::memset(buffer + keep, 0, size - keep);
  return size - 2;
}

bool WritePrivateProfileSection(std::string_view section, std::string_view text,
                                std::string_view fileName) {
  ProfileDocument document = Open(fileName, true);
  document.SetSection(section, text);
  return document.Save();
}

}  // namespace platform
