// Private-profile reading and writing over the whole file held as lines.
#include "platform/ProfileFile.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"

namespace platform {
namespace profile_format {
namespace {

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<Line> Parse(std::string_view text) {
  std::vector<Line> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    Line line;
    line.raw = std::string(raw);
    const std::string_view body = Trim(raw);
    if (body.empty() || body[0] == ';' || body[0] == '#') {
      // Blank lines and comments: kept, never matched.
    } else if (body[0] == '[') {
      const std::size_t close = body.find(']');
      if (close != std::string_view::npos) {
        line.kind = Line::Section;
        line.name = std::string(Trim(body.substr(1, close - 1)));
      }
    } else if (const std::size_t eq = body.find('='); eq != std::string_view::npos) {
      line.kind = Line::Entry;
      line.name = std::string(Trim(body.substr(0, eq)));
      std::string_view value = Trim(body.substr(eq + 1));
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
      }
      line.value = std::string(value);
    }
    lines.push_back(std::move(line));
  }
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

namespace {

using profile_format::Line;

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

std::vector<Line> ReadLines(std::string_view fileName) {
  const auto text = ReadWholeFile(ProfilePath(fileName));
  return text ? profile_format::Parse(*text) : std::vector<Line>{};
}

bool WriteLines(std::string_view fileName, const std::vector<Line>& lines) {
  return WriteFileAtomically(ProfilePath(fileName), profile_format::Write(lines));
}

// The range [begin, end) of the first section of that name: begin is its header line.
struct SectionRange {
  std::size_t begin, end;
};

std::optional<SectionRange> FindSection(const std::vector<Line>& lines, std::string_view name) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind != Line::Section || !SameName(lines[i].name, name)) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && lines[end].kind != Line::Section) ++end;
    return SectionRange{i, end};
  }
  return std::nullopt;
}

// The position after the last non-blank line of the section, where new lines go.
std::size_t InsertionPoint(const std::vector<Line>& lines, SectionRange range) {
  std::size_t at = range.end;
  while (at > range.begin + 1 && lines[at - 1].kind == Line::Other &&
         lines[at - 1].raw.find_first_not_of(" \t") == std::string::npos) {
    --at;
  }
  return at;
}

Line MakeLine(std::string text) {
  auto parsed = profile_format::Parse(text);
  return parsed.empty() ? Line{} : parsed.front();
}

SectionRange AppendSection(std::vector<Line>& lines, std::string_view name) {
  if (!lines.empty() && !lines.back().raw.empty()) lines.push_back(Line{});
  lines.push_back(MakeLine("[" + OneLine(name) + "]"));
  return {lines.size() - 1, lines.size()};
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
  std::string_view result = defaultValue;
  const auto lines = ReadLines(fileName);
  if (const auto range = FindSection(lines, section)) {
    for (std::size_t i = range->begin + 1; i < range->end; ++i) {
      if (lines[i].kind == Line::Entry && SameName(lines[i].name, key)) {
        result = lines[i].value;
        break;
      }
    }
  }
  const auto count = static_cast<std::uint32_t>(std::min<std::size_t>(result.size(), size - 1));
  std::memcpy(buffer, result.data(), count);
  buffer[count] = '\0';
  return count;
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName) {
  auto lines = ReadLines(fileName);
  auto range = FindSection(lines, section);
  if (!range) range = AppendSection(lines, section);
  for (std::size_t i = range->begin + 1; i < range->end; ++i) {
    if (lines[i].kind == Line::Entry && SameName(lines[i].name, key)) {
      lines[i] = MakeLine(lines[i].name + "=" + OneLine(value));
      return WriteLines(fileName, lines);
    }
  }
  const std::size_t at = InsertionPoint(lines, *range);
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
               MakeLine(OneLine(key) + "=" + OneLine(value)));
  return WriteLines(fileName, lines);
}

std::uint32_t GetPrivateProfileSection(std::string_view section, char* buffer, std::uint32_t size,
                                       std::string_view fileName) {
  if (buffer == nullptr || size == 0) return 0;
  if (size == 1) {
    buffer[0] = '\0';
    return 0;
  }
  std::string out;
  const auto lines = ReadLines(fileName);
  if (const auto range = FindSection(lines, section)) {
    for (std::size_t i = range->begin + 1; i < range->end; ++i) {
      const Line& line = lines[i];
      std::string text;
      if (line.kind == Line::Entry) {
        const std::size_t eq = line.raw.find('=');
        text = line.name + "=";
        const std::string_view after = std::string_view(line.raw).substr(eq + 1);
        const std::size_t first = after.find_first_not_of(" \t");
        if (first != std::string_view::npos) {
          text += after.substr(first, after.find_last_not_of(" \t") - first + 1);
        }
      } else {
        const std::size_t first = line.raw.find_first_not_of(" \t");
        if (first == std::string::npos || line.raw[first] == ';' || line.raw[first] == '#')
          continue;
        text = line.raw.substr(first, line.raw.find_last_not_of(" \t") - first + 1);
      }
      out += text;
      out += '\0';
    }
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
  const std::size_t lineEnd = size >= 3 ? out.rfind('\0', size - 3) : std::string::npos;
  const std::size_t keep = (lineEnd == std::string::npos) ? 0 : lineEnd + 1;
  std::memcpy(buffer, out.data(), keep);
  std::memset(buffer + keep, 0, size - keep);
  return size - 2;
}

bool WritePrivateProfileSection(std::string_view section, std::string_view text,
                                std::string_view fileName) {
  std::vector<Line> fresh;
  while (!text.empty() && text.front() != '\0') {
    const std::size_t end = text.find('\0');
    fresh.push_back(MakeLine(OneLine(text.substr(0, end))));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  auto lines = ReadLines(fileName);
  auto range = FindSection(lines, section);
  if (!range) range = AppendSection(lines, section);
  // Blank lines that separate this section from the next one stay.
  const std::size_t keepFrom = InsertionPoint(lines, *range);
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(range->begin + 1),
              lines.begin() + static_cast<std::ptrdiff_t>(keepFrom));
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(range->begin + 1), fresh.begin(),
               fresh.end());
  return WriteLines(fileName, lines);
}

}  // namespace platform
