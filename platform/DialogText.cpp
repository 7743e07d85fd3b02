// Text of dialog controls: tabs every eight average letter widths, '&' mnemonics, word wrapping.
#include "platform/DialogInternal.h"

namespace platform::kit {
namespace {

// Walks a line: calls draw(codePoint, x, underline) for every visible character and returns the
// width. A '&' marks the next character as the mnemonic; "&&" is a plain '&'.
template <typename Visit>
int Walk(Font& font, std::string_view line, bool prefix, Visit visit) {
  const int tab = TabWidth(font);
  int x = 0;
  std::size_t pos = 0;
  bool underline = false;
  while (pos < line.size()) {
    std::uint32_t c = NextCodePoint(line, pos);
    if (prefix && c == '&' && !underline) {
      if (pos < line.size() && line[pos] == '&') {
        ++pos;
      } else {
        underline = true;
        continue;
      }
    }
    if (c == '\t') {
      x = (x / tab + 1) * tab;
    } else if (c != '\r') {
      visit(c, x, underline);
      x += font.Advance(c);
    }
    underline = false;
  }
  return x;
}

}  // namespace

int TabWidth(Font& font) { return 8 * font.AverageCharWidth(); }

int LineWidth(Font& font, std::string_view line, bool prefix) {
  return Walk(font, line, prefix, [](std::uint32_t, int, bool) {});
}

int DrawLine(Canvas& canvas, Font& font, int x, int y, std::string_view line, Color color,
             bool prefix) {
  return x + Walk(font, line, prefix, [&](std::uint32_t c, int at, bool underline) {
           std::string one;
           AppendUtf8(one, c);
           font.Draw(canvas, x + at, y, one, color);
           if (underline)
             canvas.HLine(x + at, x + at + font.Advance(c), y + font.Ascent() + 1, color);
         });
}

std::vector<std::string> WrapText(Font& font, std::string_view text, int width, bool prefix) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view paragraph = text.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    // Greedy filling: take words while the line fits.
    std::string line;
    std::size_t pos = 0;
    bool any = false;
    while (pos < paragraph.size()) {
      std::size_t wordEnd = paragraph.find(' ', pos);
      if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
      const std::string_view word = paragraph.substr(pos, wordEnd - pos);
      std::string candidate =
          line.empty() && !any ? std::string(word) : line + " " + std::string(word);
      if (LineWidth(font, candidate, prefix) <= width || (line.empty() && !any && word.empty())) {
        line = std::move(candidate);
        any = true;
      } else if (any) {
        lines.push_back(line);
        line.clear();
        any = false;
        continue;  // the same word starts the next line
      } else {
        // A word wider than the line: as many characters as fit, at least one.
        std::size_t cut = 0, next = 0;
        while (next < word.size()) {
          std::size_t probe = next;
          NextCodePoint(word, probe);
          if (cut != 0 && LineWidth(font, word.substr(0, probe), prefix) > width) break;
          cut = next = probe;
        }
        lines.emplace_back(word.substr(0, cut));
        pos += cut;
        continue;
      }
      pos = wordEnd + 1;
    }
    lines.push_back(line);
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

std::uint32_t Mnemonic(std::string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    std::size_t pos = i + 1;
    std::uint32_t c = NextCodePoint(text, pos);
    if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
    return c;
  }
  return 0;
}

}  // namespace platform::kit
