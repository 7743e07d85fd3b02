// The settings store's text file: one "[hive\key\subkey]" line per key, then one line per value:
//   "name"=dword:0000002a        a 32-bit number, in hex
//   "name"=string:"text\0"       a string, byte for byte; \0 marks a stored terminating zero
//   "name"=binary:574f4f4400     bytes in hex
// Key names are written with %XX for '%', '\', '[', ']' and control characters; value names and
// strings with \\, \", \0 and \xHH escapes. Lines starting with ';' or '#' are comments.
#include <algorithm>
#include <cstdio>

#include "platform/SettingsStore.h"

namespace platform::settings_format {
namespace {

// Largest value accepted when reading, 1,048,576 bytes inclusive, counted after decoding. It
// bounds quoted names and strings as well as binary data, so a damaged file can't make one entry
// grow without end.
constexpr std::size_t kMaxValueBytes = 1u << 20;
// Counts every part of a key's path, the hive included; the 65th part makes the whole key line
// fail.
constexpr std::size_t kMaxDepth = 64;

// Takes both letter cases, so hand-edited files may use either. -1 marks a non-digit, and callers
// test for it before combining digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

const char kHex[] = "0123456789abcdef";

// The parameter is unsigned because a negative char would shift to a negative index into kHex.
void AppendHexByte(std::string& out, unsigned char byte) {
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

std::string EncodeKeyName(std::string_view name) {
  std::string out;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // Escaping the backslash lets ParseKeyLine split the path before decoding: a key named a\b is
    // written a%5cb and stays one part. Bytes from 0x80 up pass unchanged, so UTF-8 names stay
    // readable.
    if (byte < 0x20 || byte == 0x7F || c == '%' || c == '\\' || c == '[' || c == ']') {
      out += '%';
      AppendHexByte(out, byte);
    } else {
      out += c;
    }
  }
  return out;
}

bool DecodeKeyName(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must lie inside the text: in "a%5c" the '%' is at 1 and 1 + 2 is below the size
    // 4, while "a%5" fails.
    if (i + 2 >= text.size()) return false;
    const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  // An empty name is refused, so a doubled or trailing backslash in a key line makes that line
  // fail.
  return !out.empty();
}

void AppendQuoted(std::string& out, std::string_view bytes) {
  out += '"';
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (byte == 0) {
      out += "\\0";
    } else if (byte < 0x20 || byte == 0x7F) {
      // A line feed becomes \x0a, which keeps each value on one line; Parse splits at line feeds
      // without regard to quotes. The escape has exactly two digits, so a following character such
      // as 'b' isn't taken into it.
      out += "\\x";
      AppendHexByte(out, byte);
    } else {
      out += c;
    }
  }
  out += '"';
}

// Reads a quoted text at text[pos]; pos ends after the closing quote.
bool ReadQuoted(std::string_view text, std::size_t& pos, std::string& out) {
  out.clear();
  if (pos >= text.size() || text[pos] != '"') return false;
  for (++pos; pos < text.size(); ++pos) {
    // Plain characters are taken a run at a time.
    const std::size_t special = std::min(text.find_first_of("\"\\", pos), text.size());
    if (special > pos) {
      // Checked before the append, so an overlong run is refused without being copied.
      if (out.size() + (special - pos) > kMaxValueBytes) return false;
      out.append(text.substr(pos, special - pos));
      pos = special;
      if (pos == text.size()) return false;
    }
    const char c = text[pos];
    if (c == '"') {
      ++pos;
      return true;
    }
    if (c != '\\') {
      out += c;
    } else {
      if (++pos >= text.size()) return false;
      const char e = text[pos];
      if (e == '\\' || e == '"') {
        out += e;
      } else if (e == '0') {
        out += '\0';
      } else if (e == 'x') {
        if (pos + 2 >= text.size()) return false;
        const int hi = HexDigit(text[pos + 1]), lo = HexDigit(text[pos + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        // Stops on the second digit; the loop's own increment steps past it.
        pos += 2;
      } else {
        return false;
      }
    }
    if (out.size() > kMaxValueBytes) return false;
  }
  return false;
}

// Fills `value` as it goes, so its contents count only when the result is true.
bool ParseValueLine(std::string_view line, Value& value) {
  std::size_t pos = 0;
  if (!ReadQuoted(line, pos, value.name)) return false;
  if (pos >= line.size() || line[pos] != '=') return false;
  const std::string_view rest = line.substr(pos + 1);
  // The first colon ends the kind; later ones belong to the data, so "a:b" is fine inside a
  // string.
  const std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view kind = rest.substr(0, colon);
  const std::string_view data = rest.substr(colon + 1);
  value.data.clear();
  if (kind == "dword") {
    // One to eight digits are taken, so the shift below can't push any out of 32 bits and leading
    // zeros are optional.
    if (data.empty() || data.size() > 8) return false;
    std::uint32_t number = 0;
    for (char c : data) {
      const int digit = HexDigit(c);
      if (digit < 0) return false;
      number = number << 4 | static_cast<std::uint32_t>(digit);
    }
    value.type = RegDword;
    // Lowest byte first whatever the machine's own order: 2a is stored as 2a 00 00 00. Write
    // reassembles it in the same order.
    for (int i = 0; i < 4; ++i) value.data.push_back(static_cast<std::uint8_t>(number >> (8 * i)));
    return true;
  }
  if (kind == "string") {
    std::string text;
    std::size_t at = 0;
    // Nothing may follow the closing quote, not even a space.
    if (!ReadQuoted(data, at, text) || at != data.size()) return false;
    value.type = RegSz;
    value.data.assign(text.begin(), text.end());
    return true;
  }
  if (kind == "binary") {
    // The even length is what makes data[i + 1] valid in the loop. No digits at all gives an empty
    // value.
    if (data.size() % 2 != 0 || data.size() / 2 > kMaxValueBytes) return false;
    for (std::size_t i = 0; i < data.size(); i += 2) {
      const int hi = HexDigit(data[i]), lo = HexDigit(data[i + 1]);
      if (hi < 0 || lo < 0) return false;
      value.data.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    value.type = RegBinary;
    return true;
  }
  return false;
}

bool ParseKeyLine(std::string_view line, std::vector<std::string>& path) {
  if (line.size() < 3 || line.front() != '[' || line.back() != ']') return false;
  const std::string_view inner = line.substr(1, line.size() - 2);
  path.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t end = inner.find('\\', start);
    const std::string_view part =
        inner.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    std::string name;
    if (!DecodeKeyName(part, name) || path.size() >= kMaxDepth) return false;
    path.push_back(std::move(name));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // The path has at least one part here, since the loop leaves only after a push. The hive's name
  // must match exactly, case included.
  return path[0] == "HKEY_LOCAL_MACHINE" || path[0] == "HKEY_CLASSES_ROOT";
}

}  // namespace

// Never fails as a whole: lines it can't read are skipped and counted. A key that appears twice
// gives two entries in file order, not a merged one.
std::vector<Key> Parse(std::string_view text, std::size_t* unread) {
  std::vector<Key> keys;
  std::size_t notUnderstood = 0;
  bool inGoodKey = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      Key key;
      // A bad key line clears the flag, so the values below it are counted as unread instead of
      // landing in the key before it.
      inGoodKey = ParseKeyLine(line, key.path);
      if (inGoodKey) keys.push_back(std::move(key));
      notUnderstood += inGoodKey ? 0 : 1;
      continue;
    }
    Value value;
    if (inGoodKey && ParseValueLine(line, value)) {
      // The flag is true only after a key was pushed, so back() exists and is the key this line
      // stands under.
      keys.back().values.push_back(std::move(value));
    } else {
      ++notUnderstood;
    }
  }
  if (unread != nullptr) *unread = notUnderstood;
  return keys;
}

std::string Write(const std::vector<Key>& keys) {
  std::string out =
      "; Vellora settings. The program rewrites this file whole; keep its form when editing.\n";
  for (const Key& key : keys) {
    // The blank line before each key is for the human reader; Parse skips it.
    out += "\n[";
    for (std::size_t i = 0; i < key.path.size(); ++i) {
      if (i != 0) out += '\\';
      out += EncodeKeyName(key.path[i]);
    }
    out += "]\n";
    for (const Value& value : key.values) {
      AppendQuoted(out, value.name);
      // A number of any size but four bytes goes out as binary, as does every type other than
      // RegDword and RegSz.
      if (value.type == RegDword && value.data.size() == 4) {
        // The casts come before the shifts because a byte would otherwise widen to a signed int,
        // which a shift by 24 can overflow.
        const std::uint32_t number = static_cast<std::uint32_t>(value.data[0]) |
                                     static_cast<std::uint32_t>(value.data[1]) << 8 |
                                     static_cast<std::uint32_t>(value.data[2]) << 16 |
                                     static_cast<std::uint32_t>(value.data[3]) << 24;
        char digits[16];
        std::snprintf(digits, sizeof digits, "%08x", number);
        out += "=dword:";
        out += digits;
      } else if (value.type == RegSz) {
        out += "=string:";
        AppendQuoted(out, std::string_view(reinterpret_cast<const char*>(value.data.data()),
                                           value.data.size()));
      } else {
        out += "=binary:";
        for (std::uint8_t byte : value.data) AppendHexByte(out, byte);
      }
      out += '\n';
    }
  }
  return out;
}

}  // namespace platform::settings_format
