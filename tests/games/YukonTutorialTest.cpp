// The Yukon lessons under Normal and Russian rules, stepped with the How-to-Play dialog's
// buttons: the fixed deal against the printed layout, every step's table and score against the
// independent oracle's replay of the lesson's moves, Back all the way to the deal, Next past
// the end, and Exit half-way.
#include <gtest/gtest.h>

#include <string>

#include "cards/GameDialogs.h"
#include "tests/games/YukonTestSupport.h"

namespace {

using namespace yukontest;
using platform::test::ScriptDialog;

// The oracle's lesson file: "step N score S" and the seven column lines after each step.
struct OracleStep {
  int score = 0;
  std::vector<std::string> columns;
};

std::vector<OracleStep> ReadLesson(const std::string& name) {
  std::vector<OracleStep> steps(1);  // step 0: the deal, score 0
  for (const std::string& line : oraclefiles::ReadLines(name)) {
    if (line.rfind("step ", 0) == 0) {
      OracleStep s;
      s.score = std::stoi(line.substr(line.find("score ") + 6));
      steps.push_back(s);
    } else if (steps.size() > 1) {
      steps.back().columns.push_back(line);
    }
  }
  return steps;
}

class YukonLesson : public gameharness::Table, public testing::WithParamInterface<bool> {
 protected:
  bool Russian() const { return GetParam(); }
  int Steps() const { return Russian() ? 13 : 14; }
  void SetUp() override {
    gameharness::Table::SetUp();
    gPrefs.Variant[GameYukon] = Russian() ? 1 : 0;
    gPrefs.Tutorial[GameYukon] = 1;
    gPrefs.Autothrow = 1;
    gYukonTutorial.lastStep = -1;
  }
  std::vector<std::vector<std::string>> seen;
  std::vector<int> scores;
  std::vector<std::string> tables;
  void Note(TCYukon& y) {
    seen.push_back(OracleLines(y));
    scores.push_back(gScoreKeeper.Score(-1));
    tables.push_back(Describe(y));
    EXPECT_TRUE(gameharness::AllCardsOnceIn(AllPiles(y)));
    for (const TCTableau* t : y.tableau) EXPECT_LE(t->bounds.bottom, 600);
  }
};

TEST_P(YukonLesson, StepsForwardAndBackToTheDealAndOnToTheEnd) {
  auto& script = ScriptDialog("How to Play");
  TCYukon* game = nullptr;
  script.Do([&](platform::HDialog) {
    game = static_cast<TCYukon*>(gLatestGame);
    Note(*game);
  });
  const int last = Steps() - 1;
  for (int step = 1; step <= last; ++step) {
    script.Press(kIdTutorialNext).Do([&](platform::HDialog) { Note(*game); });
  }
  for (int step = last - 1; step >= 0; --step) {
    script.Press(kIdTutorialBack).Do([&](platform::HDialog) { Note(*game); });
  }
  for (int step = 1; step <= last + 1; ++step) script.Press(kIdTutorialNext);
  TCYukon& y = Start<TCYukon>(5);

  ASSERT_EQ(seen.size(), static_cast<std::size_t>(2 * last + 1));
  // The deal, as the lesson prints it.
  const std::vector<std::string> dealt = {
      "column 0: KC",
      "column 1: #7H 6D QS 2H 4C 6S",
      "column 2: #2S #2D TC 4D JS JC 3S",
      "column 3: #AD #KH #9H 8C AH TD 6C 7D",
      "column 4: #8S #9S #5S #QH TH 5C 8D AC QD",
      "column 5: #JD #3C #TS #9C #JH 5H KD 3D 4S QC",
      "column 6: #4H #7C #7S #9D #6H #3H 5D 8H 2C KS AS",
  };
  EXPECT_EQ(seen[0], dealt);
  EXPECT_TRUE(y.stock->IsEmpty());
  // Every step as the oracle replays the lesson's moves, scored as the same moves by hand.
  const std::vector<OracleStep> oracle =
      ReadLesson(Russian() ? "yukon-lesson-russian.txt" : "yukon-lesson-normal.txt");
  ASSERT_EQ(oracle.size(), static_cast<std::size_t>(Steps()));
  for (int step = 1; step <= last; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(seen[static_cast<std::size_t>(step)], oracle[static_cast<std::size_t>(step)].columns);
    EXPECT_EQ(scores[static_cast<std::size_t>(step)], oracle[static_cast<std::size_t>(step)].score);
  }
  // Back undoes each step exactly (a move with its turn-over), down to the deal.
  for (int step = last - 1; step >= 0; --step) {
    EXPECT_EQ(tables[static_cast<std::size_t>(2 * last - step)],
              tables[static_cast<std::size_t>(step)])
        << step;
    EXPECT_EQ(scores[static_cast<std::size_t>(2 * last - step)],
              scores[static_cast<std::size_t>(step)]);
  }
  EXPECT_EQ(gPrefs.Tutorial[GameYukon], 0);
  EXPECT_EQ(gYukonTutorial.overlay, nullptr);
  EXPECT_EQ(Describe(y), tables[static_cast<std::size_t>(last)]);
  const auto& dialogs = platform::test::DialogsShown();
  ASSERT_GE(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].opened.caption, "How to Play Yukon");
  EXPECT_EQ(dialogs[0].opened.rect.left, 50);
  EXPECT_EQ(dialogs[0].opened.rect.top, 50);
}

TEST_P(YukonLesson, ExitHalfWayLeavesTheCardsForPlay) {
  std::string atExit;
  ScriptDialog("How to Play")
      .Press(kIdTutorialNext)
      .Press(kIdTutorialNext)
      .Do([&](platform::HDialog) { atExit = Describe(*static_cast<TCYukon*>(gLatestGame)); })
      .Press(kIdTutorialExit);
  TCYukon& y = Start<TCYukon>(5);
  EXPECT_EQ(gPrefs.Tutorial[GameYukon], 0);
  EXPECT_EQ(gYukonTutorial.overlay, nullptr);
  EXPECT_EQ(Describe(y), atExit);
  EXPECT_NE(atExit.find("f0 AS |"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Rules, YukonLesson, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                           return param.param ? "Russian" : "Normal";
                         });

}  // namespace
