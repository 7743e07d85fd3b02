// Measuring, breaking, laying out and hit-testing text in a BitmapFont.
#include "render/BitmapFont.h"

#include <algorithm>
#include <cstring>

namespace render {
namespace {

// Places text as glyph cells inside a rectangle. MeasureGlyphs fills the width tables when a font
// is made, and everything after that works from them. BreakLine cuts one line at a time, Layout
// calls it to find the lines and walks their characters, and drawing and hit-testing are just
// different visitors handed to Layout, so a hit test sees the same positions as the drawing when
// given the same arguments. The setters at the end change advances and spacing, which affects
// later layouts only.
bool IsBreak(unsigned char c) { return c == 0 || c == ' ' || c < 32 || c == 127; }

}  // namespace

BitmapFont::BitmapFont(std::uint16_t resourceId) : owned_(std::make_unique<TDAImage>(resourceId)) {
  image = owned_.get();
  MeasureGlyphs();
}

// The image is not kept alive here: owned_ stays empty, so the caller's image must outlive the
// font.
BitmapFont::BitmapFont(TDAImage* borrowedImage) : borrowed(1), image(borrowedImage) {
  MeasureGlyphs();
}

BitmapFont::BitmapFont(const char* path) : owned_(std::make_unique<TDAImage>(path)) {
  image = owned_.get();
  MeasureGlyphs();
}

BitmapFont::~BitmapFont() = default;

void BitmapFont::MeasureGlyphs() {
  glyphWidth.fill(0);
  advance.fill(0);
  glyphHeight = cellWidth = glyphCount = averageWidth = digitWidth = letterSpacing = 0;
  // Stays -1 when there is no image to measure, or no scratch surface to do it on.
  maxWidth = -1;
  if (image == nullptr || image->IsEmpty()) return;
  glyphHeight = image->Height();
  cellWidth = image->Width();
  // Glyphs past the size of the width tables are ignored, which lets GlyphOf's result index them
  // without a further check.
  glyphCount = std::min(image->FrameCount(), kMaxGlyphs);
  Surface scratch;
  if (scratch.Create(cellWidth, glyphHeight, 8) == 0) return;
  int sum = 0;
  int empty = 0;
  for (int g = 0; g < glyphCount; ++g) {
    // Clearing to the transparent index makes the pixels drawn by the glyph the only ones that
    // differ from it.
    scratch.Fill(tda::kTransparentIndex);
    image->DrawFrame(scratch, g, 0, 0);
    int w = 0;
    for (int y = 0; y < scratch.height; ++y) {
      const std::uint8_t* row = scratch.Bits() + static_cast<std::size_t>(y) * scratch.pitch;
      // Looks from the right edge down to the width found so far, so a row can only widen the
      // glyph. Empty columns on the left count: pixels in columns 2 to 6 give a width of 7.
      for (int x = scratch.width - 1; x >= w; --x) {
        if (row[x] != tda::kTransparentIndex) {
          w = x + 1;
          break;
        }
      }
    }
    glyphWidth[static_cast<std::size_t>(g)] = static_cast<std::int16_t>(w);
    advance[static_cast<std::size_t>(g)] = static_cast<std::int16_t>(w);
    if (w == 0) {
      ++empty;
    } else {
      sum += w;
    }
    maxWidth = std::max(maxWidth, w);
  }
  // A set whose glyphs all measure 0 has no average; it stays 0.
  averageWidth = glyphCount > empty ? sum / (glyphCount - empty) : 0;
  // The blank draws no pixels and would take no room, so it gets half the average width, 4 for an
  // average of 9. Done after the loop, it does not affect the average or maxWidth.
  if (glyphCount > 0 && glyphWidth[0] == 0) {
    glyphWidth[0] = advance[0] = static_cast<std::int16_t>(averageWidth >> 1);
  }
  // An eighth of the average width, rounded: 10 gives 14 >> 3 = 1, and 12 gives 2.
  letterSpacing = (averageWidth + 4) >> 3;
  // Glyphs 16 to 25 are the digits, as '0' is character 48 and 48 - 32 = 16.
  for (int g = 16; g <= 25 && g < glyphCount; ++g) {
    digitWidth = std::max(digitWidth, static_cast<int>(glyphWidth[static_cast<std::size_t>(g)]));
  }
}

int BitmapFont::GlyphOf(unsigned char c) const {
  if (c <= 32 || c == 127) return 0;
  const int g = c - 32;
  return g < glyphCount ? g : 0;
}

// Monospaced text ignores the glyph's own advance. Other values are added as they are, so -1 moves
// the glyphs one pixel closer.
int BitmapFont::Step(int glyph, int spacing) const {
  const int a = advance[static_cast<std::size_t>(glyph)];
  if (spacing == kSpacingMonospaced) return maxWidth;
  if (spacing == kSpacingLetter) return a + letterSpacing;
  return a + spacing;
}

bool BitmapFont::IsFixedDigit(unsigned char c, int proportionalDigits) const {
  return proportionalDigits == 0 && c >= '0' && c <= '9';
}

// Walks the text once, keeping the finished words (lineWidth) apart from the current one
// (wordWidth). With letters 5 wide, a blank of 3 and a limit of 20, "ab cd" needs 10 + 3 + 10 =
// 23, so the line becomes "ab" and the rest "cd"; the space at the cut is dropped.
int BitmapFont::BreakLine(std::string& line, std::string& rest, int maxLineWidth, int flags,
                          int spacing, int proportionalDigits) const {
  const std::string text = line;
  const int mode = flags & 0x0F;
  const int blank = advance[0];
  int lineWidth = 0;  // complete words in the line
  int wordWidth = 0;  // the word being walked
  int lastBreak = -1;
  int spaces = 0;
  bool joined = false;
  // Spare width per step in 16.16 fixed point: 10 pixels over 4 spaces give 163840, which is 2.5.
  // The 64-bit product avoids overflow, and the minimum of 1 avoids dividing by zero on a line
  // without spaces or characters.
  auto result = [&](int width, std::size_t chars) {
    if (mode == kTextJustifyAll) {
      return static_cast<int>((static_cast<std::int64_t>(maxLineWidth - width) * 65536) /
                              std::max<std::size_t>(chars, 1));
    }
    if (mode == kTextJustifySpaces) {
      return static_cast<int>((static_cast<std::int64_t>(maxLineWidth - width) * 65536) /
                              std::max(spaces, 1));
    }
    return width;
  };
  // Runs one step past the end, where c = 0 acts as a break, so the last word is closed by the
  // same code as the others.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    if (!IsBreak(c)) {
      const int g = GlyphOf(c);
      // Fixed digits take digitWidth without any spacing. A character outside the set is no break,
      // yet it is as wide as a blank.
      const int step = IsFixedDigit(c, proportionalDigits) ? digitWidth
                       : g != 0                            ? Step(g, spacing)
                                                           : blank;
      if (wordWidth + step > maxLineWidth) {
        // A word that no longer fits on a line of its own is cut before this character; a
        // line that already holds words ends before the long word, which then starts the next
        // line. At least one character is always taken, so text always moves on.
        if (lastBreak >= 0) {
          line = text.substr(0, static_cast<std::size_t>(lastBreak));
          rest = text.substr(static_cast<std::size_t>(lastBreak) + 1);
          return result(lineWidth, line.size());
        }
        if (i > 0) {
          line = text.substr(0, i);
          rest = text.substr(i);
          return mode == kTextJustifySpaces ? 0 : wordWidth;
        }
      }
      wordWidth += step;
      continue;
    }
    // The blank before a word counts only together with that word, so the one where the line is
    // cut adds neither width nor a space to share the spare width.
    const int total = lineWidth + (joined ? blank : 0) + wordWidth;
    if (total > maxLineWidth && lastBreak >= 0) {
      line = text.substr(0, static_cast<std::size_t>(lastBreak));
      rest = text.substr(static_cast<std::size_t>(lastBreak) + 1);
      return result(lineWidth, line.size());
    }
    if (joined) {
      lineWidth += blank;
      ++spaces;
    }
    lineWidth += wordWidth;
    wordWidth = 0;
    joined = true;
    lastBreak = static_cast<int>(i);
    // Only a newline or the end of the text forces the line to end; other control characters are
    // breaks like a space. The newline itself goes into neither part.
    if (c == '\n' || c == 0) {
      line = text.substr(0, i);
      rest = c == 0 ? std::string() : text.substr(i + 1);
      return result(lineWidth, line.size());
    }
  }
  line = text;
  rest.clear();
  return result(lineWidth, line.size());
}

// Runs in two passes: the first counts the lines, which vertical alignment needs before anything
// can be placed, and the second breaks the text again and visits each character. Both must call
// BreakLine with the same arguments, or the count would not match the lines.
template <typename Visit>
int BitmapFont::Layout(const char* text, const Rect& rect, int flags, int spacing,
                       int proportionalDigits, Visit visit) {
  if (text == nullptr || glyphHeight <= 0) return text == nullptr || *text == '\0';
  // Only whole lines are used: a height of 50 with glyphs of 16 gives 3. Text left over is not
  // visited and makes the result 0.
  const int maxLines = rect.Height() / glyphHeight;
  const int width = rect.Width();
  const int mode = flags & 0x0F;

  std::string remaining = text;
  int lines = 0;
  while (lines < maxLines && !remaining.empty()) {
    std::string line = remaining;
    std::string rest;
    BreakLine(line, rest, width, flags, spacing, proportionalDigits);
    remaining = std::move(rest);
    ++lines;
  }
  const int fitted = remaining.empty() ? 1 : 0;

  int y = rect.top;
  // For top 0, height 100 and 3 lines of 16, y is 50 - 24 = 26.
  if ((flags & 0xF0) == kTextMiddle) y = rect.top + rect.Height() / 2 - (glyphHeight * lines) / 2;
  if ((flags & 0xF0) == kTextBottom) y = rect.bottom - glyphHeight * lines;

  remaining = text;
  // Counts visited characters, not positions in the text, since those dropped at a line's end are
  // skipped: with "ab cd" cut at the space, 'c' has index 2, not 3.
  int charIndex = 0;
  for (int n = 0; n < lines; ++n, y += glyphHeight) {
    std::string line = remaining;
    std::string rest;
    const int measure = BreakLine(line, rest, width, flags, spacing, proportionalDigits);
    remaining = std::move(rest);
    int x = rect.left;
    if (mode == kTextCentre) x = rect.left + width / 2 - measure / 2;
    if (mode == kTextRight) x = rect.right - measure;
    const int extra = mode == kTextJustifyAll || mode == kTextJustifySpaces ? measure : 0;
    int fraction = 0;
    for (const char ch : line) {
      const auto c = static_cast<unsigned char>(ch);
      const int g = GlyphOf(c);
      int cell = 0;
      int drawX = x;
      if (IsFixedDigit(c, proportionalDigits)) {
        // Centres the digit in its cell: an advance of 4 in a cell of 8 is drawn 2 pixels further
        // right.
        drawX = x + (digitWidth - advance[static_cast<std::size_t>(g)]) / 2;
        cell = digitWidth;
      } else {
        cell = g == 0 ? advance[0] : Step(g, spacing);
      }
      if (!visit(n, charIndex, g, drawX, x, y, cell)) return fitted;
      x += cell;
      ++charIndex;
      if ((mode == kTextJustifySpaces && c == ' ') || mode == kTextJustifyAll) {
        // Carries the part below one pixel on to the next step, so rounding does not add up over
        // the line. With an extra of 2.5, x moves by 2, then by 3, and so on.
        fraction += extra;
        x += fraction >> 16;
        fraction &= 0xFFFF;
      }
    }
  }
  return fitted;
}

int BitmapFont::DrawTextInRect(Surface& target, const char* text, const Rect& rect, int flags,
                               int spacing, int proportionalDigits) {
  return Layout(text, rect, flags, spacing, proportionalDigits,
                [&](int, int, int glyph, int drawX, int, int y, int) {
                  if (image != nullptr) image->DrawFrame(target, glyph, drawX, y);
                  return true;
                });
}

int BitmapFont::DrawTextInBox(Surface& target, const char* text, int left, int top, int right,
                              int bottom, int flags, int spacing, int proportionalDigits) {
  return DrawTextInRect(target, text, Rect{left, top, right, bottom}, flags, spacing,
                        proportionalDigits);
}

// A size of 0 takes the target's full size, not what is left from the corner: at x = 10 on a
// target 640 wide, the rectangle ends at 650.
int BitmapFont::DrawTextAt(Surface& target, const char* text, const Point* corner, int w, int h,
                           int flags, int spacing, int proportionalDigits) {
  const Point at = corner != nullptr ? *corner : Point{};
  const Rect rect{at.x, at.y, at.x + (w != 0 ? w : target.width),
                  at.y + (h != 0 ? h : target.height)};
  return DrawTextInRect(target, text, rect, flags, spacing, proportionalDigits);
}

int BitmapFont::HitTest(int mode, const Point* point, const char* text, const Rect& rect, int flags,
                        int spacing, int proportionalDigits) {
  if (point == nullptr) return -1;
  int hit = -1;
  Layout(
      text, rect, flags, spacing, proportionalDigits,
      [&](int line, int charIndex, int, int, int x, int y, int cell) {
        // Both edges count, so a point on the border of two cells belongs to the one visited
        // first, where returning false ends the walk. The width added by justifying is not part of
        // a cell, so a point in such a gap can give -1.
        if (point->x >= x && point->x <= x + cell && point->y >= y && point->y <= y + glyphHeight) {
          hit = mode == 2 ? line : charIndex;
          return false;
        }
        return true;
      });
  return hit;
}

int BitmapFont::LineAtPoint(const Point* point, const char* text, const Rect& rect, int flags,
                            int spacing, int proportionalDigits) {
  return HitTest(2, point, text, rect, flags, spacing, proportionalDigits);
}

int BitmapFont::CharAtPoint(const Point* point, const char* text, const Rect& rect, int flags,
                            int spacing, int proportionalDigits) {
  return HitTest(1, point, text, rect, flags, spacing, proportionalDigits);
}

// Undoes earlier SetAdvance and SetLetterSpacing calls, using the measured values without drawing
// the glyphs again.
void BitmapFont::ResetAdvances() {
  advance = glyphWidth;
  letterSpacing = (averageWidth + 4) >> 3;
}

// Characters that share glyph 0 share its advance, so setting a tab's width also sets the space's.
// digitWidth is not updated: fixed digits keep their cell and only shift inside it.
void BitmapFont::SetAdvance(int character, int width) {
  const int g = GlyphOf(static_cast<unsigned char>(character));
  advance[static_cast<std::size_t>(g)] = width < 0
                                             ? glyphWidth[static_cast<std::size_t>(g)]
                                             : static_cast<std::int16_t>(std::min(width, 32767));
}

void BitmapFont::SetAdvanceOf(const char* characters, int width) {
  if (characters == nullptr) return;
  for (const char* c = characters; *c != '\0'; ++c)
    SetAdvance(static_cast<unsigned char>(*c), width);
}

// The value takes effect only where text is laid out with kSpacingLetter.
void BitmapFont::SetLetterSpacing(int spacing) {
  letterSpacing = spacing < 0 ? (averageWidth + 4) >> 3 : spacing;
}

}  // namespace render
