// The help text's indexer and renderer.
#include "shell/HelpMarkup.h"

#include <algorithm>

#include "cards/Game.h"

namespace {

// Indexes the help text and lays out one page of it, handing each glyph with its position to a
// sink. ClassifyTag serves both jobs: the indexer counts the tags it calls Unknown, and the
// renderer moves the pen or changes the glyph set by its answer. All layout state is local to one
// RenderHelpText call, which starts at a given position and returns where it stopped, so a caller
// can continue from there. The topic functions expect the position of a heading's '<', as the
// indexer stores it.
enum class Tag {
  Closing,    // "</...>"
  LineBreak,  // "<BR>"
  Skipped,    // "<B...>" other than BR, "<FONT FACE...>"
  Heading,    // "<Hd>"
  Page,       // "<PAGE>"
  Paragraph,  // "<P...>"
  Tab,        // "<TAB=nn>"
  Text,       // "<F" or "<T" that begins no tag: drawn as text
  Unknown,    // anything else: drawn as text, counted by the indexer
  Cut,        // the text ends right after '<'
};

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool Printable(char c) { return c >= 32 && c <= 126; }

// Whether `word` (upper case) stands at `p`, without regard to case.
bool At(std::string_view text, std::size_t p, std::string_view word) {
  // The first test keeps the subtraction from wrapping round, as both sizes are unsigned.
  if (p > text.size() || text.size() - p < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (Upper(text[p + i]) != word[i]) return false;
  }
  return true;
}

// The tag whose '<' is at `p`.
Tag ClassifyTag(std::string_view text, std::size_t p) {
  if (p + 1 >= text.size()) return Tag::Cut;
  switch (Upper(text[p + 1])) {
    case '/':
      return Tag::Closing;
    case 'B':
      // Only the beginning is compared, so a tag with more after "BR" is a line break too, while
      // "<B>" is skipped.
      return At(text, p + 1, "BR") ? Tag::LineBreak : Tag::Skipped;
    case 'F':
      return At(text, p + 1, "FONT FACE") ? Tag::Skipped : Tag::Text;
    case 'H':
      return p + 2 < text.size() && IsDigit(text[p + 2]) ? Tag::Heading : Tag::Unknown;
    case 'P':
      return At(text, p + 1, "PAGE") ? Tag::Page : Tag::Paragraph;
    case 'T':
      if (!At(text, p + 1, "TAB=")) return Tag::Text;
      // The length test on p + 7 covers the nearer characters as well. Exactly two digits are
      // required: "<TAB=05>" is a tab, but "<TAB=5>" is Unknown.
      return p + 7 < text.size() && IsDigit(text[p + 5]) && IsDigit(text[p + 6]) &&
                     text[p + 7] == '>'
                 ? Tag::Tab
                 : Tag::Unknown;
    default:
      return Tag::Unknown;
  }
}

// The position after the '>' at or after `p`, or the end of the text.
std::size_t AfterClose(std::string_view text, std::size_t p) {
  const std::size_t close = text.find('>', p);
  // A tag that is never closed swallows the rest of the text.
  return close == std::string_view::npos ? text.size() : close + 1;
}

}  // namespace

HelpIndex IndexHelpText(std::string_view text) {
  HelpIndex index;
  // A line start is known by the CR LF before it, so the first line, at position 0, is not
  // recorded, nor is a line break that ends the text.
  for (std::size_t p = 2; p < text.size(); ++p) {
    if (text[p - 2] != '\r' || text[p - 1] != '\n') continue;
    index.lineStarts.push_back(p);
    // Only levels 0 to 2 at the very start of a line open a topic; "<H3>" is a heading inside one.
    if (p + 2 < text.size() && text[p] == '<' && Upper(text[p + 1]) == 'H' && text[p + 2] >= '0' &&
        text[p + 2] < '3') {
      index.topicStarts.push_back(p);
    }
  }
  for (std::size_t p = text.find('<'); p != std::string_view::npos; p = text.find('<', p + 1)) {
    if (ClassifyTag(text, p) == Tag::Unknown) ++index.unknownTags;
  }
  return index;
}

std::string TopicHeading(std::string_view text, std::size_t start) {
  std::string heading;
  // Skips the four characters of a tag such as "<H1>", so "<H1>Golf</H1>" gives "Golf".
  for (std::size_t p = start + 4; p < text.size() && heading.size() < kHelpHeadingChars; ++p) {
    const char c = text[p];
    if (c == '<' || c == '\r' || c == '\n') break;
    heading.push_back(c);
  }
  return heading;
}

int TopicLevel(std::string_view text, std::size_t start) {
  return start + 2 < text.size() && text[start + 2] == '1' ? 1 : 2;
}

HelpRenderResult RenderHelpText(std::string_view text, std::size_t position, int mode, int x0,
                                int y0, int tighten, const HelpGlyphSink& sink) {
  const bool baseLarge = mode == 2;
  const int lineHeight = baseLarge ? 35 : 19;
  bool drawLarge = baseLarge;   // the glyph set that draws
  bool widthLarge = baseLarge;  // the width table that gives the advances
  auto width = [&](char c) {
    return TCGame::GlyphAdvance(widthLarge, static_cast<unsigned char>(c));
  };

  int x = x0, y = y0;
  int margin = kHelpLeftMargin;
  // The advance of the last glyph is held back until the next glyph is drawn, so x stays at the
  // last glyph's left edge. With x at 100 and an advance of 10, the next glyph lands at 110. Code
  // that sets x to a new line's start must clear this, or the line would begin too far right.
  int lastAdvance = 0;
  bool letter = false, lineStart = true, blockBreak = true;
  HelpRenderResult result;
  auto wrap = [&] {
    x = margin;
    y += lineHeight;
    lastAdvance = 0;
    letter = false;
    lineStart = true;
  };
  auto glyph = [&](char c) {
    x += lastAdvance;
    // The printable range 32 to 126 becomes glyph 0 to 94; 'A' is 33.
    if (sink) sink(drawLarge, c - 32, x, y);
  };

  std::size_t p = std::min(position, text.size());
  while (p < text.size() && !result.pageEnded) {
    const char c = text[p];
    // Line ends in the source are dropped without leaving a space, so only tags and wrapping start
    // a new line.
    if (!Printable(c)) {
      ++p;
      continue;
    }
    if (c == '&') {
      // Unlike a plain space this one also advances at the start of a line and never looks ahead
      // for a wrap. Any other '&' is dropped and what follows is drawn as text.
      if (At(text, p, "&NBSP;")) {
        glyph(' ');
        lastAdvance = width(' ');
        letter = false;
        p += 6;
      } else {
        ++p;
      }
    } else if (c == ' ') {
      // Spaces at a line's start take no room. After a letter the gap is narrower: a space width
      // of 12 with tighten 1 adds 12 - 7 - 1 = 4.
      if (!lineStart) x += width(' ') - (letter ? 7 : 0) - tighten;
      int word = 0;
      // Measures the next word so that it moves down whole if it does not fit. A tag ends the
      // measurement, so letters after it are not counted.
      for (std::size_t q = p + 1;
           q < text.size() && Printable(text[q]) && text[q] != ' ' && text[q] != '<'; ++q) {
        word += width(text[q]);
      }
      if (word > kHelpRightLimit - x) wrap();
      ++p;
    } else if (c != '<') {
      glyph(c);
      lastAdvance = width(c) - tighten;
      letter = true;
      lineStart = false;
      ++p;
    } else {
      switch (ClassifyTag(text, p)) {
        case Tag::Cut:
          p = text.size();
          break;
        case Tag::Closing:
          p = AfterClose(text, p);
          // One line is moved down for the first closing tag after a heading or paragraph; later
          // ones only restore the base glyph set and pen state.
          if (blockBreak) {
            blockBreak = false;
            y += lineHeight;
            x = margin;
          }
          drawLarge = widthLarge = baseLarge;
          lineStart = true;
          lastAdvance = 0;
          letter = false;
          break;
        case Tag::LineBreak:
          p = AfterClose(text, p);
          margin = x = kHelpLeftMargin;
          y += lineHeight;
          lastAdvance = 0;
          break;
        case Tag::Skipped:
          p = AfterClose(text, p);
          break;
        case Tag::Heading: {
          // Must be read before p moves past the tag.
          const char level = text[p + 2];
          p = AfterClose(text, p);
          margin = x = kHelpLeftMargin;
          bool centred = true;
          if (level == '1') {
            drawLarge = widthLarge = true;
            y += 2 * lineHeight;
          } else if (level == '2') {
            // Integer arithmetic: a line height of 19 gives 28, and 35 gives 52.
            y += lineHeight * 3 / 2;
          } else {
            drawLarge = widthLarge = false;
            y += lineHeight * 3 / 2;
            centred = false;
          }
          if (centred) {
            // The glyph set is already chosen here, so the widths are those of the heading. Four
            // letters of width 10 give a total of 40, and x becomes the centre - 20 - 10.
            int total = 0;
            for (std::size_t q = p;
                 q < text.size() && text[q] != '<' && text[q] != '\r' && text[q] != '\n'; ++q) {
              total += width(text[q]);
            }
            const int first = p < text.size() ? width(text[p]) : 0;
            x = kHelpHeadingCentre - total / 2 - first;
          }
          lastAdvance = 0;
          blockBreak = true;
          letter = false;
          break;
        }
        case Tag::Page:
          p = AfterClose(text, p);
          // The position is already past the tag, so a call that starts at the returned end begins
          // with the next topic.
          result.pageEnded = result.topicEnded = true;
          break;
        case Tag::Paragraph:
          p = AfterClose(text, p);
          margin = kHelpLeftMargin;
          if (x <= kHelpRightLimit) blockBreak = true;
          x = kHelpLeftMargin;
          y += lineHeight;
          lastAdvance = 0;
          break;
        case Tag::Tab:
          // The margin moves too, so wrapped lines stay under the tab stop until a break, heading
          // or paragraph resets it. "<TAB=12>" is twelve space widths from the left margin.
          margin = x =
              kHelpLeftMargin + ((text[p + 5] - '0') * 10 + (text[p + 6] - '0')) * width(' ');
          lastAdvance = 0;
          p += 8;
          break;
        case Tag::Text:
        case Tag::Unknown:
          // Only the '<' is dropped; the rest is drawn as ordinary characters, so "<X>" shows as
          // "X>".
          ++p;
          break;
      }
    }
    // Catches words too long for a line, which the look-ahead at a space cannot break. It must
    // come before the bottom test, because wrapping lowers y and may itself end the page.
    if (x >= kHelpRightLimit) wrap();
    if (y > kHelpPageBottom && !result.pageEnded) result.pageEnded = result.overflowed = true;
  }
  result.end = p;
  result.x = x;
  result.y = y;
  return result;
}
