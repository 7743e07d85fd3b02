// The help mark-up: the renderer's glyph positions on small texts against values worked out by
// hand from the two advance tables, the texts that end inside a tag or an entity, and the
// indexer's lines, topics, headings and unknown tags. Every text is copied into a buffer of
// exactly its length, so a look-ahead past the end is a sanitizer error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/HelpMarkup.h"

namespace {

struct Glyph {
  bool large;
  char c;
  int x, y;
  bool operator==(const Glyph&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Glyph& g) {
  return out << (g.large ? "L'" : "'") << g.c << "'(" << g.x << "," << g.y << ")";
}

struct Rendered {
  std::vector<Glyph> glyphs;
  HelpRenderResult result;
};

Rendered Render(const std::string& source, int tighten = 0, int y0 = 20) {
  const std::vector<char> exact(source.begin(), source.end());
  Rendered r;
  r.result = RenderHelpText(std::string_view(exact.data(), exact.size()), 0, 0, kHelpLeftMargin, y0,
                            tighten, [&](bool large, int frame, int x, int y) {
                              r.glyphs.push_back({large, static_cast<char>(frame + 32), x, y});
                            });
  return r;
}

// Small advances: A 17, B 15, C 15, D 15, b 13, m 19, the blank 15 (8 after a letter).
// Large advances of "Klondike": K 30, l 9, o 23, n 22, d 22, i 9, k 24, e 24 (163 in all).
TEST(HelpMarkup, GlyphsLandWhereTheAdvanceTablesPutThem) {
  const std::string longWord(27, 'm');
  struct Case {
    const char* name;
    std::string text;
    int tighten;
    std::vector<Glyph> expected;
  };
  const std::vector<Case> cases = {
      {"paragraph and a blank after a letter",
       "<P>AB CD",
       0,
       {{false, 'A', 212, 39},
        {false, 'B', 229, 39},
        {false, 'C', 252, 39},
        {false, 'D', 267, 39}}},
      {"tightened by one",
       "<P>AB CD",
       1,
       {{false, 'A', 212, 39},
        {false, 'B', 228, 39},
        {false, 'C', 249, 39},
        {false, 'D', 263, 39}}},
      {"a tab of ten blanks", "<P>A<TAB=10>B", 0, {{false, 'A', 212, 39}, {false, 'B', 362, 39}}},
      {"a first-level heading, centred on the large table",
       "<H1>Klondike</H1>",
       0,
       {{true, 'K', 375, 58},
        {true, 'l', 405, 58},
        {true, 'o', 414, 58},
        {true, 'n', 437, 58},
        {true, 'd', 459, 58},
        {true, 'i', 481, 58},
        {true, 'k', 490, 58},
        {true, 'e', 514, 58}}},
      {"a second-level heading, centred",
       "<H2>Ab</H2>",
       0,
       {{false, 'A', 454, 48}, {false, 'b', 471, 48}}},
      {"a third-level heading, not centred",
       "<h3>Ab</h3>",
       0,
       {{false, 'A', 212, 48}, {false, 'b', 229, 48}}},
      {"the width table returns with the glyph set after a closing tag",
       "<H1>K</H1><P>AB",
       0,
       {{true, 'K', 441, 58}, {false, 'A', 212, 96}, {false, 'B', 229, 96}}},
      {"a word that does not fit before 760 starts the next line", "<P>" + longWord + " mmm", 0,
       [&] {
         std::vector<Glyph> g;
         for (int i = 0; i < 27; ++i) g.push_back({false, 'm', 212 + 19 * i, 39});
         for (int i = 0; i < 3; ++i) g.push_back({false, 'm', 212 + 19 * i, 58});
         return g;
       }()},
      {"a line break skips to its '>'",
       "<P>A<BR/>B",
       0,
       {{false, 'A', 212, 39}, {false, 'B', 212, 58}}},
      {"a blank that never breaks",
       "<P>A&nbsp;B",
       0,
       {{false, 'A', 212, 39}, {false, ' ', 229, 39}, {false, 'B', 244, 39}}},
      {"a lone ampersand is skipped alone",
       "<P>A&B",
       0,
       {{false, 'A', 212, 39}, {false, 'B', 229, 39}}},
      {"line ends and tabs in the text are skipped",
       "<P>A\r\n\tB",
       0,
       {{false, 'A', 212, 39}, {false, 'B', 229, 39}}},
      {"a font face is skipped",
       "<P>A<font face=\"Serif\">B",
       0,
       {{false, 'A', 212, 39}, {false, 'B', 229, 39}}},
      {"'<F' that is no font face is text",
       "<P><FX",
       0,
       {{false, 'F', 212, 39}, {false, 'X', 225, 39}}},
      {"an unknown tag is drawn after its '<'",
       "<P><Q>",
       0,
       {{false, 'Q', 212, 39}, {false, '>', 229, 39}}},
      {"a tab without two digits is an unknown tag",
       "<P><TAB=x>",
       0,
       {{false, 'T', 212, 39},
        {false, 'A', 227, 39},
        {false, 'B', 244, 39},
        {false, '=', 259, 39},
        {false, 'x', 271, 39},
        {false, '>', 286, 39}}},
      {"the page tag ends the topic", "<P>A<PAGE>B", 0, {{false, 'A', 212, 39}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Render(c.text, c.tighten).glyphs, c.expected) << c.name;
  }
}

TEST(HelpMarkup, APageEndsBelow511AndSaysWhereTheNextBegins) {
  std::string text;
  for (int i = 0; i < 25; ++i) text += "<BR>";
  text += "A<BR>B";
  const Rendered r = Render(text);
  ASSERT_EQ(r.glyphs.size(), 1u);
  EXPECT_EQ(r.glyphs[0], (Glyph{false, 'A', 212, 495}));
  EXPECT_TRUE(r.result.pageEnded);
  EXPECT_TRUE(r.result.overflowed);
  EXPECT_FALSE(r.result.topicEnded);
  EXPECT_EQ(text.substr(r.result.end), "B");

  // A heading that would start below the page goes to the next page whole.
  const Rendered heading = Render("<P>A<H1>Big</H1>", 0, 470);
  EXPECT_EQ(heading.glyphs.size(), 1u);
  EXPECT_TRUE(heading.result.overflowed);
  EXPECT_EQ(std::string("<P>A<H1>Big</H1>").substr(heading.result.end), "Big</H1>");

  const Rendered topicEnd = Render("<P>A<PAGE><H1>Next");
  EXPECT_TRUE(topicEnd.result.topicEnded);
  EXPECT_FALSE(topicEnd.result.overflowed);
}

TEST(HelpMarkup, TextsThatEndInsideATagOrAnEntityStopAtTheirEnd) {
  const char* texts[] = {"AB<",  "AB<P",     "AB<TA",  "AB<TAB=1", "AB<TAB=12", "AB<FONT FAC",
                         "AB<H", "AB<H1>Kl", "AB&nbs", "AB<BR",    "AB </",     "AB <PAG"};
  for (const char* text : texts) {
    const Rendered r = Render(text);
    EXPECT_EQ(r.result.end, std::string(text).size()) << text;
    ASSERT_GE(r.glyphs.size(), 1u) << text;
  }
  EXPECT_EQ(Render("AB<TAB=12").glyphs.size(), 8u);  // "AB" and "TAB=12" as text
}

TEST(HelpMarkup, TheIndexFindsLinesTopicsAndUnknownTags) {
  const std::string text = "junk\r\n<H1>A\r\nx\r\n<h2>B\r\n<H3>C\r\n";
  const HelpIndex index = IndexHelpText(text);
  EXPECT_EQ(index.lineStarts, (std::vector<std::size_t>{6, 13, 16, 23}));
  EXPECT_EQ(index.topicStarts, (std::vector<std::size_t>{6, 16}));
  EXPECT_EQ(index.unknownTags, 0);
  EXPECT_EQ(TopicHeading(text, 6), "A");
  EXPECT_EQ(TopicLevel(text, 6), 1);
  EXPECT_EQ(TopicLevel(text, 16), 2);

  // The first line is no line of its own, so it is never a topic; LF alone ends no line.
  EXPECT_TRUE(IndexHelpText("<H1>First</H1>\n<H1>Second\n").lineStarts.empty());
  EXPECT_TRUE(IndexHelpText("<H1>Only one line").topicStarts.empty());
  // A heading line cut short at the end of the text is no topic.
  EXPECT_TRUE(IndexHelpText("x\r\n<H").topicStarts.empty());

  EXPECT_EQ(IndexHelpText("x\r\n<P><Q>A<TAB=5><TAB=10><TAB=ab>&<HR></P>").unknownTags, 4);
}

TEST(HelpMarkup, AHeadingIsCutAtItsTagLineEndOr36Characters) {
  const std::string text = "x\r\n<H1>" + std::string(40, 'w') + "\r\n<H2>Game Options</H2>\r\n";
  const HelpIndex index = IndexHelpText(text);
  ASSERT_EQ(index.topicStarts.size(), 2u);
  EXPECT_EQ(TopicHeading(text, index.topicStarts[0]), std::string(36, 'w'));
  EXPECT_EQ(TopicHeading(text, index.topicStarts[1]), "Game Options");
  EXPECT_EQ(TopicHeading("x\r\n<H1>", 3), "");
}

}  // namespace
