// The Spiderette lesson under Baby and Full rules, stepped with the How-to-Play dialog's
// buttons: the table after every step against the oracle's replay of the script, Back from
// each step to the deal with the exact scores, Next on to the end, and no card ever lost.
#include <gtest/gtest.h>

#include <string>

#include "cards/GameDialogs.h"
#include "tests/games/SpideretteTestSupport.h"

namespace {

using namespace spiderettetest;
using platform::test::ScriptDialog;

class SpideretteLesson : public Fixture, public testing::WithParamInterface<bool> {
 protected:
  bool FullRules() const { return GetParam(); }
  int Steps() const { return FullRules() ? 10 : 15; }
  void SetUp() override {
    Fixture::SetUp();
    gPrefs.Variant[GameSpiderette] = FullRules() ? 1 : 0;
    gPrefs.Tutorial[GameSpiderette] = 1;
    gPrefs.Autothrow = 1;  // the lesson moves nothing by itself all the same
  }
  std::vector<std::vector<std::string>> seen;
  std::vector<std::string> tables;
  bool cardsKept = true;
  void Note() {
    const auto& s = *static_cast<TCSpiderette*>(gLatestGame);
    seen.push_back(OracleLines(s));
    tables.push_back(Describe(s));
    cardsKept = cardsKept && gameharness::AllCardsOnceIn(AllPiles(s));
  }
};

TEST_P(SpideretteLesson, StepsForwardBackToTheDealAndOnToTheEnd) {
  const int last = Steps() - 1;
  auto& script = ScriptDialog("How to Play");
  script.Do([&](platform::HDialog) { Note(); });
  for (int step = 1; step <= last; ++step) {
    script.Press(kIdTutorialNext).Do([&](platform::HDialog) { Note(); });
  }
  for (int step = last - 1; step >= 0; --step) {
    script.Press(kIdTutorialBack).Do([&](platform::HDialog) { Note(); });
  }
  for (int step = 1; step <= last + 1; ++step) script.Press(kIdTutorialNext);
  TCSpiderette& s = Start<TCSpiderette>(5);

  // The last Next ended the lesson and left its cards for play.
  EXPECT_EQ(gPrefs.Tutorial[GameSpiderette], 0);
  EXPECT_EQ(gSpideretteTutorial.overlay, nullptr);
  EXPECT_FALSE(gHowToPlayDialog);
  EXPECT_TRUE(cardsKept);
  ASSERT_EQ(static_cast<int>(seen.size()), 2 * last + 1);
  EXPECT_EQ(Describe(s), tables[static_cast<std::size_t>(last)]);

  // Every step as the oracle replays the script, with its score.
  std::vector<std::vector<std::string>> expected;
  for (const std::string& line : oraclefiles::ReadLines(
           FullRules() ? "spiderette-lesson-full.txt" : "spiderette-lesson-baby.txt")) {
    if (line.rfind("step ", 0) == 0) {
      expected.emplace_back();
    } else {
      expected.back().push_back(line);
    }
  }
  ASSERT_EQ(static_cast<int>(expected.size()), last + 1);
  for (int step = 0; step <= last; ++step) {
    EXPECT_EQ(seen[static_cast<std::size_t>(step)], expected[static_cast<std::size_t>(step)])
        << "step " << step;
  }
  EXPECT_EQ(seen[static_cast<std::size_t>(last)].back(), FullRules() ? "score: 56" : "score: 71");
  // Back gives each step back exactly, with its score, down to the deal.
  for (int step = last - 1; step >= 0; --step) {
    EXPECT_EQ(tables[static_cast<std::size_t>(2 * last - step)],
              tables[static_cast<std::size_t>(step)])
        << step;
    EXPECT_EQ(seen[static_cast<std::size_t>(2 * last - step)],
              seen[static_cast<std::size_t>(step)]);
  }
  const auto& dialogs = platform::test::DialogsShown();
  ASSERT_GE(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].opened.caption, "How to Play Spiderette");
}

TEST_P(SpideretteLesson, TheThreesTellTheDecksApartAndStepFiveGoesBackWhole) {
  std::string atFour, atFive, backAtFour;
  ScriptDialog("How to Play")
      .Press(kIdTutorialNext)
      .Press(kIdTutorialNext)
      .Press(kIdTutorialNext)
      .Press(kIdTutorialNext)
      .Do([&](platform::HDialog) { atFour = Describe(*static_cast<TCSpiderette*>(gLatestGame)); })
      .Press(kIdTutorialNext)
      .Do([&](platform::HDialog) { atFive = Describe(*static_cast<TCSpiderette*>(gLatestGame)); })
      .Press(kIdTutorialBack)
      .Do([&](platform::HDialog) {
        backAtFour = Describe(*static_cast<TCSpiderette*>(gLatestGame));
      })
      .Press(kIdTutorialExit);
  Start<TCSpiderette>(5);
  // The ace of clubs went on the two, and column 2's Three was turned: of diamonds under Baby
  // rules, of clubs under Full rules.
  EXPECT_NE(atFive.find(FullRules() ? "t2 KDd 3C |" : "t2 KDd 3D |"), std::string::npos) << atFive;
  EXPECT_NE(atFive.find("t3 8Hd 2C AC |"), std::string::npos) << atFive;
  EXPECT_EQ(backAtFour, atFour);
  EXPECT_EQ(gPrefs.Tutorial[GameSpiderette], 0);
}

INSTANTIATE_TEST_SUITE_P(Rules, SpideretteLesson, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                           return param.param ? "Full" : "Baby";
                         });

}  // namespace
