// Glyph-set text: one line drawn frame by frame with the fixed advance tables of the two sets.
#include <cstring>
#include <string>

#include "cards/Game.h"

std::unique_ptr<render::TDAImage> gSmallGlyphs;
std::unique_ptr<render::TDAImage> gLargeGlyphs;

namespace {

// Advances of the characters 32 to 126.
constexpr int kLargeAdvance[95] = {
    31, 10, 19, 23, 24, 35, 30, 9,  13, 12, 15, 21, 10, 12, 10, 38,  // 32-47
    23, 17, 24, 24, 24, 24, 23, 23, 23, 24, 10, 10, 21, 21, 21, 22,  // 48-63
    29, 30, 26, 27, 26, 24, 22, 29, 27, 10, 23, 30, 23, 31, 27, 29,  // 64-79
    24, 30, 28, 25, 26, 27, 30, 38, 30, 30, 27, 13, 12, 13, 21, 21,  // 80-95
    11, 23, 22, 24, 22, 24, 17, 22, 22, 9,  13, 24, 9,  34, 22, 23,  // 96-111
    22, 22, 17, 21, 17, 21, 24, 36, 26, 24, 21, 15, 7,  15, 23};     // 112-126
constexpr int kSmallAdvance[95] = {
    15, 7,  11, 14, 14, 20, 17, 7,  8,  9,  10, 12, 6,  8,  6,  8,   // 32-47
    14, 10, 14, 14, 14, 14, 14, 14, 14, 14, 6,  6,  13, 12, 13, 13,  // 48-63
    16, 17, 15, 15, 15, 14, 13, 16, 16, 7,  14, 17, 13, 18, 16, 16,  // 64-79
    14, 17, 16, 15, 15, 15, 17, 21, 17, 17, 15, 8,  8,  9,  12, 12,  // 80-95
    7,  14, 13, 13, 13, 13, 10, 13, 13, 7,  9,  14, 7,  19, 13, 13,  // 96-111
    13, 14, 10, 14, 9,  13, 14, 20, 15, 14, 13, 10, 5,  10, 13};     // 112-126

// The width of the screen, beyond which a centred line starts at 0.
constexpr int kScreenWidth = 800;

// The drawable form of a text: codes 32 to 126; a UTF-8 sequence or any other code becomes
// one '?'.
std::string Printable(const char* text) {
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c >= 0x80 && c < 0xC0) continue;  // continuation bytes of a UTF-8 sequence
    out.push_back(c >= 32 && c <= 126 ? static_cast<char>(c) : '?');
  }
  return out;
}

}  // namespace

int TCGame::GlyphAdvance(bool large, unsigned char c) {
  if (c < 32 || c > 126) c = '?';
  return (large ? kLargeAdvance : kSmallAdvance)[c - 32];
}

namespace {

// Where a line starts and how far its glyphs advance in all, as DrawText lays it out.
struct LineSpan {
  int start = 0;
  int width = 0;
};

// The advance of glyph i of the line, with the lone-blank rule.
int AdvanceAt(bool large, const std::string& line, std::size_t i, int tighten) {
  const std::size_t n = line.size();
  const int width = TCGame::GlyphAdvance(large, static_cast<unsigned char>(line[i]));
  const bool lone =
      line[i] == ' ' && i > 0 && line[i - 1] != ' ' && (i + 1 >= n || line[i + 1] != ' ');
  return lone ? width - 7 - tighten : width - tighten;
}

LineSpan SpanOf(bool large, const std::string& line, int x, int flags, int tighten) {
  int sum = 0;
  for (std::size_t i = 0; i < line.size(); ++i) sum += AdvanceAt(large, line, i, tighten);
  if ((flags & kGlyphTextCentre) != 0) {
    x -= sum / 2;
    if (x < 0 || x > kScreenWidth) x = 0;
  } else if ((flags & kGlyphTextRight) != 0) {
    for (const char c : line)
      x -= TCGame::GlyphAdvance(large, static_cast<unsigned char>(c)) - tighten;
  }
  return {x, sum};
}

}  // namespace

TCRect TCGame::TextBox(bool large, const char* text, int x, int y, int flags, int tighten) {
  if (text == nullptr) return {x, y, x, y};
  const LineSpan span = SpanOf(large, Printable(text), x, flags, tighten);
  return {span.start, y, span.start + span.width, y + (large ? 36 : 20)};
}

void TCGame::DrawText(render::Surface& target, render::TDAImage* glyphs, const char* text, int x,
                      int y, int flags, int tighten) {
  if (glyphs == nullptr || glyphs->IsEmpty() || text == nullptr) return;
  const std::string line = Printable(text);
  const bool large = glyphs->Height() > 20;
  x = SpanOf(large, line, x, flags, tighten).start;
  for (std::size_t i = 0; i < line.size(); ++i) {
    glyphs->DrawFrame(target, static_cast<unsigned char>(line[i]) - 32, x, y);
    x += AdvanceAt(large, line, i, tighten);
  }
}
