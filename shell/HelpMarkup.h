// The help text and its mark-up: the index of lines and topics, and the page renderer. The text
// is read in place and has no terminating zero, so every look-ahead stops at its end. The
// renderer reports glyphs to a sink rather than drawing them, so the screen draws them on the
// back buffer and the tests record them.
//
// Mark-up (tag names without regard to case):
//   <H1> ... </H1>   a first-level heading in the large glyphs, centred
//   <H2> ... </H2>   a second-level heading, centred;  <H3> and other digits: not centred
//   <P> <P/> </P>    a new paragraph;  <BR> a new line;  <PAGE> the end of a topic
//   <TAB=nn>         the left margin moved nn blank widths in (two digits)
//   <FONT FACE=...>  skipped;  &nbsp; a blank that never breaks a line
// Only tags break lines; characters outside 32 to 126 (line ends included) are skipped. Decisions
// on the points the mark-up leaves open: a closing tag returns both the glyph set and its width
// table to the base ones; <BR> skips to its '>'; a '&' that does not begin "&nbsp;" is skipped
// alone; "<TAB=" without two digits and a '>' is an unknown tag. The characters after the '<' of
// an unknown tag are drawn as text; the indexer counts unknown tags, so the screen can tell the
// player once instead of at every composition.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kHelpMaxPages = 5;
inline constexpr int kHelpLeftMargin = 212;
inline constexpr int kHelpRightLimit = 760;
inline constexpr int kHelpPageBottom = 511;  // a page ends once the pen is below this
inline constexpr int kHelpHeadingCentre = 486;
inline constexpr int kHelpHeadingChars = 36;
inline constexpr const char* kUnknownTagText = "Unknown tag.";

struct HelpIndex {
  std::vector<std::size_t> lineStarts;   // the position after every CR LF (the first line is none)
  std::vector<std::size_t> topicStarts;  // lines that begin "<H" or "<h" and a digit below 3
  int unknownTags = 0;
};
HelpIndex IndexHelpText(std::string_view text);

// The heading of the topic whose line starts at `start`: the text after its four-character tag
// up to the first '<', CR or LF, at most 36 characters; and its level (1 or 2).
std::string TopicHeading(std::string_view text, std::size_t start);
int TopicLevel(std::string_view text, std::size_t start);

// One glyph: from the large set or the small one, frame = character - 32, top-left (x, y).
using HelpGlyphSink = std::function<void(bool large, int frame, int x, int y)>;

struct HelpRenderResult {
  std::size_t end = 0;  // where reading stopped
  int x = 0, y = 0;     // the pen then
  bool pageEnded = false;
  bool topicEnded = false;  // stopped at <PAGE>
  bool overflowed = false;  // stopped because the pen went below the page; `end` resumes it
};

// Renders from `position` until the end of the text, <PAGE>, or the bottom of the page. Mode 0
// uses the small glyphs as the base set (line height 19), mode 2 the large ones (35).
HelpRenderResult RenderHelpText(std::string_view text, std::size_t position, int mode, int x0,
                                int y0, int tighten, const HelpGlyphSink& sink);
