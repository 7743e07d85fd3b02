// The manual the program ships (TEXT 236), checked as the help screen reads it: its line ends,
// its nineteen topics in their order and levels, only the tags the screen knows, and every
// topic run through the real renderer page by page, so that no topic needs more than the five
// pages the screen shows, no glyph lands outside the page or on another, and every heading fits
// the topic list.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cards/Game.h"
#include "cards/GameServices.h"
#include "platform/Resources.h"
#include "shell/HelpMarkup.h"
#include "shell/HelpScreen.h"

namespace {

std::string_view Manual() {
  const auto bytes = platform::FindResource("TEXT", kHelpTextId);
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

struct Drawn {
  bool large;
  int frame, x, y;
};

struct Page {
  std::vector<Drawn> glyphs;
  HelpRenderResult result;
};

// The pages of the topic that starts at `start`, as the screen turns them.
std::vector<Page> PagesOf(std::string_view text, std::size_t start) {
  std::vector<Page> pages;
  std::size_t position = start;
  for (int i = 0; i < kHelpMaxPages + 1; ++i) {
    Page page;
    page.result = RenderHelpText(text, position, 0, kHelpLeftMargin, 20, 0,
                                 [&](bool large, int frame, int x, int y) {
                                   page.glyphs.push_back({large, frame, x, y});
                                 });
    pages.push_back(page);
    if (!page.result.overflowed) break;
    position = page.result.end;
  }
  return pages;
}

const std::vector<std::pair<std::string, int>> kTopics = {
    {"Common Items", 1},
    {"Controls", 2},
    {"Title Screen", 2},
    {"Menu Bar", 2},
    {"Options Screen", 2},
    {"Game Options", 2},
    {"Sound Effects", 2},
    {"Music Options", 2},
    {"Cards", 2},
    {"Klondike", 1},
    {"Canfield", 1},
    {"Pyramid", 1},
    {"Yukon", 1},
    {"Golf", 1},
    {"Freecell", 1},
    {"Spiderette", 1},
    {"Eagle Wing", 1},
    {"Perpetual Motion", 1},
    {"French Revolution", 1},
};

TEST(HelpManual, LinesEndInCrLfAndNoLineEndGluesTwoWords) {
  const std::string_view text = Manual();
  ASSERT_FALSE(text.empty());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "LF alone at " << i;
    }
    if (text[i] == '\r') {
      EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "CR alone at " << i;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    EXPECT_TRUE(c == '\r' || c == '\n' || (c >= 32 && c <= 126)) << "character " << int{c};
  }
  EXPECT_TRUE(text.ends_with("\r\n"));
  EXPECT_FALSE(text.starts_with("<H") || text.starts_with("<h"));
  const HelpIndex index = IndexHelpText(text);
  EXPECT_LE(index.lineStarts.size(), 400u);
  // Line ends are skipped by the renderer: a line end between two words would glue them.
  for (std::size_t start : index.lineStarts) {
    if (start >= text.size()) continue;
    const char before = text[start - 3];
    const char after = text[start];
    EXPECT_TRUE(before == '>' || before == ' ' || after == '<' || after == ' ')
        << "words glued across a line end: " << text.substr(start, 40);
  }
}

TEST(HelpManual, HasTheNineteenTopicsInOrderAndTheGamesWhereTheScreenSwitchLooks) {
  const std::string_view text = Manual();
  const HelpIndex index = IndexHelpText(text);
  ASSERT_EQ(index.topicStarts.size(), kTopics.size());
  for (std::size_t i = 0; i < kTopics.size(); ++i) {
    EXPECT_EQ(TopicHeading(text, index.topicStarts[i]), kTopics[i].first) << i;
    EXPECT_EQ(TopicLevel(text, index.topicStarts[i]), kTopics[i].second) << i;
  }
  for (int game = GameKlondike; game <= GameFrenchRevolution; ++game) {
    EXPECT_EQ(TopicHeading(text, index.topicStarts[static_cast<std::size_t>(8 + game)]),
              GameName(game));
  }
}

TEST(HelpManual, UsesOnlyTheTagsTheScreenKnowsAndEndsEveryTopicWithAPage) {
  const std::string_view text = Manual();
  const std::set<std::string> known = {
      "<H1>",     "</H1>",    "<H2>",     "</H2>",    "<H3>",     "</H3>",
      "<P>",      "<P/>",     "</P>",     "<BR>",     "<PAGE>",   "<TAB=10>",
      "<TAB=29>", "<TAB=30>", "<TAB=31>", "<TAB=32>", "<TAB=33>", "<TAB=34>",
  };
  for (std::size_t p = text.find('<'); p != std::string_view::npos; p = text.find('<', p + 1)) {
    const std::size_t close = text.find('>', p);
    ASSERT_NE(close, std::string_view::npos) << "a tag never closed at " << p;
    const std::string tag(text.substr(p, close - p + 1));
    EXPECT_TRUE(known.count(tag) == 1) << tag;
  }
  for (std::size_t p = text.find('&'); p != std::string_view::npos; p = text.find('&', p + 1)) {
    EXPECT_EQ(text.substr(p, 6), "&nbsp;") << text.substr(p, 20);
  }
  EXPECT_EQ(IndexHelpText(text).unknownTags, 0);

  const HelpIndex index = IndexHelpText(text);
  for (std::size_t i = 0; i < index.topicStarts.size(); ++i) {
    const std::size_t end =
        i + 1 < index.topicStarts.size() ? index.topicStarts[i + 1] : text.size();
    std::string_view topic = text.substr(index.topicStarts[i], end - index.topicStarts[i]);
    while (!topic.empty() && (topic.back() == '\r' || topic.back() == '\n')) {
      topic.remove_suffix(1);
    }
    EXPECT_TRUE(topic.ends_with("<PAGE>")) << kTopics[i].first;
    // The large heading steps down only one line: text must not follow it on that line.
    for (std::size_t h = topic.find("</H1>"); h != std::string_view::npos;
         h = topic.find("</H1>", h + 1)) {
      std::string_view after = topic.substr(h + 5);
      while (!after.empty() && (after.front() == '\r' || after.front() == '\n')) {
        after.remove_prefix(1);
      }
      EXPECT_TRUE(after.starts_with("<P>") || after.starts_with("<BR>")) << kTopics[i].first;
    }
  }
}

TEST(HelpManual, EveryTopicFitsItsPagesWithNoGlyphOutsideThePageOrOnAnother) {
  const std::string_view text = Manual();
  const HelpIndex index = IndexHelpText(text);
  for (std::size_t i = 0; i < index.topicStarts.size(); ++i) {
    const std::string& name = kTopics[i].first;
    const std::vector<Page> pages = PagesOf(text, index.topicStarts[i]);
    EXPECT_LE(pages.size(), static_cast<std::size_t>(kHelpMaxPages)) << name;
    if (std::getenv("HELP_DUMP")) {
      std::printf("%-20s pages %zu last y %d\n", name.c_str(), pages.size(), pages.back().result.y);
    }
    EXPECT_TRUE(pages.back().result.topicEnded) << name << " runs past its last page";
    for (std::size_t n = 0; n < pages.size(); ++n) {
      const Page& page = pages[n];
      EXPECT_FALSE(page.glyphs.empty()) << name << " page " << n << " is empty";
      for (std::size_t g = 0; g < page.glyphs.size(); ++g) {
        const Drawn& d = page.glyphs[g];
        const auto c = static_cast<unsigned char>(d.frame + 32);
        const int advance = TCGame::GlyphAdvance(d.large, c);
        const int height = d.large ? 36 : 20;
        const std::string where = name + " page " + std::to_string(n) + " glyph '" +
                                  std::string(1, static_cast<char>(c)) + "' at " +
                                  std::to_string(d.x) + "," + std::to_string(d.y);
        // Inside the felt panel's frame (a word may end past the wrap limit by the advance of
        // the letter before its blank, which the fit test does not count), and above the strip
        // of the page buttons.
        EXPECT_GE(d.x, kHelpLeftMargin) << where;
        EXPECT_LE(d.x + advance, kHelpRightLimit + 21) << where;
        EXPECT_GE(d.y, 20) << where;
        EXPECT_LE(d.y + height, 524) << where;
        if (g > 0) {
          const Drawn& before = page.glyphs[g - 1];
          if (before.y == d.y) {
            const int beforeAdvance =
                TCGame::GlyphAdvance(before.large, static_cast<unsigned char>(before.frame + 32));
            EXPECT_GE(d.x, before.x + beforeAdvance) << where << " overlaps the glyph before";
          }
        }
      }
    }
  }
}

TEST(HelpManual, EveryHeadingFitsTheTopicList) {
  const std::string_view text = Manual();
  for (std::size_t start : IndexHelpText(text).topicStarts) {
    const std::string heading = TopicHeading(text, start);
    const int x = 17 * (TopicLevel(text, start) - 1) + 5;
    const int tighten = heading == "French Revolution" ? 2 : 1;
    int right = 0;
    RenderHelpText(heading, 0, 0, x, 145, tighten, [&](bool large, int frame, int gx, int) {
      right = gx + TCGame::GlyphAdvance(large, static_cast<unsigned char>(frame + 32)) - tighten;
    });
    EXPECT_LE(right, 200) << heading;
  }
}

}  // namespace
