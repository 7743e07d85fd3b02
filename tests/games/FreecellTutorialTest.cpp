// The Freecell lesson stepped with the How-to-Play dialog's buttons: the fixed deal against
// the printed layout, each step's record and table, Back to the deal with the run of step 7
// coming back whole, Next on to the end, and a normal deal after it.
#include <gtest/gtest.h>

#include <string>

#include "cards/GameDialogs.h"
#include "tests/games/FreecellTestSupport.h"

namespace {

using namespace freecelltest;
using platform::test::ScriptDialog;

// The lesson's layout, columns bottom card first.
const char* const kLessonBoard =
    ": JC 2D TS 6H KD 4C 7D\n"
    ": 3S KH 7S 5H 8H KC QD\n"
    ": 2S 9S 3D 3H 2H 6C QC\n"
    ": AD 3C TH 5D JS AC AS\n"
    ": 8S 7C 8D QS TD 4S\n"
    ": JD TC 9D 4D 9C KS\n"
    ": 4H 9H QH AH 8C 6S\n"
    ": 6D 5S JH 5C 2C 7H\n";

struct Record {
  int from;
  int count;
  int to;
};
// The record each step 1..11 pushes.
const Record kRecords[11] = {{35, 1, 24}, {35, 1, 26}, {35, 1, 33}, {36, 1, 35},
                             {36, 1, 33}, {38, 1, 39}, {39, 2, 38}, {37, 1, 8},
                             {37, 1, 9},  {37, 1, 10}, {38, 3, 37}};

// The lesson runs the same with Expert Move on and off: its moves are scripted.
class FreecellLesson : public gameharness::Table, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    gameharness::Table::SetUp();
    gPrefs.Variant[GameFreecell] = GetParam() ? 1 : 0;
    gPrefs.Tutorial[GameFreecell] = 1;
    gPrefs.Autothrow = 1;
    gFreecellLastAutothrow = 1;
    gFreecellTutorial.lastStep = -1;
  }
  struct Seen {
    std::string table;
    int score;
    int records;
    TCMove newest;
  };
  std::vector<Seen> seen;
  TCFreecell* game = nullptr;
  void Note() {
    Seen s{Describe(*game), gScoreKeeper.Score(-1), game->history->Count(), {}};
    if (game->history->Newest() != nullptr) game->history->Newest()->CopyTo(s.newest);
    seen.push_back(s);
  }
};

TEST_P(FreecellLesson, StepsForwardBackToTheDealAndOnToTheEnd) {
  auto& script = ScriptDialog("How to Play");
  std::string board;
  script.Do([&](platform::HDialog) {
    game = static_cast<TCFreecell*>(gLatestGame);
    board = Board(*game);
    Note();
  });
  for (int step = 1; step <= 11; ++step)
    script.Press(kIdTutorialNext).Do([&](platform::HDialog) { Note(); });
  for (int step = 10; step >= 0; --step)
    script.Press(kIdTutorialBack).Do([&](platform::HDialog) { Note(); });
  for (int step = 1; step <= 12; ++step) script.Press(kIdTutorialNext);
  Start<TCFreecell>(1);  // the lesson runs inside the deal, in its dialog

  EXPECT_EQ(board, kLessonBoard);
  ASSERT_EQ(seen.size(), 23u);
  // Forward: one record a step, as the script says, and a point a step.
  for (int step = 1; step <= 11; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const Seen& s = seen[static_cast<std::size_t>(step)];
    EXPECT_EQ(s.records, step);
    EXPECT_EQ(s.newest.from, kRecords[step - 1].from);
    EXPECT_EQ(s.newest.count, kRecords[step - 1].count);
    EXPECT_EQ(s.newest.to, kRecords[step - 1].to);
    EXPECT_EQ(s.score, step);
  }
  EXPECT_NE(seen[7].table.find("t6 4H 9H QH AH 8C 7H 6S |"), std::string::npos) << seen[7].table;
  EXPECT_NE(seen[7].table.find("c0 |"), std::string::npos) << seen[7].table;
  EXPECT_NE(seen[11].table.find("t5 JD TC 9D 8C 7H 6S |"), std::string::npos) << seen[11].table;
  EXPECT_NE(seen[11].table.find("t0 JC 2D TS 6H KD 4C 7D |"), std::string::npos) << seen[11].table;
  // Back: each step's table comes again, the runs of steps 7 and 11 whole in one undo; the
  // score gives the undone point back and counts the repeated step.
  for (int step = 10; step >= 0; --step) {
    SCOPED_TRACE("back to step " + std::to_string(step));
    const Seen& s = seen[static_cast<std::size_t>(22 - step)];
    EXPECT_EQ(s.table, seen[static_cast<std::size_t>(step)].table);
    EXPECT_EQ(s.records, step);
    EXPECT_EQ(s.score, step == 0 ? 10 : 11);
  }
  // Step 12 ended the lesson; the next game deals normally.
  EXPECT_EQ(gPrefs.Tutorial[GameFreecell], 0);
  EXPECT_EQ(gFreecellTutorial.overlay, nullptr);
  EXPECT_FALSE(gHowToPlayDialog);
  EXPECT_EQ(Board(Start<TCFreecell>(1)).substr(0, 23), ": 3D 2C 5C QC 8H 6S KH\n");
}

TEST(FreecellLessonCaptions, EveryLineFitsTheTableInTheSmallGlyphs) {
  // Lines of several-line captions start at x 15; one-line captions are centred on x 400.
  const auto captions = TCFreecell::LessonCaptions();
  ASSERT_EQ(captions.size(), 12u);
  const std::size_t lineCounts[12] = {4, 1, 3, 2, 1, 1, 5, 3, 1, 1, 4, 4};
  for (std::size_t step = 0; step < captions.size(); ++step) {
    EXPECT_EQ(captions[step].size(), lineCounts[step]) << "step " << step;
    for (const std::string& line : captions[step]) {
      // The glyph text's advances, a lone blank between words 7 pixels narrower.
      int width = 0;
      for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        EXPECT_TRUE(c >= 32 && c <= 126) << line;
        const bool lone =
            c == ' ' && i > 0 && line[i - 1] != ' ' && (i + 1 >= line.size() || line[i + 1] != ' ');
        width += TCGame::GlyphAdvance(false, static_cast<unsigned char>(c)) - (lone ? 7 : 0);
      }
      EXPECT_LE(captions[step].size() == 1 ? width : 15 + width, 800) << line;
    }
  }
  EXPECT_EQ(captions[0][0], "The object of Freecell is to move all the cards to the Foundation.");
  EXPECT_EQ(captions[4][0], "The ten of diamonds to jack of spades looks like a good move.");
}

INSTANTIATE_TEST_SUITE_P(ExpertMove, FreecellLesson, testing::Bool());

}  // namespace
